#pragma once
// Services every prompt and message shares: waiting for a key, emptying the
// keyboard queue, clearing text rows and the status line, choosing pages.

#include <string>
#include <string_view>

#include "screen/mouse_event.h"

class Screen;

inline constexpr int kMenuRow = 25;  // the status line

struct PagePair {
    int active = 0;
    int visible = 0;
};

struct KeyPress {
    std::string key;
    int code = 0;
};

// Both waits show the help screen on F1 and go on waiting after it.
KeyPress WaitKeyCode(Screen& screen);
// A key or a mouse event (Screen::ReadInput).
InputEvent WaitInput(Screen& screen);
void FlushKeys(Screen& screen);
void ClearRow(Screen& screen, int row, int column);
void StatusLine(Screen& screen);
// The prompt every command asks with: the status line cleared, `prompt` in
// white and the field right after it, `text` edited there in place
// (screen/line_editor.h). Returns the editor's exit code.
int StatusPrompt(Screen& screen, std::string_view prompt, std::string& text, std::string_view allowed, int cursor,
                 int width);
// Which pages to draw on and show: draw on the hidden page while the shown
// one stays, or exchange them to show what was drawn.
enum class PageChoice { DrawOnHidden = 0, Exchange = 2 };
void ChoosePages(Screen& screen, PagePair& pages, PageChoice choice);

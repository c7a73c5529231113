#pragma once
// Services every prompt and message shares: waiting for a key, emptying the
// keyboard queue, clearing text rows and the status line, choosing pages.

#include <string>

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
// mode 0: draw on the hidden page; mode 2: exchange the pages.
void ChoosePages(Screen& screen, PagePair& pages, int mode);

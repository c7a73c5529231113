/*
 * Waits for input, clears text rows, prompts on the status line and switches pages, all through
 * the Screen passed in. Both waits loop until something other than F1 arrives. StatusPrompt builds
 * on StatusLine, and that on ClearRow. The page numbers live in the caller's PagePair.
 */
#include "screen/key_services.h"

#include <string>

#include "screen/attributes.h"
#include "screen/display.h"
#include "screen/help_screen.h"
#include "screen/keys.h"
#include "screen/line_editor.h"

namespace {

// Equal to KeyBuffer::kCapacity; a larger buffer would need more reads to empty.
constexpr int kFlushReads = 15;

}  // namespace

KeyPress WaitKeyCode(Screen& screen)
{
    for (;;) {
        std::string key = screen.ReadKey();
        if (key == KeyF(1)) {
            ShowHelpScreen(screen);
        } else if (!key.empty()) {
            // Taken before the return, whose braces move `key` away first.
            const int code = KeyCode(key);
            return {std::move(key), code};
        }
    }
}

InputEvent WaitInput(Screen& screen)
{
    for (;;) {
        InputEvent input = screen.ReadInput();
        if (input.key == KeyF(1))
            ShowHelpScreen(screen);
        else if (!input.Empty())
            return input;
    }
}

void FlushKeys(Screen& screen)
{
    for (int i = 0; i < kFlushReads; ++i) screen.ReadKey();
}

void ClearRow(Screen& screen, int row, int column)
{
    // Text cells are opaque, so spaces leave the row's pixels at attribute 0
    // whatever was printed or drawn there before.
    screen.Locate(row, 1);
    screen.PrintText(std::string(Screen::kColumns, ' '));
    screen.Locate(row, column);
}

void StatusLine(Screen& screen) { ClearRow(screen, kMenuRow, 1); }

// `cursor` is a copy, so the caller does not learn where it ended; `text` comes back edited.
int StatusPrompt(Screen& screen, std::string_view prompt, std::string& text, std::string_view allowed, int cursor,
                 int width)
{
    StatusLine(screen);
    screen.SetTextColor(kWhiteAttr);
    screen.PrintText(prompt);
    return LineEdit(screen, text, allowed, cursor, width, 0);
}

void ChoosePages(Screen& screen, PagePair& pages, PageChoice choice)
{
    if (choice == PageChoice::DrawOnHidden) {
        // Pages are 0 and 1, so adding 1 modulo 2 gives the other one.
        pages.active = (pages.visible + 1) % 2;
    } else if (choice == PageChoice::Exchange) {
        pages.visible = (pages.visible + 1) % 2;
        pages.active = (pages.active + 1) % 2;
    }
    screen.SetPages(pages.active, pages.visible);
}

/*
 * Shows the help rows over the visible page until a key or mouse press, then puts the screen back.
 * ShowHelpScreen first records the pages, cursor, text colours, palette and picture, because
 * DrawHelp overwrites them.
 */
#include "screen/help_screen.h"

#include <string>
#include <vector>

#include "screen/attributes.h"
#include "screen/display.h"
#include "screen/display_colours.h"

namespace {

constexpr int kHelpBackground = kBlueColour;
constexpr int kTextAttr = kWhiteAttr;
constexpr int kHeadingAttr = kYellowAttr;

void DrawHelp(Screen& screen)
{
    screen.SetTextColor(kTextAttr, kHelpBackground);
    screen.SetPaletteEntry(kTextAttr, kWhiteColour);
    screen.SetPaletteEntry(kHeadingAttr, kYellowColour);
    const std::vector<HelpRow>& rows = screen.HelpRows();
    for (int row = 1; row <= Screen::kRows; ++row) {
        const size_t index = static_cast<size_t>(row - 1);
        // Rows beyond the end of the help text are drawn as blanks, so nothing of the old picture
        // shows through.
        const HelpRow line = index < rows.size() ? rows[index] : HelpRow{};
        std::string text = line.text;
        // Pads a short line and cuts a long one, so that each row is exactly kColumns wide.
        text.resize(Screen::kColumns, ' ');
        screen.SetTextColor(line.heading ? kHeadingAttr : kTextAttr);
        screen.Locate(row, 1, true);
        screen.PrintText(text);
    }
}

void WaitForAnyInput(Screen& screen)
{
    for (;;) {
        const InputEvent input = screen.ReadInput();
        if (!input.key.empty()) return;
        // Other mouse events, which are not presses, leave the help on the screen.
        if (input.mouse && input.mouse->kind == MouseEvent::Kind::Press) return;
    }
}

}  // namespace

void ShowHelpScreen(Screen& screen)
{
    const int active = screen.ActivePage(), visible = screen.VisiblePage();
    const auto [row, column] = screen.TextCursor();
    const int foreground = screen.TextForeground(), background = screen.TextBackground();
    const Screen::Palette palette = screen.CurrentPalette();
    screen.SetPages(visible, visible);
    const Block picture = screen.SaveBlock(0, 0, Screen::kWidth - 1, Screen::kHeight - 1);

    DrawHelp(screen);
    WaitForAnyInput(screen);

    screen.RestoreBlock(0, 0, picture, BlitMode::Replace);
    screen.SetTextColor(foreground, background);
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) screen.SetPaletteEntry(i, palette[i]);
    screen.Locate(row, column);
    // Comes last, since the picture must go back while the visible page is still the active one.
    screen.SetPages(active, visible);
}

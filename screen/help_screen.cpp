#include "screen/help_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "screen/display.h"

namespace {

struct HelpLine {
    bool heading;
    std::string_view text;
};

// One row of the screen each; headings in yellow.
constexpr auto kHelpLines = std::to_array<HelpLine>({
    {true, " KESTRAN: keys and mouse                                   any key: back"},
    {true, " The globe"},
    {false, "   Right Left       spin about the axis    Up Down       tilt"},
    {false, "   Tab Shift+Tab    twist                  U             north straight up"},
    {false, "   + -              zoom in, out           Z             type a magnification"},
    {false, "   Enter            draw the map in detail D             detail while turning"},
    {false, "   N                night side             Esc or /      the menu bar"},
    {false, "   F1               this screen, anywhere  Alt+Enter     full screen on, off"},
    {true, " The mouse: the globe follows it with the map drawn"},
    {false, "   wheel            zoom about the pointer double-click  centre that point"},
    {false, "   left drag        turn the globe: the point under the pointer follows it"},
    {false, "   double-click just outside the rim: north straight up"},
    {false, "   right button     Esc                    a click       chooses a menu item"},
    {false, "   in the lists     a click marks an entry, a double-click takes it"},
    {false, "   in a prompt      a click off the field is Esc; in Color the wheel steps"},
    {true, " The menu bar"},
    {false, "   Left Right       move the highlight     Enter         choose"},
    {false, "   Esc              back one level, or close the bar"},
    {true, " Prompts"},
    {false, "   Left Right Home End  move the cursor    Backspace Del delete"},
    {false, "   Ins              insert or overwrite    Ctrl+Y Ctrl+Q clear, clear to end"},
    {false, "   Enter Up Down    accept                 Esc undo, cancel   F10 cancel"},
    {true, " The index browser"},
    {false, "   arrows PgUp PgDn Home   move            a letter      its first entry"},
    {false, "   a digit 1..9     a page number          Enter take    Esc leave"},
});
static_assert(kHelpLines.size() == Screen::kRows);

constexpr int kHelpBackground = 1;  // blue
constexpr int kTextAttr = 15;
constexpr int kHeadingAttr = 14;
constexpr int kWhite = 63;
constexpr int kYellow = 62;

void DrawHelp(Screen& screen)
{
    screen.SetTextColor(kTextAttr, kHelpBackground);
    screen.SetPaletteEntry(kTextAttr, kWhite);
    screen.SetPaletteEntry(kHeadingAttr, kYellow);
    for (int row = 1; row <= Screen::kRows; ++row) {
        const HelpLine& line = kHelpLines[static_cast<size_t>(row - 1)];
        std::string text(line.text);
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
    screen.SetPages(active, visible);
}

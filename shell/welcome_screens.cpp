/*
 * Prints the text screens at the two ends of a run; quitting shows the goodbye line first and then
 * leaves by a ProgramExit exception carrying status 0.
 */
#include "shell/welcome_screens.h"

#include <array>
#include <string_view>

#include "screen/attributes.h"
#include "screen/display.h"
#include "screen/key_services.h"

namespace {

// KESTRAN_VERSION must be a string literal, as it is joined to the text before it at compile time.
// The size counts the empty entries too: a tenth line needs a larger number.
constexpr std::array<std::string_view, 9> kWelcomeLines = {
    "                         WELCOME TO KESTRAN",
    "                               ver " KESTRAN_VERSION,
    "",
    " This program will allow you to view the world in a 3D perspective.",
    "",
    " In order to operate correctly, this program requires the following:",
    "  - At least an EGA standard graphics adaptor with 256K video memory.",
    "  - A color monitor.",
    "",
};

}  // namespace

void ShowWelcome(Screen& screen)
{
    screen.SetTextColor(kWhiteAttr, kBlueAttr);
    screen.ClearScreen();
    // The cursor stays below the last line: a display error is printed there.
    for (const auto line : kWelcomeLines) screen.PrintText(line, true);
}

void ShowGoodbye(Screen& screen)
{
    screen.SetScreenMode(ScreenMode::Text);
    screen.SetTextColor(kBlackAttr, kCyanAttr);
    ClearRow(screen, 1, 1);
    screen.PrintText(" Thank You for using KESTRAN ", true);
}

void QuitProgram(Screen& screen)
{
    ShowGoodbye(screen);
    throw ProgramExit{0};
}

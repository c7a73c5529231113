// F1 over a drawing in progress: the program draws on the hidden page while
// the other is shown, and after the help it must go on exactly so.

#include "screen/help_screen.h"

#include <gtest/gtest.h>

#include "screen/display.h"
#include "tests/screen/fake_backend.h"

namespace {

TEST(HelpScreen, AnyKeyGivesBackThePagesTheCursorTheColoursAndThePictures)
{
    FakeBackend backend;
    Screen screen(backend);
    screen.SetScreenMode(ScreenMode::Graphics);
    screen.SetPages(0, 0);
    screen.DrawPixelLine(0, 0, 639, 349, 4);
    screen.SetPages(1, 0);  // drawing the next picture on page 1, page 0 shown
    screen.DrawPixelLine(0, 349, 639, 0, 9);
    screen.SetTextColor(14, 1);
    screen.SetPaletteEntry(3, 62);
    screen.Locate(12, 34);
    const Screen::Surface shown = screen.PagePixels(0), drawn = screen.PagePixels(1);
    const Screen::Palette palette = screen.CurrentPalette();
    const int background = screen.TextBackground();

    backend.Type({"x"});
    ShowHelpScreen(screen);

    EXPECT_EQ(screen.ActivePage(), 1);
    EXPECT_EQ(screen.VisiblePage(), 0);
    EXPECT_EQ(screen.TextCursor(), std::make_pair(12, 34));
    EXPECT_EQ(screen.TextForeground(), 14);
    EXPECT_EQ(screen.TextBackground(), background);
    EXPECT_EQ(screen.CurrentPalette(), palette);
    EXPECT_EQ(screen.PagePixels(0), shown);
    EXPECT_EQ(screen.PagePixels(1), drawn);
    EXPECT_TRUE(backend.keys.empty());
}

}  // namespace

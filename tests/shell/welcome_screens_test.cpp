/*
 * Calls the welcome and goodbye screens directly on a headless Screen, without a key script or
 * program state, and checks the cursor, colours and pixels they leave.
 */
#include "shell/welcome_screens.h"

#include <gtest/gtest.h>

#include "screen/display.h"
#include "screen/headless/headless_backend.h"
#include "screen/text_dump.h"

namespace {

TEST(WelcomeScreens, WelcomeLeavesTheCursorBelowItsLastLine)
{
    HeadlessBackend backend;
    Screen screen(backend);
    ShowWelcome(screen);
    EXPECT_EQ(screen.TextCursor(), (std::pair<int, int>{10, 1}));
    EXPECT_EQ(screen.TextForeground(), 15);
    EXPECT_EQ(screen.TextBackground(), 1);
    // Blank cells show the blue background as well.
    EXPECT_EQ(screen.VisiblePixels()[349 * 640 + 639], 1);
}

TEST(WelcomeScreens, GoodbyeIsACyanBandOnAClearedTextScreen)
{
    HeadlessBackend backend;
    Screen screen(backend);
    // Starting in graphics mode with a pixel set makes the mode switch and the clearing visible;
    // the same pixel is read back below.
    screen.SetScreenMode(ScreenMode::Graphics);
    screen.SetPixel(100, 200, 12);
    try {
        QuitProgram(screen);
        FAIL() << "QuitProgram must end the program";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    EXPECT_EQ(screen.Mode(), ScreenMode::Text);
    const auto& pixels = screen.VisiblePixels();
    // Row 1 (pixel rows 0..13) is cyan across its full width; below it
    // everything is black again.
    EXPECT_EQ(pixels[0], 3);
    EXPECT_EQ(pixels[13 * 640 + 639], 3);
    EXPECT_EQ(pixels[14 * 640], 0);
    EXPECT_EQ(pixels[200 * 640 + 100], 0);
    EXPECT_EQ(ClosingText(screen), " Thank You for using KESTRAN\n");
}

}  // namespace

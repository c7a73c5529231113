/*
 * Tests the helpers for waiting on keys, flushing them, clearing text rows and choosing pages, on
 * a real Screen over the scripted FakeBackend. Keys go in through the backend's queue, and results
 * are read back from the return values, the queue, the page contents and the flip count.
 */
#include "screen/key_services.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/display.h"
#include "screen/keys.h"
#include "tests/screen/fake_backend.h"

namespace {

class KeyServicesTest : public ::testing::Test {
protected:
    KeyServicesTest() { screen.SetScreenMode(ScreenMode::Graphics); }

    // Must stay above the screen, which is constructed with it: members are built in the order of
    // their declaration.
    FakeBackend backend;
    Screen screen{backend};
};

TEST_F(KeyServicesTest, WaitKeyCodeWaitsAndGivesStringAndCode)
{
    backend.Type({"", "", KeyEsc, "", KeyDown, "a"});
    const KeyPress esc = WaitKeyCode(screen);
    EXPECT_EQ(esc.key, "\x1b");
    EXPECT_EQ(esc.code, 27);
    const KeyPress down = WaitKeyCode(screen);
    // The length is given because the string starts with a zero byte, which would otherwise end it
    // at once.
    EXPECT_EQ(down.key, std::string("\0\x50", 2));
    // A two-byte key is coded as 256 times its second byte: 0x50 is 80, and 80 * 256 = 20480.
    EXPECT_EQ(down.code, 20480);
    EXPECT_EQ(WaitKeyCode(screen).code, 97);
}

TEST_F(KeyServicesTest, FlushKeysDropsFifteenKeys)
{
    // Queues "a" to "t"; dropping fifteen removes "a" to "o" and leaves five, starting with "p".
    for (int i = 0; i < 20; ++i) backend.Type({std::string(1, static_cast<char>('a' + i))});
    FlushKeys(screen);
    ASSERT_EQ(backend.keys.size(), 5u);
    EXPECT_EQ(backend.keys.front(), "p");
}

TEST_F(KeyServicesTest, ClearRowErasesWhateverColours)
{
    // A menu band: tinted pixels under text of another colour.
    screen.RestoreBlock(0, 336, SolidBlock(640, 14, 12), BlitMode::Xor);
    screen.SetTextColor(14, 5);
    screen.Locate(25, 1);
    screen.PrintText("View  Settings  Quit");
    screen.SetPixel(10, 335, 3);  // row 24, must stay

    ClearRow(screen, 25, 7);

    const auto& pixels = screen.PagePixels(0);
    // Text row 25 covers the pixel rows 24 * 14 = 336 to 349, so the pixel set at 335 belongs to
    // the row above.
    for (int y = 336; y < 350; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(pixels[y * 640 + x], 0) << x << "," << y;
    EXPECT_EQ(pixels[335 * 640 + 10], 3);
    EXPECT_EQ(screen.PageText(0)[24][0], ' ');
    EXPECT_EQ(screen.TextCursor(), std::make_pair(25, 7));
    EXPECT_EQ(screen.TextForeground(), 14);
    EXPECT_EQ(screen.CurrentPalette()[0], 5);

    // The cursor was left at column 7, so the "x" lands at index 6, where StatusLine has to erase
    // it.
    screen.PrintText("x");
    StatusLine(screen);
    EXPECT_EQ(screen.PageText(0)[24][6], ' ');
    EXPECT_EQ(screen.TextCursor(), std::make_pair(25, 1));
}

TEST_F(KeyServicesTest, ChoosePagesDrawsHiddenAndExchanges)
{
    PagePair pages;
    ChoosePages(screen, pages, PageChoice::DrawOnHidden);
    EXPECT_EQ(pages.active, 1);
    EXPECT_EQ(pages.visible, 0);
    EXPECT_EQ(screen.ActivePage(), 1);

    ChoosePages(screen, pages, PageChoice::Exchange);
    EXPECT_EQ(pages.active, 0);
    EXPECT_EQ(pages.visible, 1);
    EXPECT_EQ(screen.VisiblePage(), 1);

    ChoosePages(screen, pages, PageChoice::Exchange);
    EXPECT_EQ(screen.VisiblePage(), 0);
    EXPECT_EQ(screen.ActivePage(), 1);
    // One flip for each of the two exchanges; choosing the hidden page for drawing adds none.
    EXPECT_EQ(backend.pageFlips, 2);
}

}  // namespace

/*
 * Drives a Screen over a fake backend and checks its pixels, palette, text records, input and
 * clock. The drawing tests share a fixture whose constructor enters graphics mode, so they begin
 * with blank pages, the reset palette and no world window; the key-code and mouse tests at the end
 * build what they need themselves. Drawing calls and ReadPixel take coordinates that pass through
 * the world window, while the fixture's helpers index the active page's stored attributes
 * directly. Tests that draw several cases clear the page between them, because counts and flood
 * fills would otherwise see the previous case.
 */
#include "screen/display.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "screen/attributes.h"
#include "screen/display_colours.h"
#include "screen/font8x14.h"
#include "screen/keys.h"
#include "tests/screen/fake_backend.h"

namespace {

// GoogleTest constructs a new fixture for each TEST_F, so pages, palette, window and recorded
// backend calls never carry over from one test to the next.
class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() { screen.SetScreenMode(ScreenMode::Graphics); }

    // Reads the stored attribute in surface pixels, ignoring any world window, unlike ReadPixel.
    // There is no bounds check: x = 640 would silently give the first pixel of the next row, so
    // callers must stay within 0..639 and 0..349.
    int At(int x, int y) const { return screen.PagePixels(screen.ActivePage())[y * Screen::kWidth + x]; }
    int Count(int attribute) const
    {
        int n = 0;
        for (const uint8_t a : screen.PagePixels(screen.ActivePage())) n += a == attribute;
        return n;
    }
    std::vector<std::pair<int, int>> PixelsOf(int attribute) const
    {
        // The pairs come out sorted by row, then by column, not in the order they were drawn.
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < Screen::kHeight; ++y)
            for (int x = 0; x < Screen::kWidth; ++x)
                if (At(x, y) == attribute) found.emplace_back(x, y);
        return found;
    }
    void Rectangle(int x1, int y1, int x2, int y2, int attribute)
    {
        // Each line includes both its end points, so the four sides share their corner pixels and
        // the outline has no gap a flood fill could leak through.
        screen.DrawLine(x1, y1, x2, y1, attribute);
        screen.DrawLine(x2, y1, x2, y2, attribute);
        screen.DrawLine(x2, y2, x1, y2, attribute);
        screen.DrawLine(x1, y2, x1, y1, attribute);
    }
    // Every attribute except `skip` scattered over the rectangle's inside.
    void Scatter(int x1, int y1, int x2, int y2, int skip, unsigned seed)
    {
        // A fixed seed gives the same scatter on each run, so a failure can be repeated. Passing
        // 16 as `skip` excludes nothing, since the values run from 0 to 15; skipping 9 turns each
        // 9 into 10. SetPixel obeys the world window, so scatter before setting one.
        std::mt19937 random(seed);
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                int a = static_cast<int>(random() % 16);
                if (a == skip) a = (a + 1) % 16;
                screen.SetPixel(x, y, a);
            }
    }

    // Must stay declared before `screen`, which is built on a reference to it: members are
    // constructed in this order and destroyed in reverse, so the backend outlives the screen.
    FakeBackend backend;
    Screen screen{backend};
};

// Indexed by attribute, holding the colour shown for it. The two numbers differ from attribute 6
// on, apart from 7: attribute 6 shows colour 20 and attribute 8 shows 56.
constexpr std::array<uint8_t, 16> kResetPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

TEST_F(DisplayTest, EnteringGraphicsResetsPagesPaletteWindowAndCursor)
{
    // Arguments are the active page, then the visible one. These steps leave a pixel on each page
    // and page 1 visible, so every later check except the one on the active page has a changed
    // state to see undone.
    screen.SetPages(1, 1);
    screen.SetPixel(5, 5, 9);
    screen.SetPages(0, 1);
    screen.SetPixel(6, 6, 9);
    screen.SetPaletteEntry(3, 40);
    screen.SetWorldWindow(-10, -10, 10, 10);
    screen.Locate(12, 40);

    screen.SetScreenMode(ScreenMode::Graphics);

    EXPECT_EQ(screen.ActivePage(), 0);
    EXPECT_EQ(screen.VisiblePage(), 0);
    for (int page = 0; page < 2; ++page)
        for (const uint8_t a : screen.PagePixels(page)) ASSERT_EQ(a, 0);
    EXPECT_EQ(screen.CurrentPalette(), kResetPalette);
    EXPECT_FALSE(screen.WorldWindowSet());
    EXPECT_EQ(screen.TextCursor(), std::make_pair(1, 1));
}

TEST_F(DisplayTest, DrawingGoesToTheActivePageOnly)
{
    screen.SetPages(1, 0);
    screen.SetPixel(10, 20, 7);
    EXPECT_EQ(screen.PagePixels(1)[20 * 640 + 10], 7);
    EXPECT_EQ(screen.PagePixels(0)[20 * 640 + 10], 0);
    EXPECT_EQ(screen.ReadPixel(10, 20), 7);
    // Compares addresses, not contents: VisiblePixels must refer to the visible page's own
    // storage, here page 0 although page 1 is active.
    EXPECT_EQ(&screen.VisiblePixels(), &screen.PagePixels(0));

    // Source first, destination second: the pixel drawn on page 1 arrives on page 0.
    screen.CopyPage(1, 0);
    EXPECT_EQ(screen.PagePixels(0)[20 * 640 + 10], 7);
}

TEST_F(DisplayTest, ChangingTheVisiblePageFlipsOnceAndCountsAsAChange)
{
    // The serial is compared across both SetPages calls, so it shows a change over the pair
    // without telling which call raised it. The flip counter is what separates them.
    const uint64_t before = screen.DrawSerial();
    screen.SetPages(1, 0);  // only the active page changes
    EXPECT_EQ(backend.pageFlips, 0);
    screen.SetPages(0, 1);
    EXPECT_EQ(backend.pageFlips, 1);
    EXPECT_GT(screen.DrawSerial(), before);
}

TEST_F(DisplayTest, PaletteChangesRecolourWithoutTouchingPixels)
{
    screen.SetPixel(1, 1, 6);
    // Has to be a copy. A reference would follow the page, and the comparison after the palette
    // change would compare the page with itself.
    const Screen::Surface before = screen.PagePixels(0);
    const uint64_t serial = screen.DrawSerial();
    screen.SetPaletteEntry(6, 33);
    EXPECT_EQ(screen.CurrentPalette()[6], 33);
    EXPECT_EQ(screen.PagePixels(0), before);
    EXPECT_GT(screen.DrawSerial(), serial);
    screen.ResetPalette();
    EXPECT_EQ(screen.CurrentPalette(), kResetPalette);
}

// The two sets of names agree through the reset palette, and the attribute
// names cover the sixteen attributes once each.
TEST_F(DisplayTest, EachAttributeNameShowsTheColourOfItsName)
{
    const std::array<std::pair<int, int>, 16> names = {{
        {kBlackAttr, kBlackColour},
        {kBlueAttr, kBlueColour},
        {kGreenAttr, kGreenColour},
        {kCyanAttr, kCyanColour},
        {kRedAttr, kRedColour},
        {kMagentaAttr, kMagentaColour},
        {kBrownAttr, kBrownColour},
        {kLightGreyAttr, kLightGreyColour},
        {kDarkGreyAttr, kDarkGreyColour},
        {kLightBlueAttr, kLightBlueColour},
        {kLightGreenAttr, kLightGreenColour},
        {kLightCyanAttr, kLightCyanColour},
        {kLightRedAttr, kLightRedColour},
        {kLightMagentaAttr, kLightMagentaColour},
        {kYellowAttr, kYellowColour},
        {kWhiteAttr, kWhiteColour},
    }};
    // Sixteen entries, each in 0..15 and none seen twice, together prove that every attribute is
    // named.
    std::array<bool, 16> named{};
    for (const auto& [attribute, colour] : names) {
        // ASSERT rather than EXPECT, because the value indexes two arrays of sixteen right below;
        // a bad one has to end the test first.
        ASSERT_TRUE(attribute >= 0 && attribute < 16) << attribute;
        EXPECT_FALSE(named[attribute]) << attribute;
        named[attribute] = true;
        EXPECT_EQ(screen.CurrentPalette()[attribute], colour) << attribute;
    }
}

TEST_F(DisplayTest, ReadPixelIsMinusOneOutsideTheSurface)
{
    // The first four points lie one step beyond each edge: column 640 and row 350 are already
    // outside, as the last pixel is (639, 349). The large values check that far-off coordinates
    // are rejected as well.
    const std::array<std::pair<float, float>, 6> outside = {
        {{-1, 0}, {0, -1}, {640, 0}, {0, 350}, {1e9f, 1e9f}, {-1e9f, 5}}};
    for (const auto& [x, y] : outside) EXPECT_EQ(screen.ReadPixel(x, y), -1) << x << "," << y;
    EXPECT_EQ(screen.ReadPixel(639, 349), 0);

    // Under a window the limits are world units. World (100, 50) is the top right corner, pixel
    // (639, 0), and still counts as inside; one unit further is not.
    screen.SetWorldWindow(-100, -50, 100, 50);
    EXPECT_EQ(screen.ReadPixel(101, 0), -1);
    EXPECT_EQ(screen.ReadPixel(0, -51), -1);
    EXPECT_EQ(screen.ReadPixel(100, 50), 0);
}

TEST_F(DisplayTest, WorldWindowMapsCornersCentreAndTopRow)
{
    // 200 world units span 639 pixel steps, so x = 0 lands at 100 / 200 x 639 = 319.5. World y
    // grows upwards while pixel rows grow downwards, which is why 50 maps to row 0 and -50 to row
    // 349.
    screen.SetWorldWindow(-100, -50, 100, 50);
    EXPECT_FLOAT_EQ(screen.WorldToPixel(-100, Axis::X), 0);
    EXPECT_FLOAT_EQ(screen.WorldToPixel(100, Axis::X), 639);
    EXPECT_FLOAT_EQ(screen.WorldToPixel(50, Axis::Y), 0);
    EXPECT_FLOAT_EQ(screen.WorldToPixel(-50, Axis::Y), 349);
    EXPECT_FLOAT_EQ(screen.WorldToPixel(0, Axis::X), 319.5f);
    EXPECT_FLOAT_EQ(screen.PixelToWorld(screen.WorldToPixel(37.25f, Axis::X), Axis::X), 37.25f);
    EXPECT_FLOAT_EQ(screen.PixelToWorld(screen.WorldToPixel(-12.5f, Axis::Y), Axis::Y), -12.5f);

    // World (0, 0) at the centre (half-pixel positions round to even), (0, h)
    // on the top row, (w, -h) in the bottom right corner.
    screen.SetPixel(0, 0, 1);
    screen.SetPixel(0, 50, 2);
    screen.SetPixel(100, -50, 3);
    screen.ResetWorldWindow();
    // The window is off again, so these are plain pixels: 319.5 rounded to 320, but 174.5 to 174,
    // the even neighbour in both cases.
    EXPECT_EQ(screen.ReadPixel(320, 174), 1);
    EXPECT_EQ(screen.ReadPixel(320, 0), 2);
    EXPECT_EQ(screen.ReadPixel(639, 349), 3);
    // Without a window the mapping is the identity, and y is not flipped.
    EXPECT_FLOAT_EQ(screen.WorldToPixel(12.5f, Axis::Y), 12.5f);
}

TEST_F(DisplayTest, WorldWindowSurvivesClearScreen)
{
    screen.SetWorldWindow(-10, -10, 10, 10);
    // Clearing keeps the window, whereas entering a screen mode drops it.
    screen.ClearScreen();
    EXPECT_TRUE(screen.WorldWindowSet());
}

TEST_F(DisplayTest, SolidLinesIncludeBothEndsInEitherDirection)
{
    // `pixels` is the longer of the two distances plus one for the first pixel: from (100, 50) to
    // (40, 20) that is max(60, 30) + 1 = 61.
    struct Case {
        int x1, y1, x2, y2;
        int pixels;
    };
    const Case cases[] = {
        {10, 10, 20, 10, 11},   // horizontal
        {20, 30, 20, 10, 21},   // vertical, upwards
        {0, 0, 9, 9, 10},       // diagonal
        {5, 5, 5, 5, 1},        // a single point
        {100, 50, 40, 20, 61},  // shallow, right to left
        {0, 0, 3, 200, 201},    // steep
    };
    for (const Case& c : cases) {
        for (const bool reversed : {false, true}) {
            // Count looks at the whole page, so the previous line has to go first.
            screen.ClearScreen();
            if (reversed)
                screen.DrawLine(c.x2, c.y2, c.x1, c.y1, 4);
            else
                screen.DrawLine(c.x1, c.y1, c.x2, c.y2, 4);
            EXPECT_EQ(Count(4), c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
            EXPECT_EQ(At(c.x1, c.y1), 4);
            EXPECT_EQ(At(c.x2, c.y2), 4);
        }
    }
}

TEST_F(DisplayTest, LinesStepOnePixelAlongTheMajorAxis)
{
    screen.DrawLine(3, 7, 203, 77, 5);
    // The row never falls as x grows on this line, so the row-by-row order of PixelsOf is also the
    // order along the line. 200 columns against 70 rows makes x the major axis, giving 201 pixels.
    const auto pixels = PixelsOf(5);
    ASSERT_EQ(pixels.size(), 201u);
    for (size_t i = 1; i < pixels.size(); ++i) {
        EXPECT_EQ(pixels[i].first - pixels[i - 1].first, 1);
        // The slope is 70 / 200 = 0.35, so from one column to the next the row stays or moves down
        // by one, never more.
        EXPECT_LE(pixels[i].second - pixels[i - 1].second, 1);
        EXPECT_GE(pixels[i].second - pixels[i - 1].second, 0);
    }
}

TEST_F(DisplayTest, PatternBitsStartAtTheFirstPixelOfEachLine)
{
    // The highest pattern bit belongs to the first pixel drawn. 0xF000 from x = 2 therefore plots
    // 2 to 5, and 0xAAAA from x = -3 plots -3, -1, 1, 3 and so on, making the odd columns the
    // visible ones.
    struct Case {
        uint16_t pattern;
        int fromX, toX;
        std::string expected;  // x = 0 .. 15 on row 3; '.' left as it was
    };
    const Case cases[] = {
        {0xAAAA, 0, 15, "1.1.1.1.1.1.1.1."},
        {0x5555, 0, 15, ".1.1.1.1.1.1.1.1"},
        {0xAAAA, 15, 0, ".1.1.1.1.1.1.1.1"},  // drawn leftwards from x = 15
        {0xF000, 2, 15, "..1111.........."},
        {0xAAAA, -3, 15, ".1.1.1.1.1.1.1.1"},  // the phase counts the clipped pixels
        {0x8001, 0, 31, "1..............1"},
    };
    for (const Case& c : cases) {
        screen.ClearScreen();
        // An underlay in attribute 2 shows that clear bits leave the old pixel alone. If they
        // painted background instead, the row string would contain '?'.
        screen.DrawLine(0, 3, 31, 3, 2);
        screen.DrawLine(c.fromX, 3, c.toX, 3, 9, c.pattern);
        std::string row;
        for (int x = 0; x < 16; ++x) row += At(x, 3) == 9 ? '1' : At(x, 3) == 2 ? '.' : '?';
        EXPECT_EQ(row, c.expected) << std::hex << c.pattern << " from " << c.fromX;
    }
    // The pattern repeats every 16 pixels: 0x8001 plots pixels 0, 15, 16, 31.
    EXPECT_EQ(At(15, 3), 9);
    // These checks read what the last case of the table left on the page, so the 0x8001 case has
    // to stay last. Pixel 17 is bit position 1 of the second repeat, which is clear.
    EXPECT_EQ(At(16, 3), 9);
    EXPECT_EQ(At(31, 3), 9);
    EXPECT_EQ(At(17, 3), 2);
}

TEST_F(DisplayTest, ClippedLinesKeepThePixelsOfTheWholeLine)
{
    // The same line once partly off the surface and once shifted fully onto
    // it: the visible pixels must agree.
    screen.DrawLine(-150, -40, 300, 200, 3, 0xAAAA);
    // A copy, since the page is cleared and redrawn for the comparison. The second line is shifted
    // by (150, 40). The first enters the surface at (0, 40), 150 pixels along, at pattern position
    // 150 % 16 = 6, so a clipper that restarted the pattern or the stepping at the edge could
    // differ.
    const Screen::Surface clipped = screen.PagePixels(0);
    screen.ClearScreen();
    screen.DrawLine(0, 0, 450, 240, 3, 0xAAAA);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) ASSERT_EQ(clipped[y * 640 + x], At(x + 150, y + 40)) << x << "," << y;
}

TEST_F(DisplayTest, LinesWithFarEndPointsAreClippedQuickly)
{
    // Two billion steps long but only 640 pixels of it visible, so the line must be cut to the
    // surface before stepping.
    screen.DrawLine(-1e9f, 100, 1e9f, 100, 6);
    EXPECT_EQ(Count(6), 640);
    // The ends fit in a float, but their distance, 6e38, does not: a plain float subtraction would
    // overflow to infinity. The diagonal still has to pass through (100, 100).
    screen.DrawLine(-3e38f, -3e38f, 3e38f, 3e38f, 7);
    EXPECT_EQ(At(100, 100), 7);
    const int before = Count(8);
    // An end point that is not a number must draw nothing at all.
    screen.DrawLine(0, 0, std::numeric_limits<float>::quiet_NaN(), 5, 8);
    EXPECT_EQ(Count(8), before);
}

TEST_F(DisplayTest, CircleRadiiAreRoundOnTheFourToThreeDisplay)
{
    // The factor is 350 / 640 x 4 / 3 = 0.7292, which makes up for pixels taller than they are
    // wide. A radius of 100 thus reaches 100 columns sideways but 73 rows up and down, and the
    // next pixel outwards stays blank.
    screen.DrawCircle(320, 175, 100, 4);
    EXPECT_EQ(At(420, 175), 4);
    EXPECT_EQ(At(220, 175), 4);
    EXPECT_EQ(At(320, 175 - 73), 4);  // 100 x 0.7292
    EXPECT_EQ(At(320, 175 + 73), 4);
    EXPECT_EQ(At(421, 175), 0);
    EXPECT_EQ(At(320, 175 - 74), 0);

    // Under a window the radius is converted along x.
    screen.ClearScreen();
    // 1278 units over 639 steps, so a radius of 200 becomes 100 pixels. The centre falls on
    // (319.5, 174.5) and is expected at pixel (320, 174), from which the checked points are
    // counted.
    screen.SetWorldWindow(-639, -349, 639, 349);  // two world units per pixel
    screen.DrawCircle(0, 0, 200, 5);
    screen.ResetWorldWindow();
    EXPECT_EQ(At(320 + 100, 174), 5);
    EXPECT_EQ(At(320, 174 - 73), 5);
}

TEST_F(DisplayTest, CircleOutlinesAreClosedAtAnySize)
{
    // The inside point seeds a fill and the outside point must stay blank: a single gap in the
    // outline would let the fill through.
    struct Case {
        int cx, cy, r;
        int insideX, insideY, outsideX, outsideY;
    };
    // The huge circles are placed so that just one edge crosses the surface. 200000 x 0.7292 is
    // about 145833 rows, so a centre that far below row 100 puts the top of the arc at row 100;
    // the last circle's right edge is at x = 100.
    const Case cases[] = {
        {320, 175, 3, 320, 175, 330, 175},
        {320, 175, 150, 320, 175, 5, 5},
        {320, 175, 350, 320, 175, 1, 1},                  // crossing every edge of the surface
        {320, 100 + 145833, 200000, 320, 300, 320, 50},   // a huge arc across the top
        {-200000 + 100, 175, 200000, 50, 175, 200, 175},  // a huge arc down the left
    };
    for (const Case& c : cases) {
        screen.ClearScreen();
        screen.DrawCircle(c.cx, c.cy, c.r, 9);
        screen.FloodFill(c.insideX, c.insideY, 1, 9);
        EXPECT_EQ(At(c.insideX, c.insideY), 1) << c.r;
        EXPECT_EQ(At(c.outsideX, c.outsideY), 0) << c.r;
    }
}

TEST_F(DisplayTest, FloodFillStaysInsideAClosedOutlineWhateverLiesInside)
{
    // Inside: every attribute but the border's, the fill attribute included.
    for (const int fill : {1, 0, 15}) {
        screen.ClearScreen();
        // The order matters: the outline goes over these lines, then the scatter replaces those
        // inside it, leaving them outside only.
        for (int x = 0; x < 640; x += 3) screen.DrawLine(x, 0, x, 349, 2);  // outside content
        Rectangle(100, 50, 300, 200, 9);
        // Attribute 9 is skipped because a stray border pixel would stop the fill. The fill
        // attribute does occur, so a fill that takes it as a sign of work already done would leave
        // holes.
        Scatter(101, 51, 299, 199, 9, 7);
        const Screen::Surface before = screen.PagePixels(0);

        screen.FloodFill(200, 120, fill, 9);

        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) {
                // Strict comparisons leave the outline out, so its pixels are expected to keep
                // their 9.
                const bool inside = x > 100 && x < 300 && y > 50 && y < 200;
                const int expected = inside ? fill : before[y * 640 + x];
                ASSERT_EQ(At(x, y), expected) << "fill " << fill << " at " << x << "," << y;
            }
    }
}

TEST_F(DisplayTest, FloodFillFollowsWindingRegionsAndSkipsUnreachedPockets)
{
    // A comb: the fill must run down and up every tooth; the pocket cut off
    // by a closed border stays untouched.
    Rectangle(10, 10, 210, 110, 9);
    // These teeth hang from the top and leave rows 91 to 109 open beneath them; the next set
    // stands on the bottom and leaves rows 11 to 29 open above. The only way from the seed to
    // (200, 20) winds past all nine.
    for (int x = 30; x < 210; x += 40) screen.DrawLine(x, 10, x, 90, 9);
    for (int x = 50; x < 210; x += 40) screen.DrawLine(x, 30, x, 110, 9);
    // The pocket stands in the first corridor with free columns on either side, so the fill flows
    // around it without getting in.
    Rectangle(15, 80, 25, 100, 9);
    screen.FloodFill(20, 20, 3, 9);
    EXPECT_EQ(At(200, 20), 3);
    EXPECT_EQ(At(40, 105), 3);
    EXPECT_EQ(At(20, 90), 0);
    EXPECT_EQ(At(220, 20), 0);
}

TEST_F(DisplayTest, FloodFillCoversTheWholeSurfaceAndIgnoresBadSeeds)
{
    screen.FloodFill(-1, 0, 5, 9);
    screen.FloodFill(0, 350, 5, 9);
    EXPECT_EQ(Count(5), 0);

    screen.SetPixel(7, 7, 9);
    screen.FloodFill(7, 7, 5, 9);  // seed on the border
    EXPECT_EQ(Count(5), 0);

    // With no outline around the seed, the surface edges bound the fill. The lone border pixel at
    // (7, 7) is the one left out of the count.
    screen.FloodFill(300, 300, 5, 9);
    EXPECT_EQ(Count(5), 640 * 350 - 1);
}

TEST_F(DisplayTest, TileFillRepeatsAcrossAndDown)
{
    // The sea tile: a checkerboard of attributes 6 and 0.
    const std::array<uint8_t, 8> checker = {0, 170, 170, 0, 0, 85, 85, 0};
    // Four tile bytes make one row of eight pixels, one byte per plane, the lowest plane first and
    // the highest bit leftmost. 170 in planes 1 and 2 gives 2 + 4 = 6 at even columns, and 85 in
    // the next row gives it at odd ones.
    Rectangle(20, 20, 60, 40, 9);
    // A pixel that already looks like the pattern must not stop the fill.
    screen.SetPixel(30, 30, 6);  // the tile's own attribute inside
    screen.FloodFillTile(40, 30, checker, 9);
    for (int y = 21; y < 40; ++y)
        for (int x = 21; x < 60; ++x) ASSERT_EQ(At(x, y), (x + y) % 2 == 0 ? 6 : 0) << x << "," << y;
    EXPECT_EQ(At(10, 10), 0);
    EXPECT_EQ(At(20, 30), 9);

    // Three rows of one plane each: attributes 1, 2, 4 repeating down.
    screen.ClearScreen();
    const std::array<uint8_t, 12> stripes = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0};
    Rectangle(0, 0, 100, 100, 9);
    screen.FloodFillTile(50, 50, stripes, 9);
    constexpr std::array<int, 3> kRowAttributes = {1, 2, 4};
    // The tile is aligned to the surface, not to the seed or the outline: row 1 takes the second
    // tile row, attribute 2, and row 3 takes the first again, attribute 1.
    for (int y = 1; y < 100; ++y) ASSERT_EQ(At(37, y), kRowAttributes[y % 3]) << y;
}

TEST_F(DisplayTest, XorBlockTwiceRestoresTheScreen)
{
    // Passing 16 lets all sixteen attributes occur.
    Scatter(0, 0, 639, 349, 16, 3);
    const Screen::Surface before = screen.PagePixels(0);
    for (const uint8_t value : {uint8_t{15}, uint8_t{12}}) {
        const Block tint = SolidBlock(640, 14, value);
        screen.RestoreBlock(0, 336, tint, BlitMode::Xor);
        EXPECT_EQ(At(5, 340), before[340 * 640 + 5] ^ value);
        EXPECT_EQ(At(5, 335), before[335 * 640 + 5]);
        // Applying the same value twice cancels out: 9 ^ 12 = 5, and 5 ^ 12 = 9.
        screen.RestoreBlock(0, 336, tint, BlitMode::Xor);
        EXPECT_EQ(screen.PagePixels(0), before);
    }
    // Partly off the surface: clipped, and still its own inverse.
    const Block mark = SolidBlock(8, 14, 15);
    // Four columns and ten rows of the mark fit here, likewise at (-4, -4), and a single pixel at
    // (639, 349). Both passes must clip alike, or pixels would stay inverted.
    screen.RestoreBlock(636, 340, mark, BlitMode::Xor);
    screen.RestoreBlock(636, 340, mark, BlitMode::Xor);
    screen.RestoreBlock(-4, -4, mark, BlitMode::Xor);
    screen.RestoreBlock(-4, -4, mark, BlitMode::Xor);
    screen.RestoreBlock(639, 349, mark, BlitMode::Xor);
    screen.RestoreBlock(639, 349, mark, BlitMode::Xor);
    // Replace, drawn once, is the sharper check here, as a second Xor would hide a pixel written
    // by mistake.
    for (const auto& [x, y] : {std::pair{700, 0}, {0, 400}, {-20, 10}, {10, -20}})
        screen.RestoreBlock(x, y, mark, BlitMode::Replace);  // wholly outside: nothing
    EXPECT_EQ(screen.PagePixels(0), before);
}

TEST_F(DisplayTest, SaveBlockIncludesCornersAndReplaceCopiesIt)
{
    screen.SetPixel(10, 20, 3);
    screen.SetPixel(13, 22, 4);
    // Both corners belong to the block: 13 - 10 + 1 = 4 columns and 22 - 20 + 1 = 3 rows.
    // Attributes run row by row from the top left, so the first and last are the two pixels set
    // above.
    const Block block = screen.SaveBlock(13, 22, 10, 20);  // corners in any order
    ASSERT_EQ(block.width, 4);
    ASSERT_EQ(block.height, 3);
    EXPECT_EQ(block.attrs.front(), 3);
    EXPECT_EQ(block.attrs.back(), 4);

    // The frame's inside, columns 100 to 103 and rows 100 to 102, is exactly the size of the
    // block, so the frame must survive the copy.
    Rectangle(99, 99, 104, 103, 8);
    screen.RestoreBlock(100, 100, block, BlitMode::Replace);
    EXPECT_EQ(At(100, 100), 3);
    EXPECT_EQ(At(103, 102), 4);
    EXPECT_EQ(At(101, 101), 0);  // replaced, not merged
    EXPECT_EQ(At(104, 103), 8);
}

TEST_F(DisplayTest, ReplacingASavedStripBringsBackItsTextRow)
{
    // The title strip covers row 1 whole and one pixel row of row 2.
    screen.Locate(1, 1);
    screen.PrintText("globe");
    screen.Locate(2, 1);
    screen.PrintText("second");
    // Rows 0 to 14 are fifteen pixel rows, while a text row is fourteen high.
    const Block strip = screen.SaveBlock(0, 0, 639, 14);
    screen.Locate(1, 1);
    screen.PrintText(" KESTRAN ");
    screen.Locate(2, 1);
    screen.PrintText("menu");
    const Block tint = SolidBlock(640, 14, 12);
    screen.RestoreBlock(0, 0, tint, BlitMode::Xor);  // a tint leaves the text alone
    EXPECT_EQ(screen.PageText(0)[0][1], 'K');

    screen.RestoreBlock(0, 0, strip, BlitMode::Replace);
    // Nine characters are compared because the longer title wrote nine: the blanks after "globe"
    // show that its tail is gone from the record too.
    EXPECT_EQ(std::string(screen.PageText(0)[0].begin(), screen.PageText(0)[0].begin() + 9), "globe    ");
    EXPECT_EQ(screen.PageText(0)[1][0], 'm');             // row 2 was only partly in the strip
    screen.RestoreBlock(3, 0, strip, BlitMode::Replace);  // off the cell grid: pixels only
    EXPECT_EQ(screen.PageText(0)[0][0], 'g');
}

TEST_F(DisplayTest, TextCellsAreOpaqueAndRecorded)
{
    // Row 25 starts at pixel row 24 x 14 = 336. The noise goes in before the window is set,
    // because SetPixel would read these coordinates as world units.
    Scatter(0, 336, 639, 349, 16, 5);
    screen.SetTextColor(14);
    screen.SetWorldWindow(-1, -1, 1, 1);  // text ignores the window
    // Locate takes row, then column, both from 1: column 3 starts at pixel (3 - 1) x 8 = 16.
    screen.Locate(25, 3);
    screen.PrintText("A\xdb ");
    EXPECT_EQ(screen.TextCursor(), std::make_pair(25, 6));

    const Glyph8x14& glyph = kFont8x14['A'];
    screen.ResetWorldWindow();
    for (int line = 0; line < 14; ++line)
        for (int bit = 0; bit < 8; ++bit) {
            // Bit 7 of each glyph byte is the leftmost pixel. Clear bits must come out as 0 over
            // the noise, which is what makes the cell opaque.
            ASSERT_EQ(At(16 + bit, 336 + line), (glyph[line] >> (7 - bit)) & 1 ? 14 : 0);
            ASSERT_EQ(At(24 + bit, 336 + line), 14);  // full block
            ASSERT_EQ(At(32 + bit, 336 + line), 0);   // space
        }
    // The record counts from 0 where the cursor counts from 1, so row 25, column 3 is [24][2].
    EXPECT_EQ(screen.PageText(0)[24][2], 'A');
    EXPECT_EQ(screen.PageText(0)[24][3], 0xdb);
    EXPECT_EQ(screen.PageText(0)[24][0], ' ');
}

TEST_F(DisplayTest, TextRecordsBelongToTheirPageAndClearWithIt)
{
    screen.SetPages(1, 0);
    // Printed at the cursor's reset position, row 1, column 1, of the active page only.
    screen.PrintText("on one");
    EXPECT_EQ(screen.PageText(1)[0][0], 'o');
    EXPECT_EQ(screen.PageText(0)[0][0], ' ');
    screen.ClearScreen();
    EXPECT_EQ(screen.PageText(1)[0][0], ' ');
    EXPECT_EQ(screen.TextCursor(), std::make_pair(1, 1));
}

TEST_F(DisplayTest, LineEndsAndLongTextsStayOnTheGrid)
{
    screen.Locate(24, 70);
    // The second argument ends the line, moving the cursor to column 1 of the next row.
    screen.PrintText("x", true);
    EXPECT_EQ(screen.TextCursor(), std::make_pair(25, 1));
    screen.PrintText("y", true);  // no scrolling from the last row
    EXPECT_EQ(screen.TextCursor(), std::make_pair(25, 1));
    EXPECT_EQ(screen.PageText(0)[24][0], 'y');

    screen.Locate(25, 75);
    // Only columns 75 to 80 are left, so six of the forty characters fit. The rest are dropped
    // rather than wrapped or scrolled.
    screen.PrintText(std::string(40, 'z'));
    EXPECT_EQ(screen.PageText(0)[24][79], 'z');
    EXPECT_EQ(screen.PageText(0)[24][73], ' ');

    // Positions off the grid are pulled to the nearest edge: row 99 to 25, column -4 to 1.
    screen.Locate(99, -4);
    EXPECT_EQ(screen.TextCursor(), std::make_pair(25, 1));
    // An empty row keeps the current one. Row 25 from the step above makes that visible, since a
    // default of row 1 would show up.
    screen.Locate({}, 30);
    EXPECT_EQ(screen.TextCursor(), std::make_pair(25, 30));
}

TEST_F(DisplayTest, PrintNumberAddsOneSpace)
{
    screen.PrintText("Size");
    screen.PrintNumber(3);
    screen.PrintText("x");
    const auto& row = screen.PageText(0)[0];
    // Neither "Size" nor "x" brings a blank, so the ones on both sides of the digit come from
    // PrintNumber.
    EXPECT_EQ(std::string(row.begin(), row.begin() + 8), "Size 3 x");
}

TEST_F(DisplayTest, GraphicsBackgroundColourGoesToPaletteEntryZero)
{
    // In graphics mode the second argument is a colour for palette entry 0, so existing pixels of
    // attribute 0 change their look without being redrawn.
    screen.SetTextColor(15, 17);
    EXPECT_EQ(screen.CurrentPalette()[0], 17);
    EXPECT_EQ(screen.TextForeground(), 15);
}

TEST_F(DisplayTest, TextModeClearsInTheTextColours)
{
    screen.SetPixel(3, 3, 12);
    screen.SetPaletteEntry(1, 60);
    screen.SetScreenMode(ScreenMode::Text);
    EXPECT_EQ(screen.Mode(), ScreenMode::Text);
    EXPECT_EQ(screen.CurrentPalette(), kResetPalette);
    EXPECT_EQ(screen.TextForeground(), 7);
    EXPECT_EQ(Count(0), 640 * 350);

    // In text mode the second argument is an attribute instead: clearing fills the page with 1,
    // and palette entry 0 keeps its 0.
    screen.SetTextColor(15, 1);
    screen.ClearScreen();
    EXPECT_EQ(Count(1), 640 * 350);
    screen.PrintText("\xdb.");
    EXPECT_EQ(At(0, 0), 15);
    EXPECT_EQ(At(8, 0), 1);  // the dot's cell keeps the blue background
    EXPECT_EQ(screen.CurrentPalette()[0], 0);
}

TEST_F(DisplayTest, KeysTonesClockAndAdapterPassThroughTheBackend)
{
    backend.Type({KeyUp, "a"});
    // The length is given because the key starts with a zero byte, at which a plain C string would
    // end. The arrow arrives as one two-byte key, and an empty string means no key is waiting.
    EXPECT_EQ(screen.ReadKey(), std::string("\0\x48", 2));
    EXPECT_EQ(screen.ReadKey(), "a");
    EXPECT_EQ(screen.ReadKey(), "");

    screen.Beep(2000, 0.5f);
    ASSERT_EQ(backend.tones.size(), 1u);
    EXPECT_EQ(backend.tones[0].frequencyHz, 2000);
    EXPECT_EQ(backend.tones[0].ticks, 0.5f);

    // The clock counts whole ticks of 1 / 18.2 s, rounded down: 10.001 x 18.2 = 182.02. At 10.041
    // s it is 182.7, still 182, and at 10.101 s it is 183.8, hence 183.
    backend.seconds = 10.0;  // the next reading is 10.001 s: tick 182
    EXPECT_FLOAT_EQ(screen.Clock(), 182 / 18.2f);
    backend.seconds = 10.04;  // still tick 182
    EXPECT_FLOAT_EQ(screen.Clock(), 182 / 18.2f);
    backend.seconds = 10.1;  // tick 183
    EXPECT_FLOAT_EQ(screen.Clock(), 183 / 18.2f);

    backend.adapterClass = 3;
    EXPECT_EQ(screen.DetectAdapter(), 3);
}

TEST(KeyCodes, StringsAndCodes)
{
    struct Case {
        std::string key;
        int code;
    };
    // A one-byte key gives its own value, read as unsigned, so "\xe9" is 233 and not negative. A
    // two-byte key gives 256 times its second byte: 72 x 256 = 18432 for KeyUp.
    const Case cases[] = {
        {KeyUp, 18432},   {"a", 97},         {KeyEsc, 27},    {KeyDown, 20480}, {KeyBackspace, 8}, {KeyShiftTab, 3840},
        {KeyF(1), 15104}, {KeyF(10), 17408}, {KeyDel, 21248}, {KeyCtrlY, 25},   {"\xe9", 233},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCode(c.key), c.code) << c.code;
    EXPECT_EQ(KeyUp.size(), 2u);
    EXPECT_EQ(KeyUp[0], '\0');
    EXPECT_EQ(KeyUp[1], 72);
}

}  // namespace

namespace {

MouseEvent Mouse(MouseEvent::Kind kind, int x, int y, int notches = 0)
{
    // Fields not listed keep their defaults, so two events built here differ only by the arguments
    // passed.
    MouseEvent event{kind, x, y};
    event.notches = notches;
    return event;
}

// Moves and notches that piled up behind each other, in the backend or
// while a drawing looked for keys, come out as one event; presses and
// releases never merge, and nothing crosses them.
TEST(MouseInput, PiledUpMovesAndNotchesComeOutAsOne)
{
    using Kind = MouseEvent::Kind;
    const std::vector<MouseEvent> typed = {
        Mouse(Kind::Press, 1, 1),    Mouse(Kind::Move, 2, 2),      Mouse(Kind::Move, 3, 3),
        Mouse(Kind::Move, 4, 4),     Mouse(Kind::Release, 4, 4),   Mouse(Kind::Wheel, 5, 5, 1),
        Mouse(Kind::Wheel, 6, 6, 2), Mouse(Kind::Wheel, 7, 7, -1), Mouse(Kind::Press, 8, 8),
        Mouse(Kind::Release, 8, 8),
    };
    // A merged event takes the last position; moves drop the earlier ones, while notches add up
    // with their sign: 1 + 2 - 1 = 2 at (7, 7). The release between the moves and the wheel stays
    // in its place.
    const std::vector<MouseEvent> expected = {
        Mouse(Kind::Press, 1, 1),    Mouse(Kind::Move, 4, 4),  Mouse(Kind::Release, 4, 4),
        Mouse(Kind::Wheel, 7, 7, 2), Mouse(Kind::Press, 8, 8), Mouse(Kind::Release, 8, 8),
    };
    for (const bool duringDrawing : {false, true}) {
        FakeBackend backend;
        backend.mouse.assign(typed.begin(), typed.end());
        Screen screen(backend);
        if (duringDrawing) {
            // Named so that it lasts to the end of the block; a temporary would end the drawing at
            // once. Each ReadKey finds no key and returns empty, and the mouse events met on the
            // way must be kept for ReadInput. One call per typed event gives each a chance to be
            // fetched.
            const Screen::DrawingScope drawing(screen);
            for (size_t i = 0; i < typed.size(); ++i) EXPECT_EQ(screen.ReadKey(), "");
        }
        std::vector<MouseEvent> read;
        // Stops at the expected count. Events left unmerged would still be noticed, since the
        // second one read would then be the move to (2, 2).
        while (read.size() < expected.size()) {
            const InputEvent input = screen.ReadInput();
            if (input.mouse) read.push_back(*input.mouse);
        }
        EXPECT_EQ(read, expected) << (duringDrawing ? "kept during a drawing" : "in the backend");
    }
}

TEST(MouseInput, TheRightButtonIsEscWhereverItIsRead)
{
    FakeBackend backend;
    MouseEvent right{MouseEvent::Kind::Press, 9, 9};
    right.right = true;
    backend.mouse = {Mouse(MouseEvent::Kind::Move, 1, 1), right};
    Screen screen(backend);
    // The move comes out by itself: the press behind it neither merges with it nor overtakes it.
    EXPECT_TRUE(screen.ReadInput().mouse.has_value());  // the move, with the press behind it
    const InputEvent press = screen.ReadInput();
    // The right press arrives as a key in place of a mouse event, so code that handles Esc needs
    // no case of its own for the button.
    EXPECT_EQ(press.key, KeyEsc);
    EXPECT_FALSE(press.mouse.has_value());
}

}  // namespace

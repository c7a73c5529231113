#include "view/star_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/view/details_fixture.h"
#include "view/detailed_map.h"

namespace details_test {
namespace {

class StarFieldTest : public DetailsTest {
protected:
    void Build() { GenerateStars(s, 1, s.view.halfWidth, s.view.halfHeight); }

    // Every pixel of attribute `attr` in `a` has one of the same attribute in
    // `b` at most one pixel away; returns how many were at the very same spot.
    static int MatchWithin1(const Screen::Surface& a, const Screen::Surface& b, int attr)
    {
        int same = 0;
        for (int y = 0; y < Screen::kHeight; ++y) {
            for (int x = 0; x < Screen::kWidth; ++x) {
                if (a[y * Screen::kWidth + x] != attr) continue;
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy) {
                    for (int dx = -1; dx <= 1 && !found; ++dx) {
                        const int px = x + dx, py = y + dy;
                        found = px >= 0 && px < Screen::kWidth && py >= 0 && py < Screen::kHeight &&
                                b[py * Screen::kWidth + px] == attr;
                    }
                }
                EXPECT_TRUE(found) << x << "," << y;
                same += b[y * Screen::kWidth + x] == attr;
            }
        }
        return same;
    }
};

TEST_F(StarFieldTest, TableIsRepeatableAndLiesInTheWindowScaledByTheMagnification)
{
    Build();
    ASSERT_EQ(s.stars.size(), 501u);
    const auto first = s.stars;
    // The pattern is pinned: the same dots on every machine and every run.
    EXPECT_EQ(first[0].x, 4436);
    EXPECT_EQ(first[0].y, 2825);
    EXPECT_EQ(first[1].x, -5370);
    EXPECT_EQ(first[500].y, -1159);

    int left = 0, right = 0;
    for (const StarEntry& e : first) {
        EXPECT_LE(std::abs(e.x), Nint(s.view.halfWidth));
        EXPECT_LE(std::abs(e.y), 6378);
        (e.x < 0 ? left : right)++;
    }
    EXPECT_GT(left, 200);  // spread over the whole window
    EXPECT_GT(right, 200);

    // Rebuilding starts from the same seed; a build at another magnification
    // stores the same values up to rounding, since they are scaled by it.
    s.stars[7].x = 0;
    Build();
    EXPECT_EQ(s.stars[7].x, first[7].x);
    SetView(2.5f);
    Build();
    for (int i = 0; i < 501; ++i) {
        EXPECT_NEAR(s.stars[i].x, first[i].x, 2) << i;
        EXPECT_NEAR(s.stars[i].y, first[i].y, 2) << i;
    }
}

TEST_F(StarFieldTest, FirstFormPlotsWhiteDotsDirectlyAndBuildsNoTable)
{
    // The welcome picture: 200 times the normal half extents.
    screen.SetWorldWindow(-200 * s.view.halfWidth, -200 * s.view.halfHeight, 200 * s.view.halfWidth,
                          200 * s.view.halfHeight);
    GenerateStars(s, 0, 200 * s.view.halfWidth, 200 * s.view.halfHeight);
    EXPECT_TRUE(s.stars.empty());
    const int white = CountAttr(15);
    EXPECT_GT(white, 450);
    EXPECT_LE(white, 501);
    EXPECT_EQ(CountAttr(0) + white, Screen::kWidth * Screen::kHeight);
}

TEST_F(StarFieldTest, EntriesOneToTwoHundredFiftyAreWhiteTheRestGreyEntryZeroUnused)
{
    DrawStars(s);  // before the first build: nothing
    EXPECT_EQ(CountAttr(0), Screen::kWidth * Screen::kHeight);

    s.stars.assign(501, StarEntry{});
    for (int i = 1; i <= 250; ++i) {
        s.stars[i] = {static_cast<int16_t>(-5000 + 40 * i), 2000};
        s.stars[i + 250] = {static_cast<int16_t>(-5000 + 40 * i), -2000};
    }
    DrawStars(s);
    EXPECT_EQ(WorldPixel(0, 0), 0);  // entry 0
    for (int i = 1; i <= 250; i += 13) {
        EXPECT_EQ(WorldPixel(-5000.f + 40 * i, 2000), 15) << i;
        EXPECT_EQ(WorldPixel(-5000.f + 40 * i, -2000), 7) << i;
    }
}

TEST_F(StarFieldTest, BehindTheGlobeOnlyWhenItsEdgeIsInTheWindow)
{
    s.starsOn = true;
    Build();
    DrawGlobeBackground(s);
    SavePicture("stars_magnification_1");
    const int white = CountAttr(15), grey = CountAttr(7);
    // About two fifths of the window lies off the disc.
    EXPECT_GT(white, 50);
    EXPECT_GT(grey, 50);
    // Every dot lies off the sea-coloured disc of the globe.
    const float pixelKm = 2 * s.view.halfWidth / 639;
    for (int y = 0; y < Screen::kHeight; ++y) {
        for (int x = 0; x < Screen::kWidth; ++x) {
            if (Pixel(x, y) != 15 && Pixel(x, y) != 7) continue;
            const float wx = screen.PixelToWorld(x, Axis::X), wy = screen.PixelToWorld(y, Axis::Y);
            EXPECT_GT(std::hypot(wx, wy), 6378 - 2 * pixelKm) << x << "," << y;
        }
    }

    // At magnification 2 the window lies wholly on the globe: no stars.
    screen.ClearScreen();
    SetView(2);
    DrawGlobeBackground(s);
    EXPECT_EQ(CountAttr(15) + CountAttr(7), 0);
}

TEST_F(StarFieldTest, ZoomingLeavesEveryDotOnItsPixel)
{
    Build();
    DrawStars(s);
    const Screen::Surface atOne = Page();
    screen.ClearScreen();
    SetView(1.5f);
    DrawStars(s);
    const Screen::Surface zoomed = Page();
    for (int attr : {15, 7}) {
        const int dots = static_cast<int>(std::count(atOne.begin(), atOne.end(), attr));
        const int same = MatchWithin1(atOne, zoomed, attr);
        MatchWithin1(zoomed, atOne, attr);
        EXPECT_GT(same, dots * 9 / 10) << attr;
    }
}

}  // namespace
}  // namespace details_test

// The night side's row-by-row pass against a plain per-pixel reference:
// the Sun's altitude at every pixel's globe point decides day or night.

#include "view/night_side.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/view/view_fixture.h"

namespace {

constexpr uint8_t kOther = 9;  // a line: never darkened
constexpr uint8_t kNightLand = 13;

NightAttributes LandAndWaterDarken()
{
    NightAttributes night{};
    for (size_t a = 0; a < night.size(); ++a) night[a] = static_cast<uint8_t>(a);
    night[kWaterAttr] = kBackgroundAttr;
    night[kLandAttr] = kNightLand;
    return night;
}

SunDirection SunOver(double latDeg, double lonDeg)
{
    const double lat = latDeg * M_PI / 180, lon = lonDeg * M_PI / 180;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

class NightSideTest : public view_test::ViewTest {
protected:
    // Stripes of land, water and a line attribute over the whole page, the
    // area off the globe included.
    void FillPage()
    {
        screen.RewriteRows([](int y, std::span<uint8_t, Screen::kWidth> row) {
            for (int x = 0; x < Screen::kWidth; ++x) {
                const uint8_t kinds[] = {kLandAttr, kWaterAttr, kOther};
                row[static_cast<size_t>(x)] = kinds[(x / 7 + y / 5) % 3];
            }
        });
    }

    // What the pixel should hold after the pass, from its own globe point.
    int Expected(int x, int y, int before, SunDirection sun) const
    {
        const double u = screen.PixelToWorld(static_cast<float>(x), Axis::X) / kEarthRadiusKm;
        const double v = screen.PixelToWorld(static_cast<float>(y), Axis::Y) / kEarthRadiusKm;
        const double d = std::sqrt(std::max(0.0, 1 - u * u - v * v));
        const ViewMatrix& m = s.matrix;
        // The matrix turns globe axes into view axes; its transpose turns back.
        const double gx = (m.m11 * d + m.m21 * u + m.m31 * v) / 4096;
        const double gy = (m.m12 * d + m.m22 * u + m.m32 * v) / 4096;
        const double gz = (m.m13 * d + m.m23 * u + m.m33 * v) / 4096;
        const double altitudeSine = gx * sun.x + gy * sun.y + gz * sun.z;
        return altitudeSine < 0 ? LandAndWaterDarken()[static_cast<size_t>(before)] : before;
    }

    // Pixels that differ from the reference; a few may, where the pixel's
    // centre lies within rounding of a boundary.
    int Mismatches(SunDirection sun)
    {
        FillPage();
        const Screen::Surface before = screen.PagePixels(screen.ActivePage());
        DrawNightSide(screen, s.matrix, sun, LandAndWaterDarken());
        const Screen::Surface& after = screen.PagePixels(screen.ActivePage());
        int wrong = 0;
        for (int y = 0; y < Screen::kHeight; ++y)
            for (int x = 0; x < Screen::kWidth; ++x) {
                const size_t i = static_cast<size_t>(y * Screen::kWidth + x);
                wrong += after[i] != Expected(x, y, before[i], sun);
            }
        return wrong;
    }
};

TEST_F(NightSideTest, MatchesThePerPixelSunAltitude)
{
    struct Case {
        float lat, lon, magnification, twistDeg;
        double sunLat, sunLon;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0, 90},              // terminator straight down the middle
        {0, 0, 1, 0, 0, 0},               // all day
        {0, 0, 1, 0, 0, 180},             // all night
        {30, -90, 0.83f, 0, 23.44, 140},  // the first view in June
        {-45, 170, 1, 35, -23.44, -30},   // tilted and twisted
        {60, 10, 6, 0, 0, 95},            // window wholly on the globe, near the terminator
        {90, 0, 0.3f, 0, 10, 45},         // a small globe from above the pole
    };
    for (const Case& c : cases) {
        Look(c.lat, c.lon, c.magnification, c.twistDeg);
        EXPECT_LE(Mismatches(SunOver(c.sunLat, c.sunLon)), 20)
            << "view " << c.lat << "," << c.lon << " x" << c.magnification << " sun " << c.sunLat << "," << c.sunLon;
    }
}

TEST_F(NightSideTest, LeavesLinesAndTheDaySideAlone)
{
    Look(0, 0, 1);
    FillPage();
    const Screen::Surface before = screen.PagePixels(screen.ActivePage());
    DrawNightSide(screen, s.matrix, SunOver(0, 90), LandAndWaterDarken());
    const Screen::Surface& after = screen.PagePixels(screen.ActivePage());
    int darkened = 0;
    for (int y = 0; y < Screen::kHeight; ++y)
        for (int x = 0; x < Screen::kWidth; ++x) {
            const size_t i = static_cast<size_t>(y * Screen::kWidth + x);
            if (before[i] == kOther) {
                EXPECT_EQ(after[i], kOther);
            }
            // The Sun over 90E lights the right half of a globe seen from 0N 0E.
            if (x > Screen::kWidth / 2 + 2) {
                EXPECT_EQ(after[i], before[i]) << x << "," << y;
            }
            darkened += after[i] != before[i];
        }
    EXPECT_GT(darkened, 30000);
}

TEST(DarkerColour, StepsEveryChannelDownWithoutGoingBlack)
{
    const std::pair<int, int> cases[] = {
        {0, 0},    // black stays
        {1, 8},    // blue to dark blue
        {20, 32},  // brown (red, a third of green) to dark red
        {63, 7},   // white to light grey
        {62, 6},   // yellow to brown-yellow
        {56, 56},  // dark grey would go black: stays
        {8, 56},   // dark blue would go black: dark grey
    };
    for (const auto& [colour, darker] : cases) EXPECT_EQ(DarkerColour(colour), darker) << colour;
}

}  // namespace

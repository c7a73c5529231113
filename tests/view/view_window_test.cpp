// Magnification, the world window and the estimate of the visible region.

#include <cmath>

#include "tests/view/view_fixture.h"
#include "view/grid.h"

namespace view_test {
namespace {

using ViewWindow = ViewTest;

// SetMagnification takes the wanted value by reference and writes back what it accepted. The floor
// is 0.05 and the ceiling is the map's maxMagnification: 0.01 rises to 0.05, and 7 falls to 3
// under a limit of 3 but stays 7 under 30. The last two cases sit exactly on a bound and must come
// back unchanged.
TEST_F(ViewWindow, MagnificationIsClampedAndStoredBack)
{
    struct Case {
        float maxMag, asked, stored;
    };
    for (const Case c : {Case{3, 0.01f, 0.05f}, Case{3, 7, 3}, Case{30, 7, 7}, Case{3, 0.05f, 0.05f}, Case{3, 3, 3}}) {
        store.map.maxMagnification = c.maxMag;
        float mag = c.asked;
        SetMagnification(s, mag);
        EXPECT_FLOAT_EQ(mag, c.stored) << c.asked;
        EXPECT_FLOAT_EQ(s.view.invMagnification, 1 / c.stored);
        // The step shrinks as the magnification grows and uses the clamped value: asking for 0.01
        // gives 5 / 0.05 = 100, not 500.
        EXPECT_FLOAT_EQ(s.view.stepAngle, 5 / c.stored);
    }
}

TEST_F(ViewWindow, WindowFollowsMagnificationAndAspect)
{
    float mag = 2;
    SetMagnification(s, mag);
    // The globe's radius is 6378 units, so magnification 2 leaves 6378 / 2 = 3189 from the centre
    // to the top edge. The width follows from the fixed aspect ratio.
    EXPECT_FLOAT_EQ(s.view.halfHeight, 3189);
    EXPECT_FLOAT_EQ(s.view.halfWidth, 3189 * 1.3175676f);
    // Window edges on the outer pixels, y upwards.
    EXPECT_NEAR(screen.WorldToPixel(-s.view.halfWidth, Axis::X), 0, 0.01);
    EXPECT_NEAR(screen.WorldToPixel(s.view.halfWidth, Axis::X), 639, 0.01);
    EXPECT_NEAR(screen.WorldToPixel(s.view.halfHeight, Axis::Y), 0, 0.01);
    EXPECT_NEAR(screen.WorldToPixel(-s.view.halfHeight, Axis::Y), 349, 0.01);
}

TEST_F(ViewWindow, DepthThresholdsSwitchWhenTheCornersReachTheGlobe)
{
    // sqrt(1 + 1.3175676^2) = 1.654: below it the corners are off the globe.
    float mag = 1.65f;
    // The corners lie 1.654 * 6378 / 1.65 = 6394 units from the centre, just outside the radius,
    // so the fixed depths apply.
    SetMagnification(s, mag);
    EXPECT_EQ(s.view.limbDepth, 500);
    EXPECT_FLOAT_EQ(s.view.cullDepth, -500);
    EXPECT_EQ(s.view.labelSize, 9);

    mag = 1.66f;
    SetMagnification(s, mag);
    // At 1.66 the corner distance is about 6355, inside the globe, and the depth there is
    // sqrt(6378^2 - 6355^2), roughly 538. From here on cullDepth trails limbDepth by 500 instead
    // of being fixed.
    EXPECT_NEAR(s.view.limbDepth, 540, 3);
    EXPECT_FLOAT_EQ(s.view.cullDepth, s.view.limbDepth - 500.0f);
    EXPECT_EQ(s.view.labelSize, 12);

    mag = 3;  // deep inside the globe: the corners' depth approaches the radius
    SetMagnification(s, mag);
    EXPECT_GT(s.view.limbDepth, 5000);
}

TEST_F(ViewWindow, AutomaticGridSpacingOnlyWhenSwitchedOn)
{
    // A fixed 1 GiB answer keeps the spacing from depending on the memory of the machine that runs
    // the test.
    store.freeMemory = [] { return int64_t{1} << 30; };
    s.gridAuto = false;
    s.latSpacing = s.lonSpacing = 15;
    float mag = 0.8f;
    SetMagnification(s, mag);
    EXPECT_FLOAT_EQ(s.lonSpacing, 15);

    s.gridAuto = true;
    // The same magnification is set again, so the change from 15 to 40 can only come from
    // gridAuto.
    SetMagnification(s, mag);
    EXPECT_FLOAT_EQ(s.latSpacing, 40);
    EXPECT_FLOAT_EQ(s.lonSpacing, 40);
    mag = 2.5f;
    SetMagnification(s, mag);
    EXPECT_FLOAT_EQ(s.lonSpacing, 10);
}

TEST_F(ViewWindow, RescaleShowsTheNoteAndClamps)
{
    // The value is written straight into the view, past SetMagnification, so Rescale itself has to
    // bring it back to the floor.
    s.view.magnification = 0.001f;
    Rescale(s);
    EXPECT_FLOAT_EQ(s.view.magnification, 0.05f);
    EXPECT_EQ(TextAt(25, 1, 20), " ... just a moment  ");
}

TEST_F(ViewWindow, LowMagnificationLeavesEveryMeridianDrawable)
{
    Look(30, -90, 2);
    // These are marker values. At magnification 2 the estimate must leave the latitudes and
    // westFrom alone, while eastTo has to be overwritten.
    s.view.visLatMin = -12;  // must survive
    s.view.visLatMax = 34;
    s.view.westFrom = 7;
    s.view.eastTo = 5;
    EstimateVisibleRegion(s);
    EXPECT_FLOAT_EQ(s.view.eastFrom, 0);
    // The upper end is a little above 360 because the east range excludes its end: a test value of
    // exactly 360 must still pass.
    EXPECT_FLOAT_EQ(s.view.eastTo, 360.1f);
    EXPECT_FLOAT_EQ(s.view.visLonMin, -180);
    EXPECT_FLOAT_EQ(s.view.visLonMax, 180);
    EXPECT_FLOAT_EQ(s.view.visLatMin, -12);
    EXPECT_FLOAT_EQ(s.view.visLatMax, 34);
    EXPECT_FLOAT_EQ(s.view.westFrom, 7);
}

TEST_F(ViewWindow, HighMagnificationBoundsHoldTheCentreAndCorners)
{
    store.map.maxMagnification = 50;
    struct Case {
        float lat, lon, mag;
    };
    for (const Case c : {Case{30, -90, 5}, Case{-20, 140, 3}, Case{10, 179, 8}, Case{45, 0.5f, 10}}) {
        Look(c.lat, c.lon, c.mag);
        EstimateVisibleRegion(s);
        const ViewState& v = s.view;
        EXPECT_LT(v.visLatMin, c.lat);
        EXPECT_GT(v.visLatMax, c.lat);
        EXPECT_GT(v.visLatMax - v.visLatMin, 1);
        EXPECT_LT(v.visLatMax - v.visLatMin, 60);
        // The corners (and so the window) lie inside the estimated box.
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                // This is the depth of the globe's surface under a window corner; 40678884 is 6378
                // squared. At magnification 3 the half sizes are 2801 and 2126, giving about 5321.
                // The max keeps the root real if a corner misses the globe.
                const float depth =
                    std::sqrt(std::max(0.0f, 40678884 - v.halfWidth * v.halfWidth - v.halfHeight * v.halfHeight));
                const LatLon corner = GlobePointToLatLon(ToGlobe(
                    s.matrix, ViewPoint{static_cast<int16_t>(Nint(depth)), static_cast<int16_t>(Nint(sx * v.halfWidth)),
                                        static_cast<int16_t>(Nint(sy * v.halfHeight))}));
                // The slack of 0.01 degree is about one unit on the globe's surface and absorbs
                // the rounding to whole coordinates.
                EXPECT_GE(corner.lat, v.visLatMin - 0.01f);
                EXPECT_LE(corner.lat, v.visLatMax + 0.01f);
            }
        }
        EXPECT_LE(v.visLonMin, v.visLonMax);
    }
}

TEST_F(ViewWindow, PoleInTheWindowOpensAllLatitudesAndMeridians)
{
    store.map.maxMagnification = 50;
    // Magnification 5 shows about 11.5 degrees above and below the centre, so the pole, 2 degrees
    // away, is in the window. All meridians meet there, hence the full east range.
    Look(88, 20, 5);
    EstimateVisibleRegion(s);
    EXPECT_FLOAT_EQ(s.view.visLatMax, 90);
    EXPECT_FLOAT_EQ(s.view.eastFrom, 0);
    EXPECT_FLOAT_EQ(s.view.eastTo, 360.1f);
    Look(-88, 20, 5);
    EstimateVisibleRegion(s);
    EXPECT_FLOAT_EQ(s.view.visLatMin, -90);
}

TEST_F(ViewWindow, NinetyDegreeTwistAtHighMagnificationGivesFiniteBounds)
{
    store.map.maxMagnification = 50;
    for (float lat : {0.0f, 60.0f, 84.0f}) {
        // With a quarter turn the wider side of the window runs north to south. At 84 degrees it
        // reaches about 3.8 degrees further, so the pole stays just outside and the ordinary
        // bounds are exercised.
        Look(lat, 30, 20, 90);
        EstimateVisibleRegion(s);
        for (float b : {s.view.visLatMin, s.view.visLatMax, s.view.visLonMin, s.view.visLonMax, s.view.eastFrom,
                        s.view.eastTo, s.view.westFrom, s.view.westTo}) {
            EXPECT_TRUE(std::isfinite(b)) << lat;
        }
        EXPECT_LE(s.view.visLatMin, lat + 0.01f);
        EXPECT_GE(s.view.visLatMax, lat - 0.01f);
    }
}

// Every meridian inside the estimated longitudes passes the window test that
// the grid uses, also for a spacing that does not divide 180.
TEST_F(ViewWindow, VisibleMeridiansPassTheWindowTest)
{
    store.map.maxMagnification = 50;
    store.freeMemory = [] { return int64_t{1} << 30; };
    struct Case {
        float lat, lon, mag, spacing;
    };
    for (const Case c : {Case{10, -50, 4, 25}, Case{10, -95, 4, 40}, Case{0, 172, 5, 7}, Case{-30, -178, 5, 20},
                         Case{20, 2, 3, 40}, Case{40, 75, 3, 10}}) {
        Look(c.lat, c.lon, c.mag);
        EstimateVisibleRegion(s);
        // The spacing must be in place before the table is built from it, and is set after Look
        // because a change of magnification can replace it while gridAuto is on.
        s.lonSpacing = c.spacing;
        BuildMeridianTable(s);
        const ViewState& v = s.view;
        for (int i = 0; i <= s.grid.lastMeridian; ++i) {
            // The table holds 0 and the eastern meridians first, then the western ones from
            // -spacing outwards. With spacing 40 and five eastern entries, entry 4 is 160 and
            // entry 5 is -40.
            const float m = i < s.grid.eastMeridians ? i * c.spacing : -(i - s.grid.eastMeridians + 1) * c.spacing;
            const float t = MeridianTestValue(s, i, c.spacing);
            const bool drawn = (v.eastFrom <= t && t < v.eastTo) || (v.westFrom < t && t <= v.westTo);
            // A range wider than 180 degrees is the short way across the date line.
            const bool wraps = v.visLonMax - v.visLonMin > 180;
            // Half a degree at each edge is left undecided. For bounds -170..165 the width is 335,
            // so the window crosses the date line and 175 and -175 count as visible, but 0 does
            // not.
            const bool visible = wraps ? (m < v.visLonMin - 0.5f || m > v.visLonMax + 0.5f)
                                       : (m > v.visLonMin + 0.5f && m < v.visLonMax - 0.5f);
            // 180 and -180 are one line; the table holds it as both entries.
            if (visible && m != 180) {
                // The check runs one way: a visible meridian must be drawn, but a drawn one may
                // lie outside the window.
                EXPECT_TRUE(drawn) << "centre " << c.lat << "," << c.lon << " meridian " << m << " window "
                                   << v.visLonMin << ".." << v.visLonMax;
            }
        }
    }
}

}  // namespace
}  // namespace view_test

/*
 * Checks the fixed-point globe rotation and the splitting of a longitude range into east and west
 * windows. A latitude and longitude become a globe point, BuildViewMatrix turns the view angles
 * into a matrix scaled by 4096, and ToView gives depth and screen coordinates on a globe of radius
 * 6378. Results are whole numbers, so tests at general angles allow a few units of error, while
 * the axis-aligned cases are exact.
 */
#include "view/view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "geometry/fixed_math.h"

namespace {

TEST(ViewMatrix, ZeroAnglesGiveIdentityScaledBy4096)
{
    ViewState v;
    ViewMatrix m;
    m.m12 = 77;  // must be overwritten
    BuildViewMatrix(v, m);
    EXPECT_EQ(m.m11, 4096);
    EXPECT_EQ(m.m22, 4096);
    EXPECT_EQ(m.m33, 4096);
    for (int32_t off : {m.m12, m.m13, m.m21, m.m23, m.m31, m.m32}) EXPECT_EQ(off, 0);

    // With no rotation the globe axes map straight across: x is depth towards the viewer, y is
    // screenX and z is screenY.
    EXPECT_EQ(ToView(m, LatLonToGlobePoint(0, 0)), (ViewPoint{6378, 0, 0}));
    EXPECT_EQ(ToView(m, LatLonToGlobePoint(0, 90)), (ViewPoint{0, 6378, 0}));
    EXPECT_EQ(ToView(m, LatLonToGlobePoint(90, 0)), (ViewPoint{0, 0, 6378}));
}

TEST(ViewMatrix, SpinIsNormalisedAndStoredBack)
{
    ViewState v;
    ViewMatrix m;
    // One added turn would leave -7 at about -0.717, still negative; it takes two: -7 + 12.566371
    // = 5.566371.
    v.spinAngle = -7;
    BuildViewMatrix(v, m);
    EXPECT_NEAR(v.spinAngle, 5.566371f, 1e-5);
    // The float lies slightly above the true 2 pi, so the result may be a tiny positive remainder;
    // hence a range check.
    v.spinAngle = 6.2831855f;  // exactly one turn becomes 0
    BuildViewMatrix(v, m);
    EXPECT_GE(v.spinAngle, 0.0f);
    EXPECT_LT(v.spinAngle, 0.001f);
    EXPECT_EQ(m.cosSpin, 4096);
}

TEST(ViewMatrix, CentringAnglesPutThePlaceAtTheWindowCentre)
{
    // twist 0, spin -lon k, tilt -lat k shows (lat, lon) at the centre.
    struct Case {
        float lat, lon;
    };
    for (const Case c : {Case{30, -90}, Case{-45, 170}, Case{75, 10}, Case{0, 180}}) {
        ViewState v;
        ViewMatrix m;
        v.spinAngle = static_cast<float>(-c.lon * kDegToRad);
        v.tiltAngle = static_cast<float>(-c.lat * kDegToRad);
        BuildViewMatrix(v, m);
        const ViewPoint centre = ToView(m, LatLonToGlobePoint(c.lat, c.lon));
        EXPECT_NEAR(centre.depth, 6378, 3);
        EXPECT_NEAR(centre.screenX, 0, 3);
        EXPECT_NEAR(centre.screenY, 0, 3);
        // The reverse direction: the surface point nearest the viewer must map back to the
        // requested place.
        const LatLon back = GlobePointToLatLon(ToGlobe(m, ViewPoint{6378, 0, 0}));
        EXPECT_NEAR(back.lat, c.lat, 0.1);
        // Longitude 180 may come back as about -180, a difference near 360 that still names the
        // same meridian.
        const float dLon = std::fabs(back.lon - c.lon);
        EXPECT_TRUE(dLon < 0.1 || std::fabs(dLon - 360) < 0.1) << back.lon;
    }
}

TEST(ViewMatrix, PositiveTiltBringsTheSouthToTheCentreAndTwistTurnsTheScreen)
{
    ViewState v;
    ViewMatrix m;
    // Centring uses tilt = -latitude, so +30 degrees brings 30 south to the middle.
    v.tiltAngle = static_cast<float>(30 * kDegToRad);
    BuildViewMatrix(v, m);
    EXPECT_NEAR(ToView(m, LatLonToGlobePoint(-30, 0)).screenY, 0, 2);

    v = ViewState{};
    v.twistAngle = static_cast<float>(90 * kDegToRad);
    BuildViewMatrix(v, m);
    // The north pole goes from the top of the screen to one side.
    const ViewPoint pole = ToView(m, LatLonToGlobePoint(90, 0));
    // Only the distance from the centre is pinned, not which side the pole turns to.
    EXPECT_NEAR(std::abs(pole.screenX), 6378, 2);
    EXPECT_NEAR(pole.screenY, 0, 2);
}

TEST(ViewMatrix, SpunPathAgreesWithFullRotationAndToGlobeInvertsIt)
{
    ViewState v;
    ViewMatrix m;
    v.spinAngle = 2.1f;
    v.tiltAngle = -0.7f;
    v.twistAngle = 0.3f;
    BuildViewMatrix(v, m);
    for (float lat = -85; lat <= 85; lat += 17) {
        for (float lon = -180; lon < 180; lon += 23) {
            const GlobePoint p = LatLonToGlobePoint(lat, lon);
            const ViewPoint full = ToView(m, p);
            // Spinning first and applying the rest of the rotation afterwards rounds twice, so the
            // two paths may differ by a few units.
            const GlobePoint spun = SpinXY(m.cosSpin, m.sinSpin, p);
            const ViewPoint split = ToViewSpun(m, spun.x, spun.y, spun.z);
            EXPECT_NEAR(full.depth, split.depth, 6);
            EXPECT_NEAR(full.screenX, split.screenX, 6);
            EXPECT_NEAR(full.screenY, split.screenY, 6);
            const GlobePoint back = ToGlobe(m, full);
            EXPECT_NEAR(back.x, p.x, 8);
            EXPECT_NEAR(back.y, p.y, 8);
            EXPECT_NEAR(back.z, p.z, 8);
        }
    }
}

// In the truncation case, -4095 / 4096 must give 0; an arithmetic right shift would round down to
// -1.
TEST(ViewMatrix, SpinXYTurnsThePlaneOnly)
{
    // A quarter turn: (c, s) = (0, 4096).
    EXPECT_EQ(SpinXY(0, 4096, GlobePoint{6378, 0, 100}), (GlobePoint{0, 6378, 100}));
    // Truncation toward zero on the negative side.
    EXPECT_EQ(SpinXY(4095, 0, GlobePoint{-1, 1, 0}), (GlobePoint{0, 0, 0}));
}

TEST(MeridianWindows, TheThreeSignCases)
{
    struct Case {
        float lo, hi, centre;
        // Order is eastFrom, eastTo, a, b; a side the range does not touch is 0, 0.
        MeridianBounds want;
    };
    // In the straddling cases lo and hi come in either order, and the centre tells whether the
    // range meets at 0 or at 180.
    for (const Case c : {
             // Wholly east of Greenwich.
             Case{30, 60, 45, {30, 60, 0, 0}},
             // Wholly west: the larger bound becomes A.
             Case{-100, -60, -80, {0, 0, -60, -100}},
             // Across Greenwich, centre nearer 0 than 180.
             Case{-20, 15, 2, {0, 15, 0, -20}},
             Case{10, -20, -2, {0, 10, 0, -20}},
             // Across the date line, centre nearer 180.
             Case{-170, 175, 179, {175, 180, -170, -180}},
             Case{160, -175, -178, {160, 180, -175, -180}},
         }) {
        const MeridianBounds got = MeridianWindows(c.lo, c.hi, c.centre);
        EXPECT_FLOAT_EQ(got.eastFrom, c.want.eastFrom) << c.lo << " " << c.hi;
        EXPECT_FLOAT_EQ(got.eastTo, c.want.eastTo) << c.lo << " " << c.hi;
        EXPECT_FLOAT_EQ(got.a, c.want.a) << c.lo << " " << c.hi;
        EXPECT_FLOAT_EQ(got.b, c.want.b) << c.lo << " " << c.hi;
    }
}

}  // namespace

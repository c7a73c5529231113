/*
 * Checks the fixed-point globe geometry from its integer helpers up to whole rotations, with
 * matrix entries scaled so that 4096 stands for 1 and the globe's radius being 6378 units. The
 * matrix tests set angles in a ViewState, run BuildViewMatrix, and only then project points with
 * ToView or bring them back with ToGlobe. Exact comparisons are used where the integers come out
 * without loss, and tolerances of a few units where rounding builds up. No state passes from one
 * test to another.
 */
#include "view/view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "view/fixed_math.h"

namespace {

TEST(FixedMath, RoundingAndTruncation)
{
    struct Case {
        double v;
        int32_t nearest;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; adding a half and truncating
    // would fail on 2.5.
    for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4},
                         Case{0.5, 0}, Case{-0.49, 0}, Case{4095.6, 4096}}) {
        EXPECT_EQ(Nint(c.v), c.nearest) << c.v;
    }
    // Division truncates toward zero, never floors.
    EXPECT_EQ(Div4096(4095), 0);
    // An arithmetic right shift by 12 would give -1 here, so it cannot replace the division.
    EXPECT_EQ(Div4096(-4095), 0);
    EXPECT_EQ(Div4096(-4097), -1);
    EXPECT_EQ(Div4096(8192), 2);
    // 16-bit results keep the low bits.
    EXPECT_EQ(Low16(70000), 4464);
    EXPECT_EQ(Low16(-1), -1);
    EXPECT_EQ(Low16(32768), -32768);
    // Products of 16-bit points and 32-bit entries are formed in 32 bits.
    EXPECT_EQ(Mul32(-6378, 4096), -26124288);
    // Three products of 26124288 sum to 78372864, far beyond 16 bits; dividing by 4096 only after
    // the sum gives 19134.
    EXPECT_EQ(RotateRow(4096, 4096, 4096, 6378, 6378, 6378), 19134);
    EXPECT_EQ(Sgn(-0.0f), 0);
    EXPECT_EQ(Sgn(-3), -1);
    EXPECT_EQ(Scaled4096(std::cos(1.0f)), 2213);
}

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

    // With no rotation the view axes are the globe's own: x becomes depth, y becomes screenX and z
    // becomes screenY.
    EXPECT_EQ(ToView(m, LatLonToGlobePoint(0, 0)), (ViewPoint{6378, 0, 0}));
    EXPECT_EQ(ToView(m, LatLonToGlobePoint(0, 90)), (ViewPoint{0, 6378, 0}));
    EXPECT_EQ(ToView(m, LatLonToGlobePoint(90, 0)), (ViewPoint{0, 0, 6378}));
}

TEST(ViewMatrix, SpinIsNormalisedAndStoredBack)
{
    ViewState v;
    ViewMatrix m;
    // Two whole turns have to be added: -7 + 12.566371 = 5.566371. Adding a single turn would
    // leave the angle negative.
    v.spinAngle = -7;
    BuildViewMatrix(v, m);
    EXPECT_NEAR(v.spinAngle, 5.566371f, 1e-5);
    v.spinAngle = 6.2831855f;  // exactly one turn becomes 0
    BuildViewMatrix(v, m);
    // A range rather than equality, because the float nearest to one turn lies slightly above it
    // and may leave a tiny remainder.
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
        const LatLon back = GlobePointToLatLon(ToGlobe(m, ViewPoint{6378, 0, 0}));
        EXPECT_NEAR(back.lat, c.lat, 0.1);
        // Longitude 180 may come back as a value just above -180, which is the same meridian, so a
        // difference near 360 also passes.
        const float dLon = std::fabs(back.lon - c.lon);
        EXPECT_TRUE(dLon < 0.1 || std::fabs(dLon - 360) < 0.1) << back.lon;
    }
}

TEST(ViewMatrix, PositiveTiltBringsTheSouthToTheCentreAndTwistTurnsTheScreen)
{
    ViewState v;
    ViewMatrix m;
    v.tiltAngle = static_cast<float>(30 * kDegToRad);
    BuildViewMatrix(v, m);
    EXPECT_NEAR(ToView(m, LatLonToGlobePoint(-30, 0)).screenY, 0, 2);

    // Starts from fresh angles; the 30 degree tilt left over from above would shorten the pole's
    // distance from the centre on the screen.
    v = ViewState{};
    v.twistAngle = static_cast<float>(90 * kDegToRad);
    BuildViewMatrix(v, m);
    // The north pole goes from the top of the screen to one side.
    const ViewPoint pole = ToView(m, LatLonToGlobePoint(90, 0));
    // Only the distance is checked, so this test does not fix which side a positive twist turns
    // the pole to.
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
            // The split path spins in the equatorial plane first and then applies the rest,
            // rounding twice where ToView rounds once. An error of 1 in a matrix entry already
            // moves a coordinate of 6378 by about 1.6 units, hence the tolerances of 6 and 8.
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

// The z coordinate must pass through unchanged. In the second case -4095 / 4096 becomes 0, where
// flooring would give -1.
TEST(ViewMatrix, SpinXYTurnsThePlaneOnly)
{
    // A quarter turn: (c, s) = (0, 4096).
    EXPECT_EQ(SpinXY(0, 4096, GlobePoint{6378, 0, 100}), (GlobePoint{0, 6378, 100}));
    // Truncation toward zero on the negative side.
    EXPECT_EQ(SpinXY(4095, 0, GlobePoint{-1, 1, 0}), (GlobePoint{0, 0, 0}));
}

TEST(FullAngle, QuadrantsAxesAndNearZero)
{
    const float pi = 3.14159265f;
    struct Case {
        float a, b, angle;
    };
    // The first argument acts as the sine and the second as the cosine, so (1, -1) lies in the
    // second quadrant at 3 pi / 4. The undefined (0, 0) is pinned to pi / 2.
    for (const Case c : {Case{0, 0, pi / 2}, Case{1e-9f, -5, pi}, Case{0, 3, 0},
                         Case{2, 0, pi / 2}, Case{-2, 0, 3 * pi / 2}, Case{1, 1, pi / 4},
                         Case{1, -1, 3 * pi / 4}, Case{-1, -1, 5 * pi / 4},
                         Case{-1, 1, 7 * pi / 4}}) {
        const float got = FullAngle(c.a, c.b);
        EXPECT_NEAR(got, c.angle, 1e-6) << c.a << "," << c.b;
        EXPECT_GE(got, 0.0f);
        EXPECT_LT(got, 2 * pi);
    }
}

TEST(LatLonConversion, CardinalPointsAndRoundTrip)
{
    EXPECT_EQ(LatLonToGlobePoint(0, 0), (GlobePoint{6378, 0, 0}));
    EXPECT_EQ(LatLonToGlobePoint(0, 90), (GlobePoint{0, 6378, 0}));
    EXPECT_EQ(LatLonToGlobePoint(-90, 0), (GlobePoint{0, 0, -6378}));
    // Coordinates are rounded to nearest: 6378 * cos 30 is 5523.51, giving -5524, where truncation
    // would give -5523.
    EXPECT_EQ(LatLonToGlobePoint(30, -90), (GlobePoint{0, -5524, 3189}));
    EXPECT_EQ(LatLonToGlobePoint(0, 180), (GlobePoint{-6378, 0, 0}));

    struct Case {
        GlobePoint p;
        float lat, lon;
        int32_t altitude;
    };
    // Altitude is the distance from the globe's centre less 6378, so 6400 gives 22 and the centre
    // itself -6378. At the poles and the centre, where longitude is undefined, 90 is expected.
    for (const Case c : {Case{{0, -6378, 0}, 0, -90, 0}, Case{{0, 6378, 0}, 0, 90, 0},
                         Case{{-6378, 0, 0}, 0, 180, 0}, Case{{0, 0, 6378}, 90, 90, 0},
                         Case{{0, 0, -6400}, -90, 90, 22}, Case{{0, 0, 0}, 0, 90, -6378},
                         Case{{4000, 0, 0}, 0, 0, -2378}}) {
        const LatLon got = GlobePointToLatLon(c.p);
        EXPECT_NEAR(got.lat, c.lat, 1e-4) << c.p.x << " " << c.p.y << " " << c.p.z;
        EXPECT_NEAR(got.lon, c.lon, 1e-4) << c.p.x << " " << c.p.y << " " << c.p.z;
        EXPECT_EQ(got.altitude, c.altitude);
    }

    for (float lat = -80; lat <= 80; lat += 20) {
        // The last step lands exactly on 180, the closed end of the longitude range. At latitude
        // 80 the circle's radius is only about 1108 units, so rounding x and y by half a unit each
        // can shift longitude by nearly 0.04 degrees.
        for (float lon = -170; lon <= 180; lon += 35) {
            const LatLon back = GlobePointToLatLon(LatLonToGlobePoint(lat, lon));
            EXPECT_NEAR(back.lat, lat, 0.02);
            EXPECT_NEAR(back.lon, lon, 0.05);
            EXPECT_GT(back.lon, -180.0f);
            EXPECT_LE(back.lon, 180.0f);
            EXPECT_LE(std::abs(back.altitude), 1);  // rounded coordinates
        }
    }
}

TEST(MeridianWindows, TheThreeSignCases)
{
    struct Case {
        float lo, hi, centre;
        MeridianBounds want;
    };
    // The east window runs up from eastFrom to eastTo and the west one down from a to b; an unused
    // window is 0, 0. The bounds may come in either order, so the centre decides which way round
    // the span goes: -170 and 175 with centre 179 give 175 to 180 and -170 to -180, not the wide
    // span through Greenwich.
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

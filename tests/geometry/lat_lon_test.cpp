/*
 * Checks the conversions between latitude and longitude in degrees and integer points on a globe
 * of radius 6378, together with the angle and longitude helpers. Fixed points pin down axes, signs
 * and rounding, and a sweep over the globe then converts there and back within tolerances that
 * allow for whole-number coordinates.
 */
#include "geometry/lat_lon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

TEST(FullAngle, QuadrantsAxesAndNearZero)
{
    const float pi = 3.14159265f;
    struct Case {
        float a, b, angle;
    };
    // The angle runs from the second argument's positive axis towards the first's: (0, 3) gives 0
    // and (2, 0) gives pi/2. Negative first arguments land in the upper half turn, so (-2, 0)
    // gives 3 * pi/2, not -pi/2. (0, 0) has no direction and is fixed at pi/2.
    for (const Case c :
         {Case{0, 0, pi / 2}, Case{1e-9f, -5, pi}, Case{0, 3, 0}, Case{2, 0, pi / 2}, Case{-2, 0, 3 * pi / 2},
          Case{1, 1, pi / 4}, Case{1, -1, 3 * pi / 4}, Case{-1, -1, 5 * pi / 4}, Case{-1, 1, 7 * pi / 4}}) {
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
    // 6378 * sin 30 is 3189, and 6378 * cos 30 is about 5523.5, rounded to 5524.
    EXPECT_EQ(LatLonToGlobePoint(30, -90), (GlobePoint{0, -5524, 3189}));
    EXPECT_EQ(LatLonToGlobePoint(0, 180), (GlobePoint{-6378, 0, 0}));

    struct Case {
        GlobePoint p;
        float lat, lon;
        int32_t altitude;
    };
    // Altitude is the distance from the centre less 6378: 6400 gives 22, 4000 gives -2378. On the
    // polar axis, where longitude is undefined, 90 is expected.
    for (const Case c : {Case{{0, -6378, 0}, 0, -90, 0}, Case{{0, 6378, 0}, 0, 90, 0}, Case{{-6378, 0, 0}, 0, 180, 0},
                         Case{{0, 0, 6378}, 90, 90, 0}, Case{{0, 0, -6400}, -90, 90, 22}, Case{{0, 0, 0}, 0, 90, -6378},
                         Case{{4000, 0, 0}, 0, 0, -2378}}) {
        const LatLon got = GlobePointToLatLon(c.p);
        EXPECT_NEAR(got.lat, c.lat, 1e-4) << c.p.x << " " << c.p.y << " " << c.p.z;
        EXPECT_NEAR(got.lon, c.lon, 1e-4) << c.p.x << " " << c.p.y << " " << c.p.z;
        EXPECT_EQ(got.altitude, c.altitude);
    }

    // The poles are left out because longitude cannot be recovered there. At latitude 80 the
    // parallel's radius is only about 1108, so rounding by half a unit already moves the longitude
    // by about 0.026 degrees, hence its wider tolerance.
    for (float lat = -80; lat <= 80; lat += 20) {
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

TEST(NormalizeLongitude, BringsLongitudesIntoHalfOpenRange)
{
    // The two ends swap: 180 gives -180 and -180 gives 180. 540 needs two turns taken off to reach
    // -180.
    const std::pair<float, float> cases[] = {
        {0, 0},      {179.5f, 179.5f}, {-179.5f, -179.5f}, {180, -180}, {-180, 180},       {190, -170},
        {-190, 170}, {540, -180},      {360, 0},           {-359, 1},   {-180.5f, 179.5f},
    };
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(NormalizeLongitude(in), out) << in;
}

}  // namespace

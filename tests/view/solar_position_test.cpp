// The Sun's position against published values: the subsolar latitude at
// the equinoxes and solstices of 2024 and 2025, whose times (to the minute,
// UTC) are those of the U.S. Naval Observatory's table of the Earth's
// seasons, where it equals 0 or the obliquity of the ecliptic, 23.44
// degrees; and the subsolar longitude at noon UTC on the days of the four
// extremes of the equation of time (-14.2, +3.7, -6.5 and +16.4 minutes in
// the almanacs), which is a quarter of a degree west for every minute the
// apparent Sun is ahead of the mean one.

#include "view/solar_position.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/utc_option.h"

namespace {

struct Reference {
    const char* utc;
    double latDeg;
    double lonDeg;  // NAN: not a reference value
    double latToleranceDeg;
};

constexpr double kObliquity = 23.44;
constexpr double kLatTolerance = 0.1;
constexpr double kLonTolerance = 0.25;

const Reference kReferences[] = {
    {"2024-03-20T03:06:00Z", 0, NAN, kLatTolerance},
    {"2024-06-20T20:51:00Z", kObliquity, NAN, kLatTolerance},
    {"2024-09-22T12:44:00Z", 0, NAN, kLatTolerance},
    {"2024-12-21T09:20:00Z", -kObliquity, NAN, kLatTolerance},
    {"2025-03-20T09:01:00Z", 0, NAN, kLatTolerance},
    {"2025-06-21T02:42:00Z", kObliquity, NAN, kLatTolerance},
    {"2025-09-22T18:19:00Z", 0, NAN, kLatTolerance},
    {"2025-12-21T15:03:00Z", -kObliquity, NAN, kLatTolerance},
    // Equation of time: longitude -0.25 degrees per minute at noon UTC.
    {"2025-02-11T12:00:00Z", NAN, 14.2 * 0.25, 0},
    {"2025-05-14T12:00:00Z", NAN, -3.7 * 0.25, 0},
    {"2025-07-26T12:00:00Z", NAN, 6.5 * 0.25, 0},
    {"2025-11-03T12:00:00Z", NAN, -16.4 * 0.25, 0},
    // Twelve hours before the first: the longitude wraps past 180.
    {"2025-02-11T00:00:00Z", NAN, 14.2 * 0.25 - 180, 0},
};

double LongitudeDifference(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(SolarPosition, MatchesPublishedSeasonsAndEquationOfTime)
{
    for (const Reference& r : kReferences) {
        const auto utc = ParseUtcText(r.utc);
        ASSERT_TRUE(utc) << r.utc;
        const SubsolarPoint p = SubsolarPointAt(*utc);
        if (!std::isnan(r.latDeg)) {
            EXPECT_NEAR(p.latDeg, r.latDeg, r.latToleranceDeg) << r.utc;
        }
        if (!std::isnan(r.lonDeg)) {
            EXPECT_NEAR(LongitudeDifference(p.lonDeg, r.lonDeg), 0, kLonTolerance) << r.utc;
        }
        EXPECT_GE(p.lonDeg, -180) << r.utc;
        EXPECT_LT(p.lonDeg, 180) << r.utc;
    }
}

// The direction is the unit vector of the subsolar point in the globe's
// axes (x to 0N 0E, y to 0N 90E, z north).
TEST(SolarPosition, DirectionFollowsTheGlobesAxes)
{
    struct Case {
        const char* utc;
        double x, y, z;
    };
    const Case cases[] = {
        {"2025-03-20T12:07:00Z", 1, 0, 0},          // over the Gulf of Guinea
        {"2025-03-20T18:07:00Z", 0, -1, 0},         // over the Pacific off Ecuador
        {"2025-06-21T06:00:00Z", 0, 0.917, 0.398},  // over India, the Tropic of Cancer
    };
    for (const Case& c : cases) {
        const SunDirection sun = SunDirectionAt(*ParseUtcText(c.utc));
        EXPECT_NEAR(sun.x, c.x, 0.01) << c.utc;
        EXPECT_NEAR(sun.y, c.y, 0.01) << c.utc;
        EXPECT_NEAR(sun.z, c.z, 0.01) << c.utc;
    }
}

}  // namespace

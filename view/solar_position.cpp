// The low-precision formulas for the Sun of the Astronomical Almanac
// (U.S. Naval Observatory and H.M. Nautical Almanac Office, section C,
// "Low precision formulas for the Sun"): mean longitude and mean anomaly
// grow linearly from J2000.0, the ecliptic longitude adds the two largest
// terms of the equation of centre, and right ascension and declination
// follow from the obliquity. The equation of time is the mean longitude
// less the right ascension; the subsolar meridian is where the apparent
// solar time is noon.

#include "view/solar_position.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr UtcSeconds kJ2000 = 946728000;  // 2000-01-01T12:00:00Z
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Into [-180, 180).
double WrapDegrees(double deg) { return deg - 360 * std::floor((deg + 180) / 360); }

}  // namespace

SubsolarPoint SubsolarPointAt(UtcSeconds utc)
{
    const double n = static_cast<double>(utc - kJ2000) / kSecondsPerDay;  // days from J2000.0
    const double meanLongitude = 280.460 + 0.9856474 * n;
    const double meanAnomaly = (357.528 + 0.9856003 * n) * kRadiansPerDegree;
    const double eclipticLongitude =
        (meanLongitude + 1.915 * std::sin(meanAnomaly) + 0.020 * std::sin(2 * meanAnomaly)) * kRadiansPerDegree;
    const double obliquity = (23.439 - 0.0000004 * n) * kRadiansPerDegree;

    const double rightAscension =
        std::atan2(std::cos(obliquity) * std::sin(eclipticLongitude), std::cos(eclipticLongitude));
    const double declination = std::asin(std::sin(obliquity) * std::sin(eclipticLongitude));
    const double equationOfTimeDeg = WrapDegrees(meanLongitude - rightAscension / kRadiansPerDegree);

    // Degrees the Earth has turned since the last mean midnight at Greenwich.
    const double secondsOfDay = static_cast<double>(utc - kSecondsPerDay * std::floor(utc / kSecondsPerDay));
    const double turnedDeg = secondsOfDay / kSecondsPerDay * 360;
    return {declination / kRadiansPerDegree, WrapDegrees(180 - turnedDeg - equationOfTimeDeg)};
}

SunDirection SunDirectionAt(UtcSeconds utc)
{
    const SubsolarPoint p = SubsolarPointAt(utc);
    const double lat = p.latDeg * kRadiansPerDegree, lon = p.lonDeg * kRadiansPerDegree;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

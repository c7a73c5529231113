#pragma once
// Latitude and longitude in degrees, and the globe points they stand for.

#include <cmath>
#include <cstdint>

#include "geometry/globe_point.h"

struct LatLon {
    float lat = 0;
    float lon = 0;
    int32_t altitude = 0;
};

GlobePoint LatLonToGlobePoint(float latDeg, float lonDeg);
LatLon GlobePointToLatLon(GlobePoint p);
// a - 360 q, q the integer part of (a + 180 sign(a)) divided by 360 and
// truncated toward zero: 180 becomes -180, -180 becomes 180, values strictly
// between stay as they are. Inline: the settings reader's fuzz target
// builds that reader alone.
inline float NormalizeLongitude(float a)
{
    const double sign = a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0);
    const double integerPart = std::trunc(static_cast<double>(a) + 180.0 * sign);
    const double q = std::trunc(integerPart / 360.0);
    return static_cast<float>(a - 360.0 * q);
}
float FullAngle(float a, float b);

#include "geometry/lat_lon.h"

#include <cmath>

#include "geometry/fixed_math.h"

GlobePoint LatLonToGlobePoint(float latDeg, float lonDeg)
{
    const float r = static_cast<float>(std::cos(latDeg * kDegToRad) * kEarthRadiusKm);
    const float lonRad = static_cast<float>(lonDeg * kDegToRad);
    return {static_cast<int16_t>(Nint(std::cos(lonRad) * r)), static_cast<int16_t>(Nint(std::sin(lonRad) * r)),
            static_cast<int16_t>(Nint(std::sin(latDeg * kDegToRad) * kEarthRadiusKm))};
}

float FullAngle(float a, float b)
{
    if (std::fabs(a) < 1e-8f) return static_cast<float>((1 - Sgn(b)) * kHalfPi);
    const double v = (2 - Sgn(a)) * kHalfPi;
    if (std::fabs(b) < 1e-8f) return static_cast<float>(v);
    const float slope = std::fabs(std::atan(a / b));
    return static_cast<float>(v + Sgn(a) * Sgn(b) * (slope - kHalfPi));
}

LatLon GlobePointToLatLon(GlobePoint p)
{
    // Squares in 64 bits: a point far off the sphere must not wrap around.
    const int64_t x = p.x, y = p.y, z = p.z;
    const int64_t planeSquared = x * x + y * y;
    LatLon out;
    out.altitude = Nint(std::sqrt(static_cast<float>(planeSquared + z * z)) - kEarthRadiusKm);

    out.lon = static_cast<float>(FullAngle(static_cast<float>(y), static_cast<float>(x)) / kDegToRad);
    if (y < 0) out.lon -= 360;

    // On the polar axis z / 0 would give +-90 through infinity; the centre of
    // the sphere has no direction at all and is taken as the equator.
    const float plane = std::sqrt(static_cast<float>(planeSquared));
    if (planeSquared == 0) {
        out.lat = z > 0 ? 90.0f : (z < 0 ? -90.0f : 0.0f);
    } else {
        out.lat = static_cast<float>(std::atan(static_cast<float>(z) / plane) / kDegToRad);
    }
    return out;
}

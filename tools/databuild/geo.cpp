#include "tools/databuild/geo.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kRad = kPi / 180.0;
}

Vec3 ToVec3(GeoLatLon p)
{
    double phi = p.lat * kRad, lam = p.lon * kRad;
    return {kEarthRadius * std::cos(phi) * std::cos(lam), kEarthRadius * std::cos(phi) * std::sin(lam),
            kEarthRadius * std::sin(phi)};
}

GeoLatLon ToLatLon(Vec3 v)
{
    double h = std::hypot(v.x, v.y);
    return {std::atan2(v.z, h) / kRad, std::atan2(v.y, v.x) / kRad};
}

GlobePoint ToGlobePoint(GeoLatLon p)
{
    Vec3 v = ToVec3(p);
    return {static_cast<int16_t>(std::lround(v.x)), static_cast<int16_t>(std::lround(v.y)),
            static_cast<int16_t>(std::lround(v.z))};
}

GeoLatLon GlobePointLatLon(GlobePoint p) { return ToLatLon({double(p.x), double(p.y), double(p.z)}); }

double ArcKm(GeoLatLon a, GeoLatLon b)
{
    double p1 = a.lat * kRad, p2 = b.lat * kRad, dl = (b.lon - a.lon) * kRad;
    double s = std::sin((p2 - p1) / 2), t = std::sin(dl / 2);
    double h = s * s + std::cos(p1) * std::cos(p2) * t * t;
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

// Sum over the edges of (lon2 - lon1)(2 + sin lat1 + sin lat2) R^2 / 2, the
// usual spherical approximation; longitude steps are taken the short way
// round so that rings crossing the 180 degree meridian come out right.
double RingAreaKm2(const std::vector<GeoLatLon>& ring) { return std::fabs(SignedRingAreaKm2(ring)); }

double SignedRingAreaKm2(const std::vector<GeoLatLon>& ring)
{
    if (ring.size() < 3) return 0;
    double sum = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const GeoLatLon& a = ring[i];
        const GeoLatLon& b = ring[(i + 1) % ring.size()];
        double dl = b.lon - a.lon;
        if (dl > 180) dl -= 360;
        if (dl < -180) dl += 360;
        sum += dl * kRad * (2 + std::sin(a.lat * kRad) + std::sin(b.lat * kRad));
    }
    // The sum is the area between the ring and the south pole, positive
    // for a clockwise ring; past half the sphere it measures the outside.
    const double sphere = 4 * kPi * kEarthRadius * kEarthRadius;
    double area = sum * kEarthRadius * kEarthRadius / 2;
    area = std::fmod(area, sphere);
    if (area > sphere / 2) area -= sphere;
    if (area < -sphere / 2) area += sphere;
    return area;
}

double NormalizeLon(double lon)
{
    while (lon > 180) lon -= 360;
    while (lon <= -180) lon += 360;
    return lon;
}

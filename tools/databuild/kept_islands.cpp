#include "tools/databuild/kept_islands.h"

#include <algorithm>
#include <cmath>

namespace {

double LonFrom(double lon, double origin) { return std::fmod(lon - origin + 540.0, 360.0) - 180.0; }

// Even-odd test in longitude and latitude, longitudes taken relative to
// the place so that a ring across the date line is whole.
bool RingHolds(const std::vector<LatLon>& ring, LatLon p)
{
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const double xi = LonFrom(ring[i].lon, p.lon), xj = LonFrom(ring[j].lon, p.lon);
        const double yi = ring[i].lat, yj = ring[j].lat;
        if ((yi > p.lat) != (yj > p.lat) && 0 < xi + (p.lat - yi) * (xj - xi) / (yj - yi)) inside = !inside;
    }
    return inside;
}

// The rings of the coarser shorelines are only a few corners, and an
// atoll's town may lie just off its ring: a place that close counts too.
constexpr double kNearKm = 3;

bool NearRing(const std::vector<LatLon>& ring, LatLon p)
{
    for (const LatLon& q : ring)
        if (ArcKm(p, q) <= kNearKm) return true;
    return false;
}

bool HoldsAny(const Polyline& ring, const std::vector<LatLon>& places)
{
    const double margin = kNearKm / 111.0;
    double south = 90, north = -90;
    for (const LatLon& q : ring.points) south = std::min(south, q.lat), north = std::max(north, q.lat);
    for (const LatLon& p : places)
        if (p.lat >= south - margin && p.lat <= north + margin &&
            (RingHolds(ring.points, p) || NearRing(ring.points, p)))
            return true;
    return false;
}

}  // namespace

std::vector<Polyline> KeepIslandsWithPlaces(std::vector<Polyline> rings, const std::vector<LatLon>& places,
                                            double minAreaKm2)
{
    std::vector<Polyline> kept;
    for (Polyline& ring : rings) {
        const bool small = IsClosed(ring) && RingAreaKm2(ring.points) < minAreaKm2;
        const bool land = ring.level == 1 || ring.level == 3;
        if (!small || (land && HoldsAny(ring, places))) kept.push_back(std::move(ring));
    }
    return kept;
}

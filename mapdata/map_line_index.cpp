#include <algorithm>
#include <cmath>
#include <numbers>

#include "mapdata/map_data.h"

namespace {

constexpr double kBandWidth = 2 * std::numbers::pi / kCoastBands;
// Widens each step's longitudes, so that a longitude computed on a band's
// edge finds the step on either side of it.
constexpr double kEdgeMargin = 1e-9;
// A step whose ends lie this close to opposite longitudes passes (nearly)
// over the pole, where its longitudes are no guide: it goes into every band.
constexpr double kOppositeMargin = 1e-6;

int32_t SegmentReach(const GlobePoint* points, size_t count)
{
    const GlobePoint first = points[0];
    double farthest = 0;
    for (size_t i = 1; i < count; ++i) {
        const double dx = points[i].x - first.x, dy = points[i].y - first.y, dz = points[i].z - first.z;
        farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
    }
    return static_cast<int32_t>(std::ceil(std::sqrt(farthest)));
}

// The bands a step's longitudes sweep over, seen from the axis through the
// poles: the ray of the meridian at a longitude meets the step's shadow on
// the equator's plane only within them.
void AddStep(std::vector<std::vector<CoastStep>>& bands, GlobePoint a, GlobePoint b)
{
    const CoastStep step{a, b};
    const bool onAxis = (a.x == 0 && a.y == 0) || (b.x == 0 && b.y == 0);
    const double from = std::atan2(static_cast<double>(a.y), static_cast<double>(a.x));
    const double sweep =
        std::remainder(std::atan2(static_cast<double>(b.y), static_cast<double>(b.x)) - from, 2 * std::numbers::pi);
    if (onAxis || std::abs(sweep) > std::numbers::pi - kOppositeMargin) {
        for (auto& band : bands) band.push_back(step);
        return;
    }
    const double low = std::min(from, from + sweep) - kEdgeMargin;
    const double high = std::max(from, from + sweep) + kEdgeMargin;
    const auto first = static_cast<int>(std::floor((low + std::numbers::pi) / kBandWidth));
    const auto last = static_cast<int>(std::floor((high + std::numbers::pi) / kBandWidth));
    for (int k = first; k <= last; ++k)
        bands[static_cast<size_t>((k % kCoastBands + kCoastBands) % kCoastBands)].push_back(step);
}

}  // namespace

int CoastBandOf(double longitude)
{
    const auto k = static_cast<int>(std::floor((longitude + std::numbers::pi) / kBandWidth));
    return (k % kCoastBands + kCoastBands) % kCoastBands;
}

void IndexMapLines(MapData& map)
{
    MapLineIndex& index = map.index;
    index.segmentReachKm = 0;
    index.coastBands.assign(kCoastBands, {});
    for (int c = 0; c < kLineClassCount; ++c) {
        const auto lineClass = static_cast<LineClass>(c);
        const PolylineSet& set = map.Class(lineClass);
        const bool coast =
            lineClass == LineClass::CoastA || lineClass == LineClass::CoastB || lineClass == LineClass::CoastC;
        ForEachSegment(set, [&](std::span<const GlobePoint> segment) {
            index.segmentReachKm = std::max(index.segmentReachKm, SegmentReach(segment.data(), segment.size()));
            if (coast)
                for (size_t i = 1; i < segment.size(); ++i) AddStep(index.coastBands, segment[i - 1], segment[i]);
        });
    }
}

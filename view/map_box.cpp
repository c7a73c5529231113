#include "view/map_box.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/fixed_math.h"
#include "view/view_geometry.h"

namespace {

constexpr int kLonBins = 360;
constexpr std::array<LineClass, 3> kDetailClasses = {LineClass::Country, LineClass::State, LineClass::River};
// The share of the picture's height or width the box fills.
constexpr double kFilled = 0.9;
// Points along each edge of the box that must lie in the picture.
constexpr int kEdgeSteps = 32;

int LonBin(float lon) { return static_cast<int>(std::floor(lon + 180)) % kLonBins; }

// Degrees east from `from` to `to`, 0 up to 360.
float EastOf(float from, float to)
{
    const float d = std::fmod(to - from, 360.0f);
    return d < 0 ? d + 360 : d;
}

// Degrees of longitude the box spans.
float Width(const MapBox& box) { return box.lonEast - box.lonWest == 360 ? 360 : EastOf(box.lonWest, box.lonEast); }

struct Gap {
    int start = 0;  // the first unused degree
    int length = 0;
};

// The widest run of unused degrees, round the circle.
Gap WidestGap(const std::array<bool, kLonBins>& used)
{
    const auto at = [&](int bin) { return used[static_cast<size_t>((bin + kLonBins) % kLonBins)]; };
    Gap widest;
    for (int start = 0; start < kLonBins; ++start) {
        if (at(start) || !at(start - 1)) continue;
        Gap gap{start, 0};
        while (gap.length < kLonBins && !at(start + gap.length)) ++gap.length;
        if (gap.length > widest.length) widest = gap;
    }
    return widest;
}

}  // namespace

MapBox FindMapBox(const MapData& map)
{
    if (map.detailBox) {
        const MapDetailBox& d = *map.detailBox;
        return {false, d.latMin, d.latMax, d.lonWest, d.lonEast};
    }
    // A map of one region only: where its borders and rivers are, or its
    // coasts when it has none.
    const bool hasDetail = std::any_of(kDetailClasses.begin(), kDetailClasses.end(),
                                       [&](LineClass c) { return !map.Class(c).points.empty(); });
    MapBox box;
    std::array<bool, kLonBins> used{};
    for (int c = 0; c < kLineClassCount; ++c) {
        if (hasDetail && std::find(kDetailClasses.begin(), kDetailClasses.end(), LineClass(c)) == kDetailClasses.end())
            continue;
        for (const GlobePoint& p : map.classes[static_cast<size_t>(c)].points) {
            const LatLon ll = GlobePointToLatLon(p);
            box.latMin = box.empty ? ll.lat : std::min(box.latMin, ll.lat);
            box.latMax = box.empty ? ll.lat : std::max(box.latMax, ll.lat);
            box.empty = false;
            used[static_cast<size_t>(LonBin(ll.lon))] = true;
        }
    }
    if (box.empty) return box;
    const auto [gapStart, gapLength] = WidestGap(used);
    if (gapLength == 0) {
        box.lonWest = -180;
        box.lonEast = 180;
    } else {
        box.lonEast = NormalizeLongitude(static_cast<float>(gapStart - 180));
        box.lonWest = NormalizeLongitude(static_cast<float>(gapStart + gapLength - 180));
    }
    return box;
}

bool BoxHolds(const MapBox& box, float lat, float lon)
{
    if (box.empty || lat < box.latMin || lat > box.latMax) return false;
    return EastOf(box.lonWest, lon) <= Width(box);
}

BoxView ViewShowingBox(const MapBox& box, float aspect)
{
    const float width = Width(box);
    BoxView view;
    view.lat = (box.latMin + box.latMax) / 2;
    view.lon = NormalizeLongitude(box.lonWest + width / 2);
    // The orthographic picture of the box's edges about its middle, in
    // globe radii; a point beyond the horizon asks for the whole globe.
    const double lat0 = view.lat * kDegToRad, sin0 = std::sin(lat0), cos0 = std::cos(lat0);
    double reach = 0;
    bool beyond = false;
    for (int i = 0; i <= kEdgeSteps; ++i) {
        const double f = static_cast<double>(i) / kEdgeSteps;
        const std::array<std::array<double, 2>, 4> edge = {{
            {box.latMin, -width / 2 + f * width},
            {box.latMax, -width / 2 + f * width},
            {box.latMin + f * (box.latMax - box.latMin), -width / 2.0},
            {box.latMin + f * (box.latMax - box.latMin), width / 2.0},
        }};
        for (const auto& [lat, dlon] : edge) {
            const double phi = lat * kDegToRad, d = dlon * kDegToRad;
            const double depth = sin0 * std::sin(phi) + cos0 * std::cos(phi) * std::cos(d);
            const double x = std::cos(phi) * std::sin(d);
            const double y = cos0 * std::sin(phi) - sin0 * std::cos(phi) * std::cos(d);
            beyond = beyond || depth < 0;
            reach = std::max({reach, std::abs(y), std::abs(x) / aspect});
        }
    }
    view.magnification = static_cast<float>(kFilled / (beyond ? 1.0 : std::max(reach, 1e-3)));
    return view;
}

#include "view/map_box.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "view/fixed_math.h"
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

}  // namespace

MapBox FindMapBox(const MapData& map)
{
    MapBox box;
    std::array<bool, kLonBins> used{};
    // A regional map carries coarse coasts round the whole globe, its
    // borders and rivers only where it has its detail.
    bool detailOnly = false;
    for (const LineClass c : kDetailClasses) detailOnly = detailOnly || !map.Class(c).points.empty();
    for (int c = 0; c < kLineClassCount; ++c) {
        const bool detail = std::find(kDetailClasses.begin(), kDetailClasses.end(), LineClass(c)) != kDetailClasses.end();
        if (detailOnly && !detail) continue;
        for (const GlobePoint& p : map.classes[static_cast<size_t>(c)].points) {
            const LatLon ll = GlobePointToLatLon(p);
            box.latMin = box.empty ? ll.lat : std::min(box.latMin, ll.lat);
            box.latMax = box.empty ? ll.lat : std::max(box.latMax, ll.lat);
            box.empty = false;
            used[static_cast<size_t>(LonBin(ll.lon))] = true;
        }
    }
    if (box.empty) return box;
    // The widest run of unused degrees, around the circle; the box is the rest.
    int gapStart = 0, gapLength = 0;
    for (int start = 0; start < kLonBins; ++start) {
        if (used[static_cast<size_t>(start)] || !used[static_cast<size_t>((start + kLonBins - 1) % kLonBins)]) continue;
        int length = 0;
        while (length < kLonBins && !used[static_cast<size_t>((start + length) % kLonBins)]) ++length;
        if (length > gapLength) {
            gapStart = start;
            gapLength = length;
        }
    }
    box.lonEast = NormalizeLongitude(static_cast<float>(gapStart - 180));
    box.lonWest = NormalizeLongitude(static_cast<float>(gapStart + gapLength - 180));
    if (gapLength == 0) {
        box.lonWest = -180;
        box.lonEast = 180;
    }
    return box;
}

bool BoxHolds(const MapBox& box, float lat, float lon)
{
    if (box.empty || lat < box.latMin || lat > box.latMax) return false;
    const float width = box.lonEast - box.lonWest == 360 ? 360 : EastOf(box.lonWest, box.lonEast);
    return EastOf(box.lonWest, lon) <= width;
}

BoxView ViewShowingBox(const MapBox& box, float aspect)
{
    const float width = box.lonEast - box.lonWest == 360 ? 360 : EastOf(box.lonWest, box.lonEast);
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

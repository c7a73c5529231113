// The mark steps of the detailed drawing: mountain symbols and city
// markers, drawn over the land and water colours. (The colours themselves
// come from the coast lines, view/coast_fill.h; the built-in sea points and
// the water grid seed nothing any more.)

#include "view/mark_overlay.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "geometry/fixed_math.h"
#include "screen/attributes.h"
#include "screen/display.h"
#include "view/globe_scene.h"
#include "view/view_geometry.h"

namespace {

struct MountainSymbol {
    float radius;  // R: the outer circle
    float rayA;    // A, B: where the four strokes start
    float rayB;
};
// Indexed by symbol size: large, small.
constexpr std::array<MountainSymbol, 2> kMountainSymbols = {{
    {10, 8, 6},
    {5, 4, 3},
}};

inline constexpr int kMarkAttr = kBackgroundAttr;
inline constexpr int kSummitAttr = kRedAttr;
inline constexpr float kInnerRadius = 2.5f;
inline constexpr float kStrokeMagnification = 10;
inline constexpr float kPeakDetailMagnification = 15;

void DrawRoundMountain(GlobeScene& s, float x, float y, uint8_t kind)
{
    Screen& screen = s.screen;
    const MountainSymbol& symbol = kMountainSymbols[(kind & 3) != 0 ? 1 : 0];
    if (screen.ReadPixel(x, y) == kWaterAttr) {
        // A mark standing in water is an island too small for the coast lines.
        screen.DrawCircle(x, y, symbol.radius, kCoastAttr);
        screen.FloodFill(x, y, kLandAttr, kCoastAttr);
    } else {
        screen.DrawCircle(x, y, symbol.radius, kBackgroundAttr);
    }
    screen.DrawCircle(x, y, kInnerRadius, (kind & 128) != 0 ? kSummitAttr : kMarkAttr);

    if (s.view.magnification > kStrokeMagnification) {
        const float a = symbol.rayA;
        const float b = symbol.rayB;
        screen.DrawLine(x + a, y - b, x + 2, y - 1.5f, kMarkAttr);
        screen.DrawLine(x - b, y - a, x - 1.5f, y - 2, kMarkAttr);
        screen.DrawLine(x + b, y + a, x + 1.5f, y + 2, kMarkAttr);
        screen.DrawLine(x - a, y + b, x - 2, y + 1.5f, kMarkAttr);
    }
}

void DrawPeak(GlobeScene& s, float x, float y)
{
    Screen& screen = s.screen;
    const float leftX = x - 6, rightX = x + 6, baseY = y - 4;
    const float topX = x, topY = y + 5;
    screen.DrawLine(leftX, baseY, rightX, baseY, kMarkAttr);
    screen.DrawLine(rightX, baseY, topX, topY, kMarkAttr);
    screen.DrawLine(topX, topY, leftX, baseY, kMarkAttr);

    if (s.view.magnification > kPeakDetailMagnification) {
        screen.DrawLine(leftX, baseY, x, y, kMarkAttr);
        screen.DrawLine(rightX, baseY, x, y, kMarkAttr);
        screen.DrawLine(topX, topY, x, y, kMarkAttr);
        screen.FloodFillTile(x + 1, y, kLandTile, kMarkAttr);
    }
}

struct CityMarker {
    float radius;
    int attribute;
    bool solid;
};

// The marker for a city kind byte; radius 0 draws nothing.
CityMarker CityMarkerFor(uint8_t kind)
{
    if (kind >= 128) return {5, 14, true};
    if (kind >= 64) return {5, 14, false};
    switch (kind) {
    case 8:
        return {5, 15, false};
    case 4:
        return {4, 15, false};
    case 2:
        return {3, 15, false};
    case 1:
        return {2, 15, false};
    default:
        return {0, 0, false};
    }
}

void DrawCity(Screen& screen, float x, float y, uint8_t kind)
{
    const CityMarker marker = CityMarkerFor(kind);
    if (marker.radius == 0) return;
    screen.DrawCircle(x, y, marker.radius, marker.attribute);
    if (marker.solid) screen.FloodFill(x, y, marker.attribute, marker.attribute);
}

}  // namespace

void DrawMountainMarks(GlobeScene& s)
{
    const FeatureData& features = s.store.features;
    const std::size_t count =
        std::min<std::size_t>(features.mountainCount < 0 ? 0 : features.mountainCount, features.mountainMarks.size());
    for (std::size_t i = 0; i < count; ++i) {
        const MarkRecord& mark = features.mountainMarks[i];
        const ViewPoint v = ToView(s.matrix, mark.point);
        if (v.depth <= s.view.limbDepth) continue;
        const float x = v.screenX;
        const float y = v.screenY;
        if ((mark.kind & 192) != 0) {
            DrawRoundMountain(s, x, y, mark.kind);
        } else {
            DrawPeak(s, x, y);
        }
    }
}

void DrawCityMarks(GlobeScene& s)
{
    const FeatureData& features = s.store.features;
    const std::size_t markCount = features.cityMarks.size();
    const std::size_t clusterCount = std::min<std::size_t>(
        features.cityClusterCount < 0 ? 0 : features.cityClusterCount, features.cityClusterSizes.size());
    std::size_t first = 0;
    for (std::size_t c = 0; c < clusterCount; ++c) {
        const std::size_t n = features.cityClusterSizes[c];
        // Sizes that run past the loaded marks end the list rather than read
        // beyond it.
        if (first + n > markCount) return;
        if (n > 0 && ToView(s.matrix, features.cityMarks[first].point).depth >= s.view.limbDepth) {
            for (std::size_t j = first; j < first + n; ++j) {
                const ViewPoint v = ToView(s.matrix, features.cityMarks[j].point);
                DrawCity(s.screen, v.screenX, v.screenY, features.cityMarks[j].kind);
            }
        }
        first += n;
    }
}

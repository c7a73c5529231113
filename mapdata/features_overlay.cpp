// The feature steps of the detailed drawing. Land has been painted up to the
// coast lines before FillWater runs; it paints back as water every
// land-coloured region that holds a point known to be sea: a built-in list
// of sea points while the whole globe is in view, the runs of the water grid
// once the view is close enough for lakes and bays to matter.

#include "mapdata/features_overlay.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "screen/display.h"
#include "shell/program_state.h"
#include "view/fixed_math.h"
#include "view/view_geometry.h"

namespace {

struct SeaPoint {
    float latDeg;
    float lonDeg;
};

// Open-sea points, chosen so that every ocean and the larger inland seas hold
// at least one whatever side of the globe faces the viewer.
constexpr std::array<SeaPoint, 144> kSeaPoints = {{
    // Single points: oceans, gulfs and inland seas.
    {30, -45}, {-45, -45}, {40, -72}, {0, 5}, {37, 0},
    {18, 40}, {34, 33.5f}, {27, 51}, {55, 5}, {56, 18},
    {23, 65}, {20, 90}, {-20, 40}, {29, -86}, {25, -95},
    {25, -110}, {25, -112.5f}, {5, -79}, {10, -60}, {0, -49},
    {-25, -45}, {75, -135}, {75, 170}, {45, -125.5f}, {0, 165},
    {21, -157}, {-20, -72}, {-75, -39}, {-69.5f, 72}, {-50, 70},
    {-10, 44}, {-10, 130}, {-40, 170}, {15, 115}, {40, 135},
    {57, 148}, {70, 40}, {60, -85}, {48, -64}, {30, -80.2f},
    {-82, -170}, {-79, -60}, {-72, -77},
    // Latitude -60, every 20 degrees.
    {-60, -180}, {-60, -160}, {-60, -140}, {-60, -120}, {-60, -100}, {-60, -80},
    {-60, -60}, {-60, -40}, {-60, -20}, {-60, 0}, {-60, 20}, {-60, 40},
    {-60, 60}, {-60, 80}, {-60, 100}, {-60, 120}, {-60, 140}, {-60, 160},
    // Latitude -40, every 20 degrees.
    {-40, -180}, {-40, -160}, {-40, -140}, {-40, -120}, {-40, -100}, {-40, -80},
    {-40, -60}, {-40, -40}, {-40, -20}, {-40, 0}, {-40, 20}, {-40, 40},
    {-40, 60}, {-40, 80}, {-40, 100}, {-40, 120}, {-40, 140}, {-40, 160},
    // Latitude -20.
    {-20, -180}, {-20, -160}, {-20, -140}, {-20, -120}, {-20, -100}, {-20, -80},
    {-20, -20}, {-20, 0}, {-20, 40}, {-20, 60}, {-20, 80}, {-20, 100}, {-20, 160},
    // The equator.
    {0, -180}, {0, -160}, {0, -140}, {0, -120}, {0, -100}, {0, -40},
    {0, -20}, {0, 0}, {0, 60}, {0, 80}, {0, 140}, {0, 160},
    // Latitude 10.
    {10, -87}, {10, 80}, {10, 97}, {10, 101},
    // Latitude 20.
    {20, -180}, {20, -160}, {20, -140}, {20, -120}, {20, -80}, {20, -60},
    {20, -40}, {20, -20}, {20, 60}, {20, 120}, {20, 140}, {20, 160},
    // Latitude 40.
    {40, -180}, {40, -160}, {40, -140}, {40, -60}, {40, -40}, {40, -20},
    {35, 124}, {40, 160},
    // Latitude 60.
    {60, -180}, {60, -60}, {60, -40}, {60, -20}, {60, 0},
    // The Arctic seas (70, 40 a second time, as the list has always had it).
    {70.5f, -136}, {70, 40}, {71, 63}, {73, -65}, {75, 80}, {75, 120},
    {77, 140}, {71, 160}, {80, -170}, {80, -120}, {80, -10},
}};
static_assert(kSeaPoints.size() == std::tuple_size_v<decltype(ProgramState::waterSeeds)>,
              "one globe point per sea point");

// The list of sea points keeps this far in front of the limb, where the coast lines
// crowd together and a seed could leak past them.
inline constexpr int kSeedDepthMargin = 1000;
inline constexpr float kSeedListMaxMagnification = 2;

inline constexpr float kGridLatLimit = 80;
inline constexpr float kGridRowStepDeg = 0.5f;
// The upper bound of the western meridian window when it reaches 180 degrees.
inline constexpr float kWestWindowAtAntimeridian = 360;

void FillFromSeedList(ProgramState& s)
{
    Screen& screen = s.screen;
    for (const GlobePoint& seed : s.waterSeeds) {
        const ViewPoint v = ToView(s.matrix, seed);
        if (v.depth <= kSeedDepthMargin) continue;
        if (screen.ReadPixel(v.screenX, v.screenY) != kLandAttr) continue;
        screen.FloodFill(v.screenX, v.screenY, kWaterAttr, kCoastAttr);
    }
}

void GridSeed(ProgramState& s, float latDeg, float lonDeg)
{
    const ViewPoint v = ToView(s.matrix, LatLonToGlobePoint(latDeg, lonDeg));
    // A run end on the far side of the globe would otherwise land on some
    // front pixel and flood land there.
    if (v.depth <= 0) return;
    Screen& screen = s.screen;
    if (screen.ReadPixel(v.screenX, v.screenY) != kLandAttr) return;
    screen.FloodFill(v.screenX, v.screenY, kWaterAttr, kCoastAttr);
}

struct LonWindow {
    float west;
    float east;
};

// Across the +-180 meridian the visible longitudes fall into two pieces; only
// the wider one is seeded.
LonWindow GridLonWindow(const ViewState& view)
{
    LonWindow window{view.visLonMin, view.visLonMax};
    if (view.westTo != kWestWindowAtAntimeridian) return window;
    if (view.westTo - view.westFrom > view.eastTo - view.eastFrom) {
        return {-180, view.visLonMin};
    }
    return {view.visLonMax == 180 ? -180 : view.visLonMax, 180};
}

enum class RunSide { Inside, West, East };

RunSide Classify(float lonDeg, const LonWindow& window)
{
    if (lonDeg < window.west) return RunSide::West;
    if (lonDeg > window.east) return RunSide::East;
    return RunSide::Inside;
}

// Seeds one latitude row from its runs, west to east; returns at the first
// run that starts beyond the window.
void FillGridRow(ProgramState& s, float latDeg, const WaterRow& row, const LonWindow& window)
{
    const int runCount = row.runCount < kMaxWaterRuns ? row.runCount : kMaxWaterRuns;
    for (int j = 0; j < runCount; ++j) {
        const float a = row.runs[j].startMinutes / 60.0f;
        const float b = row.runs[j].endMinutes / 60.0f;
        const RunSide fa = Classify(a, window);
        const RunSide fb = Classify(b, window);
        if (fa == RunSide::West && fb == RunSide::West) continue;
        if (fa == RunSide::East && fb == RunSide::East) return;
        if (fa == RunSide::Inside && fb == RunSide::Inside) {
            GridSeed(s, latDeg, a);
            GridSeed(s, latDeg, b);
            continue;
        }
        const bool westEnd = fa == RunSide::West || fb == RunSide::West;
        const bool eastEnd = fa == RunSide::East || fb == RunSide::East;
        if (westEnd && !eastEnd) {
            GridSeed(s, latDeg, b);
            continue;
        }
        if (eastEnd && !westEnd) {
            GridSeed(s, latDeg, a);
            return;
        }
        // The run spans the whole window.
        GridSeed(s, latDeg, s.view.centreLon);
        return;
    }
}

void FillFromGrid(ProgramState& s)
{
    const WaterGrid& grid = s.water;
    const float spacing = grid.spacing;
    if (!(spacing > 0)) return;

    const ViewState& view = s.view;
    float lo = static_cast<float>(Nint(view.visLatMin / spacing)) * spacing;
    if (lo < -kGridLatLimit) lo = -kGridLatLimit;
    float hi = static_cast<float>(Nint(view.visLatMax / spacing)) * spacing;
    if (hi > kGridLatLimit) hi = kGridLatLimit;
    const LonWindow window = GridLonWindow(view);

    for (float lat = lo; lat <= hi; lat += kGridRowStepDeg) {
        // The grid has slots for rows every 0.5 degree; with another spacing
        // the slot may fall outside them and the row is simply absent.
        const int32_t slot = Nint(lat / spacing);
        if (slot < kWaterRowMin || slot > kWaterRowMax) continue;
        FillGridRow(s, lat, grid.Row(slot), window);
    }
}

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

inline constexpr int kMarkAttr = 0;
inline constexpr int kSummitAttr = 4;
inline constexpr float kInnerRadius = 2.5f;
inline constexpr float kStrokeMagnification = 10;
inline constexpr float kPeakDetailMagnification = 15;

void DrawRoundMountain(ProgramState& s, float x, float y, uint8_t kind)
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

void DrawPeak(ProgramState& s, float x, float y)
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
    case 8: return {5, 15, false};
    case 4: return {4, 15, false};
    case 2: return {3, 15, false};
    case 1: return {2, 15, false};
    default: return {0, 0, false};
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

void BuildWaterSeeds(ProgramState& s)
{
    for (std::size_t i = 0; i < kSeaPoints.size(); ++i) {
        s.waterSeeds[i] = LatLonToGlobePoint(kSeaPoints[i].latDeg, kSeaPoints[i].lonDeg);
    }
}

void FillWater(ProgramState& s)
{
    if (s.view.magnification <= kSeedListMaxMagnification) {
        FillFromSeedList(s);
    } else {
        FillFromGrid(s);
    }
}

void DrawMountainMarks(ProgramState& s)
{
    const FeatureData& features = s.features;
    const std::size_t count =
        std::min<std::size_t>(features.mountainCount < 0 ? 0 : features.mountainCount,
                              features.mountainMarks.size());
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

void DrawCityMarks(ProgramState& s)
{
    const FeatureData& features = s.features;
    const std::size_t markCount = features.cityMarks.size();
    const std::size_t clusterCount =
        std::min<std::size_t>(features.cityClusterCount < 0 ? 0 : features.cityClusterCount,
                              features.cityClusterSizes.size());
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

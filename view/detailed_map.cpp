// The complete picture: background, sea, the six line classes with the land
// fill between them, water bodies, marks, grid, labels and scale. Segments are
// kept or dropped whole by the depth of their first point; nothing is
// clipped. The keyboard is polled after the first and the third coast class.

#include "view/detailed_map.h"

#include <algorithm>

#include "mapdata/features_overlay.h"
#include "screen/display.h"
#include "shell/program_state.h"
#include "view/distance_scale.h"
#include "view/fixed_math.h"
#include "view/grid.h"
#include "view/grid_labels.h"
#include "view/star_field.h"

namespace {

// Reads a key into lastKey; true when the drawing should end here.
bool KeyStopsDrawing(ProgramState& s)
{
    s.lastKey = s.screen.ReadKey();
    if (s.lastKey.empty()) return false;
    s.motionState = 0;
    return s.drawToEnd == 0;
}

}  // namespace

void DrawGlobeOutline(ProgramState& s)
{
    Screen& screen = s.screen;
    screen.SetPixel(s.circleCos[0], s.circleSin[0], kCoastAttr);
    for (int i = 0; i < kCircleSteps; ++i) {
        screen.DrawLine(s.circleCos[i], s.circleSin[i], s.circleCos[i + 1], s.circleSin[i + 1],
                        kCoastAttr);
    }
}

void DrawGlobeBackground(ProgramState& s)
{
    if (s.view.halfDiagonal > kEarthRadiusKm) {
        if (s.starsOn > 0) DrawStars(s);
        DrawGlobeOutline(s);
    }
    s.screen.FloodFill(0, 0, kWaterAttr, kCoastAttr);
}

void DrawLineClass(ProgramState& s, LineClass lineClass, int attribute)
{
    Screen& screen = s.screen;
    const ViewMatrix& m = s.matrix;
    const PolylineSet& set = s.map.Class(lineClass);
    const float cullDepth = s.view.cullDepth;
    const size_t pointCount = set.points.size();
    const int segments = std::min<int>(set.segmentCount, static_cast<int>(set.segmentLength.size()));

    size_t p = 0;  // first point of the next segment
    for (int k = 0; k < segments; ++k) {
        const int length = set.segmentLength[static_cast<size_t>(k)];
        if (length <= 0) continue;
        // A count running past the loaded points ends the class.
        if (p + static_cast<size_t>(length) > pointCount) break;
        const GlobePoint first = set.points[p];
        const int16_t depth = RotateRow(m.m11, m.m12, m.m13, first.x, first.y, first.z);
        if (depth < cullDepth) {
            p += static_cast<size_t>(length);
            continue;
        }
        int16_t x = RotateRow(m.m21, m.m22, m.m23, first.x, first.y, first.z);
        int16_t y = RotateRow(m.m31, m.m32, m.m33, first.x, first.y, first.z);
        screen.SetPixel(x, y, attribute);
        const size_t end = p + static_cast<size_t>(length);
        for (++p; p < end; ++p) {
            const GlobePoint pt = set.points[p];
            const int16_t nx = RotateRow(m.m21, m.m22, m.m23, pt.x, pt.y, pt.z);
            const int16_t ny = RotateRow(m.m31, m.m32, m.m33, pt.x, pt.y, pt.z);
            screen.DrawLine(x, y, nx, ny, attribute);
            x = nx;
            y = ny;
        }
    }
}

void FillLand(ProgramState& s)
{
    Screen& screen = s.screen;
    const float sx = s.view.fillSeedX, sy = s.view.fillSeedY;
    screen.FloodFill(sx, sy, kLandAttr, kCoastAttr);
    if (screen.ReadPixel(-sx, -sy) == kLandAttr) return;
    screen.FloodFill(sx, sy, kWaterAttr, kCoastAttr);
    screen.FloodFill(sx, -sy, kLandAttr, kCoastAttr);
    if (screen.ReadPixel(-sx, sy) == kLandAttr) return;
    if (screen.ReadPixel(-sx, -sy) == kLandAttr) return;
    screen.FloodFill(sx, -sy, kWaterAttr, kCoastAttr);
    screen.FloodFill(sx, sy, kLandAttr, kCoastAttr);
    screen.FloodFill(-sx, -sy, kLandAttr, kCoastAttr);
}

void DrawDetailedMap(ProgramState& s)
{
    DrawGlobeBackground(s);
    DrawLineClass(s, LineClass::CoastB, kCoastAttr);
    if (KeyStopsDrawing(s)) return;
    FillLand(s);
    DrawLineClass(s, LineClass::CoastA, kCoastAttr);
    DrawLineClass(s, LineClass::CoastC, kCoastAttr);
    if (KeyStopsDrawing(s)) return;
    FillWater(s);
    DrawLineClass(s, LineClass::Country, kCountryAttr);
    DrawLineClass(s, LineClass::State, kStateAttr);
    DrawLineClass(s, LineClass::River, kRiverAttr);
    DrawMountainMarks(s);
    DrawCityMarks(s);
    if (s.gridOn != 0) {
        DrawGridLines(s, s.lonSpacing, kGridAttr, s.lastKey);
        if (s.gridLabelsOn != 0) DrawGridLabels(s, s.latSpacing, s.lonSpacing, s.view.labelSize);
    }
    if (s.scaleOn == 1) DrawScale(s);
}

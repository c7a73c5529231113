#pragma once
// The two screen rows of the rotation (x and y of ToView) for a run of
// points at once, the inner loop of every map line.

#include <array>
#include <cstdint>
#include <span>

#include "mapdata/globe_point.h"
#include "view/view_geometry.h"

using ViewRows = std::array<int16_t, 2>;

// rows[i] = {x, y} of ToView(m, points[i]), exactly; `rows` holds at least
// points.size() entries. Vector instructions where the machine has them.
void RotateViewRows(const ViewMatrix& m, std::span<const GlobePoint> points, ViewRows* rows);

// The same, one point at a time: the browser's path, and the measure of
// the other.
void RotateViewRowsScalar(const ViewMatrix& m, std::span<const GlobePoint> points, ViewRows* rows);

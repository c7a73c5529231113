#pragma once
// The two screen rows of the rotation (x and y of ToView) for a run of
// points at once, the inner loop of every map line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "geometry/globe_point.h"
#include "screen/display.h"
#include "view/view_geometry.h"

using ViewRows = std::array<int16_t, 2>;

// rows[i] = {x, y} of ToView(m, points[i]), exactly; `rows` holds at least
// points.size() entries. Vector instructions where the machine has them.
void RotateViewRows(const ViewMatrix& m, std::span<const GlobePoint> points, ViewRows* rows);

// The same, one point at a time: the browser's path, and the measure of
// the other.
void RotateViewRowsScalar(const ViewMatrix& m, std::span<const GlobePoint> points, ViewRows* rows);

// The pixels of a run of points through a column and a row table indexed
// by the rows' 16-bit values (from -32768): out[k] is each point's pixel
// in turn, and k counts only the pixels that differ from the one before
// (the first is compared with `last`), so a repeat is written over by the
// pixel after it. `out` holds at least points.size() entries; returns the
// count. This is the inner loop of every map line with a world window.
size_t ProjectPixelRun(const ViewMatrix& m, std::span<const GlobePoint> points, const int32_t* columnAt0,
                       const int32_t* rowAt0, PixelPoint last, PixelPoint* out);
// The same, one point at a time.
size_t ProjectPixelRunScalar(const ViewMatrix& m, std::span<const GlobePoint> points, const int32_t* columnAt0,
                             const int32_t* rowAt0, PixelPoint last, PixelPoint* out);

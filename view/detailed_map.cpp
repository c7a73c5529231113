// The complete picture: background, sea, the six line classes with the land
// fill between them, water bodies, marks, grid, labels and scale. Segments are
// kept or dropped whole by the depth of their first point; nothing is
// clipped. The keyboard is polled after the first and the third coast class.

#include "view/detailed_map.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "mapdata/features_overlay.h"
#include "screen/display.h"
#include "shell/program_state.h"
#include "view/distance_scale.h"
#include "view/fixed_math.h"
#include "view/grid.h"
#include "view/grid_labels.h"
#include "view/night_side.h"
#include "view/route_line.h"
#include "view/star_field.h"

namespace {

// Reads a key into lastKey; true when the drawing should end here. A key
// read earlier in the drawing stays there when no other follows it.
bool KeyStopsDrawing(ProgramState& s)
{
    std::string key = s.screen.ReadKey();
    if (key.empty()) return false;
    s.lastKey = std::move(key);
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

namespace {

// Pixel column and row of every whole-kilometre world coordinate near the
// globe under the current window, as the screen maps them. A detailed map
// holds some ten points per pixel at the globe view, so most of its lines
// start and end on one pixel; knowing the pixels lets those be skipped
// (the pixel is already set by the line before) and the rest be drawn in
// pixel coordinates without converting every end point again.
class PixelTable {
public:
    static constexpr int kReach = 6500;  // ToView results stay within the radius

    // Rebuilt only when the window changes (magnification or aspect).
    void Update(const Screen& screen)
    {
        const std::array<float, 4> key = {screen.PixelToWorld(0, Axis::X), screen.PixelToWorld(639, Axis::X),
                                          screen.PixelToWorld(0, Axis::Y), screen.PixelToWorld(349, Axis::Y)};
        if (valid_ && key == key_) return;
        key_ = key;
        valid_ = true;
        for (int v = -kReach; v <= kReach; ++v) {
            column_[static_cast<size_t>(v + kReach)] = Round(screen.WorldToPixel(static_cast<float>(v), Axis::X));
            row_[static_cast<size_t>(v + kReach)] = Round(screen.WorldToPixel(static_cast<float>(v), Axis::Y));
        }
        // The mapping is linear: points off the table extend it.
        columnAt0_ = screen.WorldToPixel(0, Axis::X);
        columnPerKm_ = screen.WorldToPixel(1000, Axis::X) / 1000 - columnAt0_ / 1000;
        rowAt0_ = screen.WorldToPixel(0, Axis::Y);
        rowPerKm_ = screen.WorldToPixel(1000, Axis::Y) / 1000 - rowAt0_ / 1000;
    }

    int32_t Column(int16_t x) const
    {
        return Inside(x) ? column_[static_cast<size_t>(x + kReach)] : Round(columnAt0_ + columnPerKm_ * x);
    }
    int32_t Row(int16_t y) const
    {
        return Inside(y) ? row_[static_cast<size_t>(y + kReach)] : Round(rowAt0_ + rowPerKm_ * y);
    }

private:
    static bool Inside(int16_t v) { return v >= -kReach && v <= kReach; }
    static int32_t Round(float v) { return Nint(std::clamp(v, -1.0e6f, 1.0e6f)); }

    bool valid_ = false;
    std::array<float, 4> key_{};
    std::array<int32_t, 2 * kReach + 1> column_{}, row_{};
    float columnAt0_ = 0, columnPerKm_ = 0, rowAt0_ = 0, rowPerKm_ = 0;
};

}  // namespace

namespace {

// One pass over a class; `column` and `row` turn view coordinates into
// pixel columns and rows. The pixels of a segment are found first, with a
// point that falls on the pixel of the one before dropped without a branch,
// and go to the screen as one polyline: at the globe view most points share
// their pixel with a neighbour, and a test per point would be mispredicted
// as often as not.
// The screen rows of the rotation (x, y of ToView).
struct ScalarRows {
    ViewMatrix m;
    std::array<int16_t, 2> operator()(GlobePoint p) const
    {
        return {RotateRow(m.m21, m.m22, m.m23, p.x, p.y, p.z), RotateRow(m.m31, m.m32, m.m33, p.x, p.y, p.z)};
    }
};

// Both screen rows from three 64-bit products instead of six 32-bit ones:
// row 2 in the high half, row 3 in the low. Exact while the 32-bit sums
// cannot wrap, which matrix entries up to 2^14 guarantee for any point.
struct PackedRows {
    int64_t a, b, c;

    static bool Fits(const ViewMatrix& m)
    {
        for (const int32_t v : {m.m21, m.m22, m.m23, m.m31, m.m32, m.m33})
            if (v < -(1 << 14) || v > (1 << 14)) return false;
        return true;
    }
    explicit PackedRows(const ViewMatrix& m)
        : a(int64_t{m.m21} * (int64_t{1} << 32) + m.m31),
          b(int64_t{m.m22} * (int64_t{1} << 32) + m.m32),
          c(int64_t{m.m23} * (int64_t{1} << 32) + m.m33)
    {
    }
    std::array<int16_t, 2> operator()(GlobePoint p) const
    {
        const int64_t sum = a * p.x + b * p.y + c * p.z;
        const auto low = static_cast<int32_t>(static_cast<uint32_t>(sum));
        const auto high = static_cast<int32_t>((sum - low) >> 32);
        return {Low16(Div4096(high)), Low16(Div4096(low))};
    }
};

template <typename Rows, typename Column, typename Row>
void DrawSegments(Screen& screen, const ViewMatrix matrix, const PolylineSet& set, float cullDepth,
                  int attribute, Rows rows, Column column, Row row)
{
    const ViewMatrix m = matrix;  // a local copy stays in registers across the screen calls
    const size_t pointCount = set.points.size();
    const int segments = std::min<int>(set.segmentCount, static_cast<int>(set.segmentLength.size()));
    const GlobePoint* points = set.points.data();
    static std::vector<PixelPoint> pixels;
    size_t p = 0;  // first point of the next segment
    for (int k = 0; k < segments; ++k) {
        const int length = set.segmentLength[static_cast<size_t>(k)];
        if (length <= 0) continue;
        // A count running past the loaded points ends the class.
        if (p + static_cast<size_t>(length) > pointCount) break;
        const GlobePoint first = points[p];
        const int16_t depth = RotateRow(m.m11, m.m12, m.m13, first.x, first.y, first.z);
        if (depth < cullDepth) {
            p += static_cast<size_t>(length);
            continue;
        }
        if (pixels.size() < static_cast<size_t>(length)) pixels.resize(static_cast<size_t>(length));
        PixelPoint* out = pixels.data();
        // A dropped point equals the last one kept, so the point before is
        // always the one to compare with.
        const std::array<int16_t, 2> v = rows(first);
        PixelPoint last{column(v[0]), row(v[1])};
        out[0] = last;
        size_t n = 1;
        const size_t end = p + static_cast<size_t>(length);
        for (++p; p < end; ++p) {
            const std::array<int16_t, 2> w = rows(points[p]);
            const PixelPoint next{column(w[0]), row(w[1])};
            out[n] = next;
            n += ((next.x ^ last.x) | (next.y ^ last.y)) != 0;
            last = next;
        }
        screen.DrawPixelPolyline(std::span<const PixelPoint>(out, n), attribute);
    }
}

const PixelTable& CurrentPixelTable(const Screen& screen)
{
    static PixelTable table;
    table.Update(screen);
    return table;
}

}  // namespace

void DrawLineClass(ProgramState& s, LineClass lineClass, int attribute)
{
    Screen& screen = s.screen;
    const PolylineSet& set = s.map.Class(lineClass);
    if (set.segmentCount <= 0) return;
    auto draw = [&](auto column, auto row) {
        if (PackedRows::Fits(s.matrix))
            DrawSegments(screen, s.matrix, set, s.view.cullDepth, attribute, PackedRows(s.matrix), column, row);
        else
            DrawSegments(screen, s.matrix, set, s.view.cullDepth, attribute, ScalarRows{s.matrix}, column, row);
    };
    if (!screen.WorldWindowSet()) {
        auto same = [](int16_t v) { return int32_t{v}; };
        draw(same, same);
        return;
    }

    // Lines go to the screen in pixel coordinates; off-table values fall
    // back to the window's own rule.
    const PixelTable& table = CurrentPixelTable(screen);
    draw([&](int16_t x) { return table.Column(x); }, [&](int16_t y) { return table.Row(y); });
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

namespace {

bool IsFill(int attribute) { return attribute == kLandAttr || attribute == kWaterAttr; }

// Gives the inside of one closed inner shore (pixel coordinates, first point
// repeated at the end) the colour opposite to its surroundings. The inside
// point is found on the ring's middle row, halfway between the two
// crossings of the widest inner span, so it lies clear of the drawn shore.
void FlipRing(Screen& screen, const std::vector<std::array<int32_t, 2>>& ring)
{
    int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
    for (const auto& q : ring) {
        minX = std::min(minX, q[0]);
        maxX = std::max(maxX, q[0]);
        minY = std::min(minY, q[1]);
        maxY = std::max(maxY, q[1]);
    }
    if (maxX - minX < 4 || maxY - minY < 4) return;  // a few pixels: the shore covers it
    const int32_t row = (minY + maxY) / 2;
    if (row < 0 || row >= Screen::kHeight) return;

    std::vector<double> crossings;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const auto& a = ring[i];
        const auto& b = ring[i + 1];
        if ((a[1] <= row) == (b[1] <= row)) continue;  // half-open: vertices count once
        crossings.push_back(a[0] + static_cast<double>(row - a[1]) * (b[0] - a[0]) / (b[1] - a[1]));
    }
    if (crossings.size() < 2) return;
    std::sort(crossings.begin(), crossings.end());
    size_t widest = 0;
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        if (crossings[i + 1] - crossings[i] > crossings[widest + 1] - crossings[widest]) widest = i;
    }
    if (crossings[widest + 1] - crossings[widest] < 4) return;

    auto attrAt = [&](double px) {
        if (px < 0 || px > Screen::kWidth - 1) return -1;
        return screen.ReadPixel(screen.PixelToWorld(static_cast<float>(std::lround(px)), Axis::X),
                                screen.PixelToWorld(static_cast<float>(row), Axis::Y));
    };
    const double insideX = (crossings[widest] + crossings[widest + 1]) / 2;
    const int inside = attrAt(insideX);
    double outsideX = crossings.front() - 2;
    int outside = attrAt(outsideX);
    if (!IsFill(outside)) {
        outsideX = crossings.back() + 2;
        outside = attrAt(outsideX);
    }
    if (!IsFill(inside) || inside != outside) return;

    const float wx = screen.PixelToWorld(static_cast<float>(std::lround(insideX)), Axis::X);
    const float wy = screen.PixelToWorld(static_cast<float>(row), Axis::Y);
    const int opposite = inside == kLandAttr ? kWaterAttr : kLandAttr;
    screen.FloodFill(wx, wy, opposite, kCoastAttr);
    // A shore that does not close on screen let the fill out: undo it.
    if (attrAt(outsideX) == opposite) screen.FloodFill(wx, wy, inside, kCoastAttr);
}

}  // namespace

namespace {

// A closed inner shore: its points (joins between segments repeated) and a
// sphere round them, so that a frame can skip the rings that are too small
// to show or reach behind the limb without projecting their points.
struct InnerRing {
    size_t first = 0, count = 0;
    GlobePoint centre;
    int32_t radiusKm = 0;
};

struct InnerRingIndex {
    const GlobePoint* data = nullptr;
    size_t size = 0;
    int16_t segmentCount = 0;
    uint64_t lengthsHash = 0;
    std::vector<InnerRing> rings;

    // Cheap enough per frame; tells a newly loaded map from the last one.
    static uint64_t Hash(const PolylineSet& set)
    {
        uint64_t h = 1469598103934665603ull;
        for (int16_t length : set.segmentLength) h = (h ^ static_cast<uint16_t>(length)) * 1099511628211ull;
        for (size_t i = 0; i < set.points.size(); i += 97) {
            const GlobePoint q = set.points[i];
            h = (h ^ static_cast<uint16_t>(q.x ^ q.y ^ q.z)) * 1099511628211ull;
        }
        return h;
    }

    bool Matches(const PolylineSet& set) const
    {
        return data == set.points.data() && size == set.points.size() &&
               segmentCount == set.segmentCount && lengthsHash == Hash(set);
    }
};

InnerRing MakeRing(const PolylineSet& set, size_t first, size_t count)
{
    int64_t sx = 0, sy = 0, sz = 0;
    for (size_t i = first; i < first + count; ++i) {
        sx += set.points[i].x;
        sy += set.points[i].y;
        sz += set.points[i].z;
    }
    const auto n = static_cast<int64_t>(count);
    InnerRing r{first, count,
                GlobePoint{static_cast<int16_t>(sx / n), static_cast<int16_t>(sy / n), static_cast<int16_t>(sz / n)}, 0};
    int64_t far = 0;
    for (size_t i = first; i < first + count; ++i) {
        const int64_t dx = set.points[i].x - r.centre.x, dy = set.points[i].y - r.centre.y,
                      dz = set.points[i].z - r.centre.z;
        far = std::max(far, dx * dx + dy * dy + dz * dz);
    }
    r.radiusKm = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(far)))) + 1;
    return r;
}

// The rings of CoastC, found once per loaded map: a ring runs on over
// segments that start where the one before ended, and closes on its first
// point.
const std::vector<InnerRing>& InnerRings(const PolylineSet& set)
{
    static InnerRingIndex index;
    if (index.Matches(set)) return index.rings;
    index.data = set.points.data();
    index.size = set.points.size();
    index.segmentCount = set.segmentCount;
    index.lengthsHash = InnerRingIndex::Hash(set);
    index.rings.clear();
    const int segments = std::min<int>(set.segmentCount, static_cast<int>(set.segmentLength.size()));
    GlobePoint ringStart{}, last{};
    bool open = false;
    size_t p = 0, ringFirst = 0;
    for (int k = 0; k < segments; ++k) {
        const int length = set.segmentLength[static_cast<size_t>(k)];
        if (length <= 0) continue;
        if (p + static_cast<size_t>(length) > set.points.size()) break;
        const GlobePoint first = set.points[p];
        if (!(open && first == last)) {
            ringStart = first;
            ringFirst = p;
            open = true;
        }
        p += static_cast<size_t>(length);
        last = set.points[p - 1];
        if (p - ringFirst >= 4 && last == ringStart) {
            index.rings.push_back(MakeRing(set, ringFirst, p - ringFirst));
            open = false;
        }
    }
    return index.rings;
}

}  // namespace

// CoastC holds the small lakes, the islands in lakes and the ponds on those
// islands. They are drawn after the land fill, so each is left in the colour
// around it: islands in a lake would show as lake, small lakes as land. Every
// closed one wholly in front gets the opposite colour of its surroundings.
void FillInnerShores(ProgramState& s)
{
    Screen& screen = s.screen;
    if (!screen.WorldWindowSet()) return;
    const PolylineSet& set = s.map.Class(LineClass::CoastC);
    const PixelTable& table = CurrentPixelTable(screen);
    std::vector<std::array<int32_t, 2>> ring;
    for (const InnerRing& r : InnerRings(set)) {
        const ViewPoint c = ToView(s.matrix, r.centre);
        if (c.depth - r.radiusKm <= 0) continue;  // reaches behind the limb
        const int32_t left = table.Column(Low16(c.screenX - r.radiusKm));
        const int32_t right = table.Column(Low16(c.screenX + r.radiusKm));
        const int32_t top = table.Row(Low16(c.screenY + r.radiusKm));
        const int32_t bottom = table.Row(Low16(c.screenY - r.radiusKm));
        if (right - left < 4 && bottom - top < 4) continue;  // the shore covers it
        if (right < 0 || left >= Screen::kWidth || bottom < 0 || top >= Screen::kHeight) continue;
        ring.clear();
        // Only the screen rows of the rotation: the whole ring is in front.
        const ViewMatrix& m = s.matrix;
        ring.resize(r.count);
        for (size_t i = 0; i < r.count; ++i) {
            const GlobePoint q = set.points[r.first + i];
            ring[i] = {table.Column(RotateRow(m.m21, m.m22, m.m23, q.x, q.y, q.z)),
                       table.Row(RotateRow(m.m31, m.m32, m.m33, q.x, q.y, q.z))};
        }
        FlipRing(screen, ring);
    }
}

namespace {

// Night water takes the background's colour, night land a darker land colour.
void DrawNight(ProgramState& s)
{
    NightAttributes night{};
    for (size_t a = 0; a < night.size(); ++a) night[a] = static_cast<uint8_t>(a);
    night[kWaterAttr] = kBackgroundAttr;
    night[kLandAttr] = kNightLandAttr;
    s.screen.SetPaletteEntry(kNightLandAttr, DarkerColour(s.screen.CurrentPalette()[kLandAttr]));
    DrawNightSide(s.screen, s.matrix, SunDirectionAt(s.utcNow()), night);
}

}  // namespace

void DrawDetailedMap(ProgramState& s)
{
    Screen::DrawingScope drawing(s.screen);
    DrawGlobeBackground(s);
    DrawLineClass(s, LineClass::CoastB, kCoastAttr);
    if (KeyStopsDrawing(s)) return;
    FillLand(s);
    DrawLineClass(s, LineClass::CoastA, kCoastAttr);
    DrawLineClass(s, LineClass::CoastC, kCoastAttr);
    FillInnerShores(s);
    if (KeyStopsDrawing(s)) return;
    FillWater(s);
    DrawLineClass(s, LineClass::Country, kCountryAttr);
    DrawLineClass(s, LineClass::State, kStateAttr);
    DrawLineClass(s, LineClass::River, kRiverAttr);
    DrawMountainMarks(s);
    DrawCityMarks(s);
    if (s.nightSideOn != 0) DrawNight(s);
    if (s.route) DrawRoute(s.screen, s.matrix, *s.route, kRouteAttr);
    if (s.gridOn != 0) {
        DrawGridLines(s, s.lonSpacing, kGridAttr, s.lastKey);
        if (s.gridLabelsOn != 0) DrawGridLabels(s, s.latSpacing, s.lonSpacing, s.view.labelSize);
    }
    if (s.scaleOn == 1) DrawScale(s);
}

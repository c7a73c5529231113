// The complete picture: background, sea, the six line classes with the land
// and water colours after the coasts, marks, grid, labels and scale.
// Segments are kept or dropped whole by the depth of their first point;
// nothing is clipped. The keyboard is polled after the first and the third
// coast class.

#include "view/detailed_map.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "geometry/fixed_math.h"
#include "screen/display.h"
#include "view/coast_fill.h"
#include "view/distance_scale.h"
#include "view/globe_scene.h"
#include "view/grid.h"
#include "view/grid_labels.h"
#include "view/key_stop.h"
#include "view/mark_overlay.h"
#include "view/night_side.h"
#include "view/place_labels.h"
#include "view/route_line.h"
#include "view/star_field.h"
#include "view/view_geometry.h"
#include "view/view_rows.h"
#include "view/water_flood.h"

namespace {

// Reads a key into the stop; true when the drawing should end here.
bool KeyStopsDrawing(Screen& screen, KeyStop& stop)
{
    std::string key = screen.ReadKey();
    if (key.empty()) return false;
    stop.key = std::move(key);
    stop.stepKeyRead = true;
    stop.keyEndsGrid = true;
    return !stop.drawToEnd;
}

// The sea fills the globe's disc, bounded by the outline. A page with no
// coast pixel on it (the globe covers the screen, so no outline is drawn)
// is one region, all of which the flood from the centre would reach: it is
// set in one pass instead, the flood's cost in most regional views.
WaterFlood& WaterOf(FrameBuffers& buffers);

void FillGlobeWithWater(Screen& screen, WaterFlood& flood)
{
    const Screen::Surface& page = screen.PagePixels(screen.ActivePage());
    const float column = screen.WorldToPixel(0, Axis::X), row = screen.WorldToPixel(0, Axis::Y);
    const bool centreOnPage = column >= 0 && column <= Screen::kWidth - 1 && row >= 0 && row <= Screen::kHeight - 1;
    if (!centreOnPage || std::memchr(page.data(), kCoastAttr, page.size()) != nullptr) {
        flood.Fill(screen, 0, 0, kWaterAttr, kCoastAttr);
        return;
    }
    screen.RewriteRows([](int, std::span<uint8_t, Screen::kWidth> pixels) {
        std::fill(pixels.begin(), pixels.end(), uint8_t{kWaterAttr});
    });
}

}  // namespace

void DrawGlobeOutline(GlobeScene& s)
{
    Screen& screen = s.screen;
    screen.SetPixel(s.circleCos[0], s.circleSin[0], kCoastAttr);
    for (int i = 0; i < kCircleSteps; ++i) {
        screen.DrawLine(s.circleCos[i], s.circleSin[i], s.circleCos[i + 1], s.circleSin[i + 1], kCoastAttr);
    }
}

void DrawGlobeBackground(GlobeScene& s)
{
    if (s.view.halfDiagonal > kEarthRadiusKm) {
        if (s.starsOn) DrawStars(s);
        DrawGlobeOutline(s);
    }
    FillGlobeWithWater(s.screen, WaterOf(*s.frame));
}

namespace {

// Pixel column and row of every whole-kilometre world coordinate, as the
// screen maps them. A detailed map holds some ten points per pixel at the
// globe view, so most of its lines start and end on one pixel; knowing the
// pixels lets those be skipped (the pixel is already set by the line
// before) and the rest be drawn in pixel coordinates without converting
// every end point again. The table spans every 16-bit value, so a point
// costs one load per axis and no range test.
class PixelTable {
public:
    static constexpr int kReach = 6500;  // ToView results stay within the radius

    PixelTable() = default;
    PixelTable(const PixelTable&) = delete;  // it points into itself
    PixelTable& operator=(const PixelTable&) = delete;

    // Rebuilt only when the window changes (magnification or aspect).
    void Update(const Screen& screen)
    {
        const std::array<float, 4> key = {screen.PixelToWorld(0, Axis::X), screen.PixelToWorld(639, Axis::X),
                                          screen.PixelToWorld(0, Axis::Y), screen.PixelToWorld(349, Axis::Y)};
        if (valid_ && key == key_) return;
        key_ = key;
        valid_ = true;
        // The mapping is linear: values beyond the radius extend it.
        const float columnAt0 = screen.WorldToPixel(0, Axis::X);
        const float columnPerKm = screen.WorldToPixel(1000, Axis::X) / 1000 - columnAt0 / 1000;
        const float rowAt0 = screen.WorldToPixel(0, Axis::Y);
        const float rowPerKm = screen.WorldToPixel(1000, Axis::Y) / 1000 - rowAt0 / 1000;
        for (int v = INT16_MIN; v <= INT16_MAX; ++v) {
            const bool near = v >= -kReach && v <= kReach;
            const auto w = static_cast<float>(v);
            column_[Index(v)] = Round(near ? screen.WorldToPixel(w, Axis::X) : columnAt0 + columnPerKm * w);
            row_[Index(v)] = Round(near ? screen.WorldToPixel(w, Axis::Y) : rowAt0 + rowPerKm * w);
        }
    }

    // Through the entries of value 0: a 16-bit value then indexes without
    // a bias added to it.
    int32_t Column(int16_t x) const { return columnAt0_[x]; }
    int32_t Row(int16_t y) const { return rowAt0_[y]; }
    const int32_t* ColumnsAt0() const { return columnAt0_; }
    const int32_t* RowsAt0() const { return rowAt0_; }

private:
    static size_t Index(int v) { return static_cast<size_t>(v - INT16_MIN); }
    static int32_t Round(float v) { return Nint(std::clamp(v, -1.0e6f, 1.0e6f)); }

    bool valid_ = false;
    std::array<float, 4> key_{};
    std::array<int32_t, 1 << 16> column_{}, row_{};
    const int32_t* const columnAt0_ = column_.data() + Index(0);
    const int32_t* const rowAt0_ = row_.data() + Index(0);
};

}  // namespace

// A ring too small to draw, shown as one pixel of what it holds.
struct RingDot {
    PixelPoint at;
    bool land;
};

struct FrameBuffers {
    CoastEdges coasts;          // of the frame being drawn, for the land and water fill
    std::vector<RingDot> dots;  // painted after the fill
    TrustedColumns trusted;
    CoastFill fill;
    PixelTable table;
    std::vector<PixelPoint> pixels, nearLimb, front;
    std::vector<ViewRows> rows;  // of the segment being drawn
    WaterFlood water;
};

void FrameBuffersDeleter::operator()(FrameBuffers* buffers) const { delete buffers; }

namespace {
WaterFlood& WaterOf(FrameBuffers& buffers) { return buffers.water; }
}  // namespace

FrameBuffersPtr MakeFrameBuffers() { return FrameBuffersPtr(new FrameBuffers); }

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
        : a(int64_t{m.m21} * (int64_t{1} << 32) + m.m31), b(int64_t{m.m22} * (int64_t{1} << 32) + m.m32),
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

// Map segments are at most 400 km long (the data builder cuts them so);
// a little more for the rounding.
inline constexpr int kLongestSegmentKm = 410;
// A segment whose first point lies at least this far in front cannot reach
// behind the limb, even if a map held longer ones.
inline constexpr int kSurelyInFrontKm = 1000;
// Nor can one whose first point lies farther in front than the loaded
// map's segment reach and this: each depth is truncated (up to a
// kilometre each), and the rounded matrix rows stretch a distance by less
// than a part in a thousand.
inline constexpr int kLimbRoundingKm = 4;

// The depth from which a segment's first point shows all of it in front.
int32_t SurelyInFrontKm(int32_t segmentReachKm)
{
    return segmentReachKm < 0 ? kSurelyInFrontKm : std::min(segmentReachKm + kLimbRoundingKm, kSurelyInFrontKm);
}

// A coast segment that may reach behind the limb, drawn whole and recorded
// for the coast fill only where it is on the front of the globe: the back
// is seen mirrored, so its lines would turn the sides of the land round.
// A step across the limb is recorded up to where it meets it (the
// projection is linear, so in view coordinates too): without that piece a
// row near the limb would miss the crossing that closes its last span.
// One pass over the points serves both.
template <typename Rows, typename Column, typename Row>
void DrawNearLimb(Screen& screen, CoastEdges& record, const ViewMatrix& m, std::span<const GlobePoint> segment,
                  int attribute, Rows rows, Column column, Row row, std::vector<PixelPoint>& drawn,
                  std::vector<PixelPoint>& front)
{
    // Room for every point, and in front one more at each crossing of the
    // limb. A point on the pixel of the last one kept is written and not
    // counted, without a branch: about half the points share their pixel
    // with the one before, so a test would be mispredicted as often as not.
    // kNone is no pixel's value (pixels stay within 1e6).
    if (drawn.size() < segment.size()) drawn.resize(segment.size());
    if (front.size() < 2 * segment.size()) front.resize(2 * segment.size());
    constexpr PixelPoint kNone{INT32_MIN, INT32_MIN};
    size_t drawnCount = 0, frontCount = 0;
    PixelPoint lastDrawn = kNone, lastFront = kNone;
    auto add = [](PixelPoint* line, size_t& count, PixelPoint& lastKept, PixelPoint next, bool wanted) {
        line[count] = next;
        count += static_cast<size_t>(wanted & !(next == lastKept));
        lastKept = wanted ? next : lastKept;
    };
    int16_t lastDepth = 0;
    std::array<int16_t, 2> last{};
    for (size_t i = 0; i < segment.size(); ++i) {
        const GlobePoint q = segment[i];
        const int16_t depth = RotateRow(m.m11, m.m12, m.m13, q.x, q.y, q.z);
        const std::array<int16_t, 2> v = rows(q);
        const PixelPoint pixel{column(v[0]), row(v[1])};
        add(drawn.data(), drawnCount, lastDrawn, pixel, true);
        if (i > 0 && (depth > 0) != (lastDepth > 0)) {
            const double t = static_cast<double>(lastDepth) / (lastDepth - depth);
            const auto at = [&](int k) { return static_cast<int16_t>(std::lround(last[k] + t * (v[k] - last[k]))); };
            add(front.data(), frontCount, lastFront, {column(at(0)), row(at(1))}, true);
            if (depth <= 0) {
                record.Add({front.data(), frontCount});
                frontCount = 0;
                lastFront = kNone;
            }
        }
        add(front.data(), frontCount, lastFront, pixel, depth > 0);
        lastDepth = depth;
        last = v;
    }
    record.Add({front.data(), frontCount});
    screen.DrawPixelPolyline({drawn.data(), drawnCount}, attribute);
}

// A ring smaller than this many pixels would be drawn as a dot of coast
// colour, a speck on land where a lake is too small to show: it is left
// out, and from a pixel up shown as one pixel of its own colour instead,
// so that islands and lakes of that size still read.
inline constexpr float kSpeckRingPixels = 3.5;

struct SmallRings {
    int hideBelowKm = 0, dotFromKm = 0;
};

// The size of segment k's ring when it is too small to draw, else 0.
int SmallRingKm(const PolylineSet& set, int k, SmallRings small)
{
    const auto i = static_cast<size_t>(k);
    const int size = i < set.ringSizeKm.size() ? std::abs(set.ringSizeKm[i]) : 0;
    return size < small.hideBelowKm ? size : 0;
}

// How far outside the page the first pixel of a segment may lie while the
// rest of it can still reach the page: the loaded map's segment reach in
// pixels, with room for the rounding of the rotation and of the pixels.
// Unmeasured, it lets every segment through.
struct PageReach {
    static constexpr int32_t kAnyDistance = 1 << 30;  // beyond any pixel (pixels stay within 1e6)
    int32_t columns = kAnyDistance, rows = kAnyDistance;

    // A coast beside the page, in its rows, still crosses them: the fill
    // counts its crossings beyond the page's edges. Only one above or below
    // it can go.
    bool Beyond(PixelPoint p, bool coast) const
    {
        return p.y < -rows || p.y > Screen::kHeight - 1 + rows ||
               (!coast && (p.x < -columns || p.x > Screen::kWidth - 1 + columns));
    }
};

// ProjectPixelRun's pixels through `column` and `row` instead of the
// table.
template <typename Column, typename Row>
size_t ProjectThroughRows(const ViewMatrix& m, std::span<const GlobePoint> points, Column column, Row row,
                          PixelPoint last, PixelPoint* out, std::vector<ViewRows>& rows)
{
    if (rows.size() < points.size()) rows.resize(points.size());
    RotateViewRows(m, points, rows.data());
    size_t n = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const PixelPoint next{column(rows[i][0]), row(rows[i][1])};
        out[n] = next;
        n += ((next.x ^ last.x) | (next.y ^ last.y)) != 0;
        last = next;
    }
    return n;
}

template <typename Rows, typename Column, typename Row>
void DrawSegments(Screen& screen, const ViewMatrix matrix, const PolylineSet& set, float cullDepth, int attribute,
                  Rows rows, Column column, Row row, PageReach reach, CoastEdges* record, SmallRings small,
                  FrameBuffers& buffers, const PixelTable* table, int32_t inFrontKm)
{
    const ViewMatrix m = matrix;  // a local copy stays in registers across the screen calls
    const size_t pointCount = set.points.size();
    const int segments = std::min<int>(set.segmentCount, static_cast<int>(set.segmentLength.size()));
    const GlobePoint* points = set.points.data();
    std::vector<PixelPoint>& pixels = buffers.pixels;
    std::vector<PixelPoint>& nearLimb = buffers.nearLimb;
    std::vector<PixelPoint>& front = buffers.front;
    size_t p = 0;  // first point of the next segment
    for (int k = 0; k < segments; ++k) {
        const int length = set.segmentLength[static_cast<size_t>(k)];
        if (length <= 0) continue;
        // A count running past the loaded points ends the class.
        if (p + static_cast<size_t>(length) > pointCount) break;
        const GlobePoint first = points[p];
        const int16_t depth = RotateRow(m.m11, m.m12, m.m13, first.x, first.y, first.z);
        const int smallKm = record != nullptr ? SmallRingKm(set, k, small) : 0;
        if (smallKm >= small.dotFromKm && smallKm > 0 && depth > 0) {
            const std::array<int16_t, 2> v = rows(first);
            buffers.dots.push_back({{column(v[0]), row(v[1])}, set.ringSizeKm[static_cast<size_t>(k)] > 0});
        }
        if (depth < cullDepth || smallKm > 0) {
            p += static_cast<size_t>(length);
            continue;
        }
        const std::array<int16_t, 2> v = rows(first);
        PixelPoint last{column(v[0]), row(v[1])};
        if (reach.Beyond(last, record != nullptr)) {
            p += static_cast<size_t>(length);
            continue;
        }
        if (record != nullptr && depth < inFrontKm) {
            DrawNearLimb(screen, *record, m, std::span<const GlobePoint>(points + p, static_cast<size_t>(length)),
                         attribute, rows, column, row, nearLimb, front);
            p += static_cast<size_t>(length);
            continue;
        }
        if (record == nullptr && pixels.size() < static_cast<size_t>(length))
            pixels.resize(static_cast<size_t>(length));
        PixelPoint* out = record != nullptr ? record->Begin(static_cast<size_t>(length)) : pixels.data();
        // A dropped point equals the last one kept, so the point before is
        // always the one to compare with.
        out[0] = last;
        size_t n = 1;
        const std::span<const GlobePoint> after(points + p + 1, static_cast<size_t>(length) - 1);
        n += table != nullptr ? ProjectPixelRun(m, after, table->ColumnsAt0(), table->RowsAt0(), last, out + 1)
                              : ProjectThroughRows(m, after, column, row, last, out + 1, buffers.rows);
        p += static_cast<size_t>(length);
        screen.DrawPixelPolyline(std::span<const PixelPoint>(out, n), attribute);
        if (record != nullptr) record->Finish(n);
    }
}

// The rotation rounds each view coordinate by up to a kilometre, the
// pixel table each pixel by half a pixel.
inline constexpr int kReachRoundingKm = 2;
inline constexpr int kReachRoundingPixels = 2;

PageReach ReachOnPage(const Screen& screen, int32_t segmentReachKm)
{
    if (segmentReachKm < 0) return {};
    const double km = segmentReachKm + kReachRoundingKm;
    auto pixels = [&](Axis axis) {
        const double perKm = std::abs(screen.WorldToPixel(1000, axis) - screen.WorldToPixel(0, axis)) / 1000;
        return static_cast<int32_t>(
            std::min(std::ceil(km * perKm) + kReachRoundingPixels, double{PageReach::kAnyDistance}));
    };
    return {pixels(Axis::X), pixels(Axis::Y)};
}

const PixelTable& CurrentPixelTable(FrameBuffers& buffers, const Screen& screen)
{
    buffers.table.Update(screen);
    return buffers.table;
}

}  // namespace

namespace {

void DrawClass(GlobeScene& s, LineClass lineClass, int attribute, CoastEdges* record)
{
    Screen& screen = s.screen;
    const PolylineSet& set = s.store.map.Class(lineClass);
    if (set.segmentCount <= 0) return;
    SmallRings small;
    const int32_t inFrontKm = SurelyInFrontKm(s.store.map.index.segmentReachKm);
    auto draw = [&](auto column, auto row, PageReach reach, const PixelTable* table) {
        if (PackedRows::Fits(s.matrix))
            DrawSegments(screen, s.matrix, set, s.view.cullDepth, attribute, PackedRows(s.matrix), column, row, reach,
                         record, small, *s.frame, table, inFrontKm);
        else
            DrawSegments(screen, s.matrix, set, s.view.cullDepth, attribute, ScalarRows{s.matrix}, column, row, reach,
                         record, small, *s.frame, table, inFrontKm);
    };
    if (!screen.WorldWindowSet()) {
        auto same = [](int16_t v) { return int32_t{v}; };
        draw(same, same, PageReach{}, nullptr);
        return;
    }
    // The finer of the two axes' scales: a ring is hidden only where it is
    // small both ways.
    const float kmPerPixel = std::min(std::abs(screen.PixelToWorld(1, Axis::X) - screen.PixelToWorld(0, Axis::X)),
                                      std::abs(screen.PixelToWorld(1, Axis::Y) - screen.PixelToWorld(0, Axis::Y)));
    small.hideBelowKm = static_cast<int>(std::min(kSpeckRingPixels * kmPerPixel, float{INT16_MAX}));
    small.dotFromKm = static_cast<int>(std::min(kmPerPixel, float{INT16_MAX}));

    // Lines go to the screen in pixel coordinates; off-table values fall
    // back to the window's own rule.
    const PixelTable& table = CurrentPixelTable(*s.frame, screen);
    draw([&](int16_t x) { return table.Column(x); }, [&](int16_t y) { return table.Row(y); },
         ReachOnPage(screen, s.store.map.index.segmentReachKm), &table);
}

// Not on the page while the fill runs: stars are white and grey, the rest
// is background, sea and coast.
inline constexpr int kUndecidedAttr = 3;

}  // namespace

void DrawLineClass(GlobeScene& s, LineClass lineClass, int attribute) { DrawClass(s, lineClass, attribute, nullptr); }

void DrawCoastClass(GlobeScene& s, LineClass lineClass) { DrawClass(s, lineClass, kCoastAttr, &s.frame->coasts); }

void FillLandAndWater(GlobeScene& s)
{
    Screen& screen = s.screen;
    if (!screen.WorldWindowSet()) return;
    const ViewMatrix& m = s.matrix;
    auto landAt = [&](int32_t column, int32_t row) {
        const float x = screen.PixelToWorld(static_cast<float>(column), Axis::X);
        const float y = screen.PixelToWorld(static_cast<float>(row), Axis::Y);
        const float depth = std::sqrt(std::max(0.0f, float{kEarthRadiusKm} * kEarthRadiusKm - x * x - y * y));
        const ViewPoint v{Low16(Nint(depth)), Low16(Nint(x)), Low16(Nint(y))};
        return MapPointIsLand(s.store.map, ToGlobe(m, v));
    };
    // A culled segment starts deeper than cullDepth and is at most 400 km
    // long: all of it lies outside the circle of this radius (world km), so
    // inside it no crossing of a culled coast can be missing.
    TrustedColumns& trusted = s.frame->trusted;
    trusted.from.clear();
    trusted.to.clear();
    const double deepest = s.view.cullDepth + kLongestSegmentKm;
    if (deepest > 0) {
        const double r2 = double{kEarthRadiusKm} * kEarthRadiusKm - deepest * deepest;
        for (int32_t row = 0; row < Screen::kHeight; ++row) {
            const double y = screen.PixelToWorld(static_cast<float>(row), Axis::Y);
            const double half = std::sqrt(std::max(0.0, r2 - y * y));
            const double a = screen.WorldToPixel(static_cast<float>(-half), Axis::X);
            const double b = screen.WorldToPixel(static_cast<float>(half), Axis::X);
            trusted.from.push_back(std::min(a, b));
            trusted.to.push_back(std::max(a, b));
        }
    }
    s.frame->fill.Fill(screen, s.frame->coasts, {kWaterAttr, kLandAttr, kCoastAttr, kUndecidedAttr}, trusted, landAt);
    s.frame->coasts.Clear();
    for (const RingDot& dot : s.frame->dots)
        screen.RecolourPixelRun(dot.at.y, dot.at.x, dot.at.x, dot.land ? kWaterAttr : kLandAttr,
                                dot.land ? kLandAttr : kWaterAttr);
    s.frame->dots.clear();
}

namespace {

// Night water and night land take darker colours of their own.
void DrawNight(GlobeScene& s)
{
    NightAttributes night{};
    for (size_t a = 0; a < night.size(); ++a) night[a] = static_cast<uint8_t>(a);
    night[kWaterAttr] = kNightWaterAttr;
    night[kLandAttr] = kNightLandAttr;
    SetNightColours(s.screen, true);
    s.nightColoursShown = true;
    DrawNightSide(s.screen, s.matrix, SunDirectionAt(s.utcNow()), night);
}

}  // namespace

void DrawDetailedMap(GlobeScene& s, KeyStop& stop)
{
    Screen::DrawingScope drawing(s.screen);
    DrawGlobeBackground(s);
    s.frame->coasts.Clear();
    s.frame->dots.clear();
    DrawCoastClass(s, LineClass::CoastB);
    if (KeyStopsDrawing(s.screen, stop)) return;
    DrawCoastClass(s, LineClass::CoastA);
    DrawCoastClass(s, LineClass::CoastC);
    if (KeyStopsDrawing(s.screen, stop)) return;
    FillLandAndWater(s);
    DrawLineClass(s, LineClass::Country, kCountryAttr);
    DrawLineClass(s, LineClass::State, kStateAttr);
    DrawLineClass(s, LineClass::River, kRiverAttr);
    if (s.mountainsOn) DrawMountainMarks(s);
    if (s.citiesOn) DrawCityMarks(s);
    if (s.nightSideOn) DrawNight(s);
    if (s.route) DrawRoute(s.screen, s.matrix, *s.route, kRouteAttr);
    if (s.gridOn) {
        DrawGridLines(s, s.lonSpacing, kGridAttr, stop);
        if (s.gridLabelsOn) DrawGridLabels(s, s.latSpacing, s.lonSpacing, s.view.labelSize);
    }
    if (s.scaleOn) DrawScale(s);
    DrawPlaceNames(s);
    // The band's own tint comes back with the first picture without the
    // night, as late as can be: the page shown meanwhile may still be night.
    if (!s.nightSideOn && s.nightColoursShown) {
        SetNightColours(s.screen, false);
        s.nightColoursShown = false;
    }
}

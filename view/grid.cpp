// The latitude/longitude grid. Its points are computed once per spacing in the
// globe's own frame; drawing only rotates them. Latitude circles are kept for
// the northern hemisphere and half of each is drawn four times by sign
// changes (north/south, east/west of the spun prime meridian). Meridians are
// one stored profile turned by a table of cosines and sines into which the
// view's spin is already folded.

#include "view/grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "geometry/fixed_math.h"
#include "mapdata/free_memory.h"
#include "screen/display.h"
#include "view/globe_scene.h"
#include "view/key_stop.h"

namespace {

constexpr uint16_t kGridPattern = 0x5555;
constexpr float kProfileStep = 5;
constexpr int16_t kLastProfilePoint = 33;
constexpr float kHighestCircle = 85;
// Keeps tables within 16-bit indices whatever spacing was typed.
constexpr int64_t kMaxEntries = 32767;

struct SpacingBand {
    float upTo;  // magnification limit of the band (inclusive, except band 1)
    int16_t band;
    float spacing;
};
// clang-format off
constexpr std::array<SpacingBand, 6> kBands = {{
    {2, 2, 20},
    {4, 3, 10},
    {9, 4, 5},
    {11, 5, 4},
    {20, 6, 2},
    {0, 7, 1},  // above 20
}};
// clang-format on

SpacingBand BandFor(float magnification)
{
    if (magnification < 0.9f) return {0.9f, 1, 40};
    for (const SpacingBand& b : kBands) {
        if (b.band == 7 || magnification <= b.upTo) return b;
    }
    return kBands.back();
}

// Calls f(m) for m = from, from + step, ... while inside(m); the running sum
// is single precision. Stops as well when the sum no longer moves or the
// count would outgrow a 16-bit table, so a tiny typed spacing cannot hang.
template <typename Inside, typename F>
void ForEachStep(float from, float step, Inside inside, F f, int64_t limit = kMaxEntries)
{
    int64_t count = 0;
    for (float m = from; inside(m) && count < limit; ++count) {
        f(m);
        const float next = m + step;
        if (next == m) break;
        m = next;
    }
}

void DrawSegment(Screen& screen, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int attribute)
{
    screen.DrawLine(x1, y1, x2, y2, attribute, kGridPattern);
}

}  // namespace

void AutoGridSpacing(GlobeScene& s) { AutoGridSpacing(s, s.view.magnification); }

void AutoGridSpacing(GlobeScene& s, float magnification)
{
    const SpacingBand b = BandFor(magnification);
    s.latSpacing = b.spacing;
    s.lonSpacing = b.spacing;
    GridState& g = s.grid;
    if (g.gridBand != b.band) g.gridBand = static_cast<int16_t>(-b.band);
    if (g.gridBand < 0) {
        BuildGridArrays(s);
        BuildMeridianTable(s);
        g.gridBand = static_cast<int16_t>(-g.gridBand);
    }
}

void BuildGridArrays(GlobeScene& s)
{
    GridState& g = s.grid;
    float circleStep = 5;
    if (s.latSpacing < 5) circleStep = s.latSpacing;
    if (s.lonSpacing < 6) circleStep = 5;

    // Nominal sizes for the memory check.
    const int64_t circles = Nint(kHighestCircle / s.latSpacing);
    const int64_t steps = Nint(360 / circleStep);
    const int64_t need = 12 * circles * steps + 12 * int64_t{kLastProfilePoint};
    if (!(s.latSpacing > 0) || !(circleStep > 0) || circles > kMaxEntries || steps > kMaxEntries ||
        need > FreeDataMemory(s.store, SceneListBytes(s))) {
        g.lastCircle = -1;
        return;
    }

    g.profileStep = kProfileStep;
    g.circleStep = circleStep;
    g.gridCircles.clear();
    // clang-format off
    ForEachStep(0.0f, s.latSpacing, [](float lat) { return lat <= kHighestCircle; }, [&](float lat) {
        std::vector<GlobePoint> circle;
        circle.reserve(static_cast<size_t>(steps) + 2);
        circle.push_back(LatLonToGlobePoint(lat, 0));
        ForEachStep(circleStep, circleStep, [](float lon) { return lon <= 360; },
                    [&](float lon) { circle.push_back(LatLonToGlobePoint(lat, lon)); });
        g.gridCircles.push_back(std::move(circle));
    });
    // clang-format on
    g.lastCircle = static_cast<int16_t>(g.gridCircles.size()) - 1;
    g.stepsPerCircle = static_cast<int16_t>(steps);

    if (g.profileBuilt) return;
    g.profileBuilt = true;
    g.meridianProfile.clear();
    g.meridianProfile.push_back(LatLonToGlobePoint(-80, 0));
    for (float lat = -80; lat <= 80; lat += kProfileStep) {
        g.meridianProfile.push_back(LatLonToGlobePoint(lat, 0));
    }
    g.lastProfilePoint = kLastProfilePoint;
}

bool RebuildGrid(GlobeScene& s)
{
    if (s.gridAuto) AutoGridSpacing(s);
    BuildGridArrays(s);
    const bool fits = s.grid.lastCircle != -1;
    BuildMeridianTable(s);
    return fits;
}

void BuildMeridianTable(GlobeScene& s)
{
    GridState& g = s.grid;
    // A negative typed spacing lays out the same meridians as its magnitude.
    const float spacing = std::fabs(s.lonSpacing);
    g.meridianCos.clear();
    g.meridianSin.clear();
    auto add = [&](float m) {
        const float a = static_cast<float>(m * kDegToRad) + s.view.spinAngle;
        g.meridianCos.push_back(static_cast<int16_t>(Scaled4096(std::cos(a))));
        g.meridianSin.push_back(static_cast<int16_t>(Scaled4096(std::sin(a))));
    };
    if (spacing > 0) {
        // Each side gets half of the 16-bit table.
        // clang-format off
        ForEachStep(0.0f, spacing, [](float m) { return m <= 180; }, add, kMaxEntries / 2);
        g.eastMeridians = static_cast<int16_t>(g.meridianCos.size());
        ForEachStep(-spacing, -spacing, [](float m) { return m >= -180; }, add, kMaxEntries / 2);
        // clang-format on
    } else {
        add(0);
        g.eastMeridians = 1;
    }
    g.lastMeridian = static_cast<int16_t>(g.meridianCos.size()) - 1;
}

// Western meridian m is tested at 180 - m, so that the western windows
// (180 - A, 180 - B] of a visible range A..B pick exactly the meridians in
// that range. For spacings dividing 180 this equals entry x spacing.
float MeridianTestValue(const GlobeScene& s, int entry, float lonSpacing)
{
    const float spacing = std::fabs(lonSpacing);
    const int east = s.grid.eastMeridians;
    if (entry < east) return static_cast<float>(entry) * spacing;
    return 180 + static_cast<float>(entry - east + 1) * spacing;
}

namespace {

// Latitude 80 on longitudes 0 and 180, joined across the north pole.
void DrawPoleJoin(Screen& screen, const ViewMatrix& m, int attribute)
{
    const ViewPoint p = ToView(m, GlobePoint{1108, 0, 6281});
    const ViewPoint q = ToView(m, GlobePoint{-1108, 0, 6281});
    if (p.depth > 0) DrawSegment(screen, p.screenX, p.screenY, q.screenX, q.screenY, attribute);
}

// A stored half circle point in the four half circles: north and south of
// the equator, east and west of the spun prime meridian.
struct Quarter {
    ViewPoint a, b, c, d;
};

Quarter QuarterPoints(const ViewMatrix& m, GlobePoint pt)
{
    const auto negY = static_cast<int16_t>(-pt.y), negZ = static_cast<int16_t>(-pt.z);
    return Quarter{ToViewSpun(m, pt.x, pt.y, pt.z), ToViewSpun(m, pt.x, pt.y, negZ), ToViewSpun(m, pt.x, negY, pt.z),
                   ToViewSpun(m, pt.x, negY, negZ)};
}

// Screen points of the four half circles where their last segments ended.
// The mirrored x of C and D equal -B.x and -A.x exactly (truncation is
// symmetric).
struct QuarterEnds {
    int16_t ax, ay, bx, by, cx, cy, dx, dy;
    explicit QuarterEnds(const Quarter& v)
        : ax(v.a.screenX), ay(v.a.screenY), bx(v.b.screenX), by(v.b.screenY), cx(static_cast<int16_t>(-v.b.screenX)),
          cy(v.c.screenY), dx(static_cast<int16_t>(-v.a.screenX)), dy(v.d.screenY)
    {
    }
};

// One latitude circle, half of it walked and drawn four times.
void DrawGridCircle(Screen& screen, const ViewMatrix& m, const std::vector<GlobePoint>& circle, int half, int attribute)
{
    QuarterEnds e(QuarterPoints(m, circle[0]));
    for (int j = 1; j <= half; ++j) {
        const Quarter v = QuarterPoints(m, circle[static_cast<size_t>(j)]);
        if (v.a.depth >= 0) DrawSegment(screen, e.ax, e.ay, v.a.screenX, v.a.screenY, attribute);
        if (v.c.depth >= 0) DrawSegment(screen, e.cx, e.cy, v.c.screenX, v.c.screenY, attribute);
        if (v.b.depth >= 0) DrawSegment(screen, e.bx, e.by, v.b.screenX, v.b.screenY, attribute);
        if (v.d.depth >= 0) DrawSegment(screen, e.dx, e.dy, v.d.screenX, v.d.screenY, attribute);
        e = QuarterEnds(v);
    }
}

// One meridian: the stored profile turned by the meridian's table entry.
void DrawGridMeridian(Screen& screen, const ViewMatrix& m, const GridState& g, int entry, int lastProfile,
                      int attribute)
{
    const int32_t c = g.meridianCos[static_cast<size_t>(entry)];
    const int32_t sn = g.meridianSin[static_cast<size_t>(entry)];
    auto project = [&](GlobePoint pt) {
        const GlobePoint spun = SpinXY(c, sn, pt);
        return ToViewSpun(m, spun.x, spun.y, spun.z);
    };
    ViewPoint prev = project(g.meridianProfile[0]);
    for (int j = 0; j <= lastProfile; ++j) {
        const ViewPoint cur = project(g.meridianProfile[static_cast<size_t>(j)]);
        if (cur.depth >= 0) {
            DrawSegment(screen, prev.screenX, prev.screenY, cur.screenX, cur.screenY, attribute);
        }
        prev = cur;
    }
}

// The latitude circles, a key read after each. Gives the key read after
// the last circle drawn.
std::string DrawGridCircles(GlobeScene& s, int attribute, KeyStop& stop)
{
    const GridState& g = s.grid;
    std::string localKey;
    const int lastCircle = std::min<int>(g.lastCircle, static_cast<int>(g.gridCircles.size()) - 1);
    for (int i = 0; i <= lastCircle; ++i) {
        const std::vector<GlobePoint>& circle = g.gridCircles[static_cast<size_t>(i)];
        if (circle.empty()) continue;
        const int half = std::min<int>(g.stepsPerCircle / 2, static_cast<int>(circle.size()) - 1);
        DrawGridCircle(s.screen, s.matrix, circle, half, attribute);
        localKey = s.screen.ReadKey();
        if (!localKey.empty()) {
            stop.key = localKey;
            if (stop.keyEndsGrid) break;
        }
    }
    return localKey;
}

// The meridians in the visible range. A key read before a meridian (the
// circles' last one for the first) is answered after it is drawn.
void DrawGridMeridians(GlobeScene& s, float lonSpacing, int attribute, KeyStop& stop, std::string localKey)
{
    const GridState& g = s.grid;
    if (g.meridianProfile.empty()) return;
    const ViewState& view = s.view;
    const int lastMeridian =
        std::min<int>(g.lastMeridian, static_cast<int>(std::min(g.meridianCos.size(), g.meridianSin.size())) - 1);
    const int lastProfile = std::min<int>(g.lastProfilePoint, static_cast<int>(g.meridianProfile.size()) - 1);
    for (int i = 0; i <= lastMeridian; ++i) {
        const float t = MeridianTestValue(s, i, lonSpacing);
        const bool east = view.eastFrom <= t && t < view.eastTo;
        const bool west = view.westFrom < t && t <= view.westTo;
        if (!east && !west) continue;

        DrawGridMeridian(s.screen, s.matrix, g, i, lastProfile, attribute);
        if (!localKey.empty()) {
            stop.key = localKey;
            if (stop.keyEndsGrid) return;
        }
        localKey = s.screen.ReadKey();
    }
}

}  // namespace

// The circles and meridians share the key polling and the dotted pattern
// that runs on from one segment to the next.
void DrawGridLines(GlobeScene& s, float lonSpacing, int attribute, KeyStop& stop)
{
    DrawPoleJoin(s.screen, s.matrix, attribute);
    std::string localKey = DrawGridCircles(s, attribute, stop);
    DrawGridMeridians(s, lonSpacing, attribute, stop, std::move(localKey));
}

#include "view/coast_fill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A crossing of a pixel row, as one sortable number: the column in 1/256
// pixel, doubled, plus 1 when the land lies to the right (larger columns).
int32_t CrossingKey(double column, bool landRight)
{
    const double clamped = std::clamp(column, -4.0e6, 4.0e6);
    return static_cast<int32_t>(std::floor(clamped * 256)) * 2 + (landRight ? 1 : 0);
}
bool LandRight(int32_t key) { return (key & 1) != 0; }
// The first pixel column at or right of a crossing.
int32_t FirstColumnFrom(int32_t key)
{
    const int32_t fixed = key >> 1;  // floors: keys of negative columns too
    return -((-fixed) >> 8);         // ceiling of fixed / 256
}

// Rows are sampled a little below their centres, so that a row through a
// vertex meets each of its two edges once (or, at a turning point, both at
// separate places).
constexpr double kRowOffset = 1.0 / 64;

struct Span {
    int32_t row, first, last;
    bool open;
};

// Crossings with no pixel to fill between them, taken together: a shore
// folded into less than a pixel (a small island or lake, a thin spit, a
// turning point of the line) says nothing of the pixels beside it, and its
// crossings come in any order. Of such a group only the surplus of one
// side over the other is kept.
struct CrossingGroup {
    int32_t from, to;  // the first pixel column at or right of its first and its last crossing
    bool landRight;
};

struct FillScratch {
    std::vector<uint32_t> rowStart;
    std::vector<int32_t> keys;
    std::vector<Span> spans;
    std::vector<CrossingGroup> groups;
};

template <typename EdgeFn>
void ForEachEdge(const CoastEdges& edges, EdgeFn fn)
{
    for (size_t k = 0; k < edges.PolylineCount(); ++k) {
        const std::span<const PixelPoint> line = edges.Polyline(k);
        for (size_t i = 1; i < line.size(); ++i) {
            const PixelPoint a = line[i - 1], b = line[i];
            if (a.y == b.y) continue;  // no row centre is crossed
            fn(a, b);
        }
    }
}

// Sorted crossings of every row: keys[rowStart[y] .. rowStart[y + 1]).
void CollectCrossings(const CoastEdges& edges, const TrustedColumns& trusted, FillScratch& f)
{
    static constexpr int32_t rows = Screen::kHeight;
    f.rowStart.assign(rows + 1, 0);
    auto rowRange = [](PixelPoint a, PixelPoint b) {
        const int32_t lo = std::max(std::min(a.y, b.y), int32_t{0});
        const int32_t hi = std::min(std::max(a.y, b.y), rows);  // rows lo .. hi-1
        return std::pair{lo, hi};
    };
    const bool limited = trusted.from.size() == static_cast<size_t>(rows) && trusted.to.size() == trusted.from.size();
    auto onScreen = [&](double column, int32_t y) {
        return !limited || (column >= trusted.from[static_cast<size_t>(y)] && column <= trusted.to[static_cast<size_t>(y)]);
    };
    auto columnAt = [](PixelPoint a, double slope, int32_t y) { return a.x + (y - a.y + kRowOffset) * slope; };
    auto slopeOf = [](PixelPoint a, PixelPoint b) { return static_cast<double>(b.x - a.x) / (b.y - a.y); };
    ForEachEdge(edges, [&](PixelPoint a, PixelPoint b) {
        const auto [lo, hi] = rowRange(a, b);
        const double slope = slopeOf(a, b);
        for (int32_t y = lo; y < hi; ++y)
            if (onScreen(columnAt(a, slope, y), y)) ++f.rowStart[static_cast<size_t>(y) + 1];
    });
    for (int32_t y = 0; y < rows; ++y) f.rowStart[static_cast<size_t>(y) + 1] += f.rowStart[static_cast<size_t>(y)];
    f.keys.resize(f.rowStart[rows]);
    std::vector<uint32_t> next(f.rowStart.begin(), f.rowStart.end() - 1);
    ForEachEdge(edges, [&](PixelPoint a, PixelPoint b) {
        const auto [lo, hi] = rowRange(a, b);
        if (lo >= hi) return;
        const double slope = slopeOf(a, b);
        // Going down the screen (south, with the land on the left) the land
        // lies to the east: to the right.
        const bool landRight = b.y > a.y;
        for (int32_t y = lo; y < hi; ++y) {
            const double column = columnAt(a, slope, y);
            if (onScreen(column, y)) f.keys[next[static_cast<size_t>(y)]++] = CrossingKey(column, landRight);
        }
    });
    for (int32_t y = 0; y < rows; ++y)
        std::sort(f.keys.begin() + f.rowStart[static_cast<size_t>(y)],
                  f.keys.begin() + f.rowStart[static_cast<size_t>(y) + 1]);
}

}  // namespace

void FillCoasts(Screen& screen, const CoastEdges& edges, const CoastFillAttrs& attrs, const TrustedColumns& trusted,
                const std::function<bool(int32_t, int32_t)>& landAt)
{
    static FillScratch f;  // kept between frames: a frame allocates nothing
    CollectCrossings(edges, trusted, f);
    f.spans.clear();
    constexpr int32_t kLastColumn = Screen::kWidth - 1;

    // Paints one span as land, or marks it open; water is already there.
    auto put = [&](int32_t row, int32_t first, int32_t last, int colour) {
        if (first > last) return;
        if (colour == attrs.land) {
            screen.RecolourPixelRun(row, first, last, attrs.water, attrs.land);
        } else if (colour < 0) {
            if (screen.RecolourPixelRun(row, first, last, attrs.water, attrs.unknown) > 0)
                f.spans.push_back({row, std::max(first, int32_t{0}), std::min(last, kLastColumn), true});
        }
    };
    auto side = [&](bool land) { return land ? attrs.land : attrs.water; };
    const Screen::Surface& page = screen.PagePixels(screen.ActivePage());
    auto anyToFill = [&](const uint8_t* rowPixels, int32_t first, int32_t last) {
        first = std::max(first, int32_t{0});
        last = std::min(last, kLastColumn);
        return first <= last && std::memchr(rowPixels + first, attrs.water, static_cast<size_t>(last - first + 1));
    };
    for (int32_t y = 0; y < Screen::kHeight; ++y) {
        const int32_t* keys = f.keys.data() + f.rowStart[static_cast<size_t>(y)];
        const size_t count = f.rowStart[static_cast<size_t>(y) + 1] - f.rowStart[static_cast<size_t>(y)];
        const uint8_t* rowPixels = page.data() + static_cast<size_t>(y) * Screen::kWidth;
        f.groups.clear();
        for (size_t i = 0; i < count;) {
            int surplus = 0;
            size_t j = i;
            do {
                surplus += LandRight(keys[j]) ? 1 : -1;
                ++j;
            } while (j < count && !anyToFill(rowPixels, FirstColumnFrom(keys[j - 1]), FirstColumnFrom(keys[j]) - 1));
            if (surplus != 0) f.groups.push_back({FirstColumnFrom(keys[i]), FirstColumnFrom(keys[j - 1]), surplus > 0});
            i = j;
        }
        const std::vector<CrossingGroup>& g = f.groups;
        if (g.empty()) {
            put(y, 0, kLastColumn, -1);
            continue;
        }
        put(y, 0, g.front().from - 1, side(!g.front().landRight));
        for (size_t i = 1; i < g.size(); ++i) {
            const int32_t first = g[i - 1].to, last = g[i].from - 1;
            if (first > kLastColumn) break;
            if (last < 0) continue;
            const bool fromLeft = g[i - 1].landRight, fromRight = !g[i].landRight;
            put(y, first, last, fromLeft == fromRight ? side(fromLeft) : -1);
        }
        put(y, g.back().to, kLastColumn, side(g.back().landRight));
    }
    if (f.spans.empty()) return;

    // Open spans take the colour of a decided pixel just above or below
    // one of theirs: with neither pixel on a drawn line, no coast passes
    // between them.
    auto decidedNeighbour = [&](const Span& s, int32_t row) {
        if (row < 0 || row >= Screen::kHeight) return -1;
        const uint8_t* here = page.data() + static_cast<size_t>(s.row) * Screen::kWidth;
        const uint8_t* there = page.data() + static_cast<size_t>(row) * Screen::kWidth;
        for (int32_t x = s.first; x <= s.last; ++x) {
            if (here[x] != attrs.unknown) continue;
            if (there[x] == attrs.land || there[x] == attrs.water) return int{there[x]};
        }
        return -1;
    };
    auto settle = [&](Span& s, int colour) {
        screen.RecolourPixelRun(s.row, s.first, s.last, attrs.unknown, colour);
        s.open = false;
    };
    auto pass = [&](auto begin, auto end) {
        bool changed = false;
        for (auto it = begin; it != end; ++it) {
            Span& s = *it;
            if (!s.open) continue;
            int colour = decidedNeighbour(s, s.row - 1);
            if (colour < 0) colour = decidedNeighbour(s, s.row + 1);
            if (colour < 0) continue;
            settle(s, colour);
            changed = true;
        }
        return changed;
    };
    auto propagate = [&] {
        for (int round = 0; round < 4; ++round) {
            const bool down = pass(f.spans.begin(), f.spans.end());
            const bool up = pass(f.spans.rbegin(), f.spans.rend());
            if (!down && !up) break;
        }
    };
    // When nothing at all is decided, one answer of the map does for the
    // first open span and spreads from there.
    constexpr int kMaxQuestions = 16;
    bool anyDecided = !f.keys.empty();
    for (int question = 0; question <= kMaxQuestions; ++question) {
        if (anyDecided) propagate();
        auto open = std::find_if(f.spans.begin(), f.spans.end(), [](const Span& s) { return s.open; });
        if (open == f.spans.end()) return;
        if (question == kMaxQuestions) break;
        // The open pixel nearest the middle of the span.
        const uint8_t* here = page.data() + static_cast<size_t>(open->row) * Screen::kWidth;
        const int32_t middle = (open->first + open->last) / 2;
        int32_t column = -1;
        for (int32_t d = 0; column < 0 && d <= open->last - open->first; ++d) {
            if (middle - d >= open->first && here[middle - d] == attrs.unknown) column = middle - d;
            else if (middle + d <= open->last && here[middle + d] == attrs.unknown) column = middle + d;
        }
        if (column < 0) {
            open->open = false;
            continue;
        }
        settle(*open, landAt(column, open->row) ? attrs.land : attrs.water);
        anyDecided = true;
    }
    for (Span& s : f.spans)
        if (s.open) settle(s, attrs.water);
}

bool MapPointIsLand(const MapData& map, GlobePoint point)
{
    // The meridian plane of the point, its normal pointing east.
    const double px = point.x, py = point.y, pz = point.z;
    const double ex = -py, ey = px;
    const double pointSin = pz / std::sqrt(px * px + py * py + pz * pz);
    double northSin = 2, southSin = -2;  // nearest crossings so far
    bool northEast = false, southEast = false;
    for (LineClass c : {LineClass::CoastA, LineClass::CoastB, LineClass::CoastC}) {
        const PolylineSet& set = map.Class(c);
        const int segments = std::min<int>(set.segmentCount, static_cast<int>(set.segmentLength.size()));
        size_t p = 0;
        for (int k = 0; k < segments; ++k) {
            const int length = set.segmentLength[static_cast<size_t>(k)];
            if (length <= 0) continue;
            if (p + static_cast<size_t>(length) > set.points.size()) break;
            for (size_t i = p + 1; i < p + static_cast<size_t>(length); ++i) {
                const GlobePoint a = set.points[i - 1], b = set.points[i];
                const double sa = ex * a.x + ey * a.y, sb = ex * b.x + ey * b.y;
                if ((sa < 0) == (sb < 0)) continue;
                const double t = sa / (sa - sb);
                const double ix = a.x + t * (b.x - a.x), iy = a.y + t * (b.y - a.y), iz = a.z + t * (b.z - a.z);
                if (ix * px + iy * py <= 0) continue;  // the other half of the great circle
                const double s = iz / std::sqrt(ix * ix + iy * iy + iz * iz);
                const bool east = sb > sa;
                if (s >= pointSin && s < northSin) northSin = s, northEast = east;
                if (s < pointSin && s > southSin) southSin = s, southEast = east;
            }
            p += static_cast<size_t>(length);
        }
    }
    // Land on the left: a line going east has the land to its north.
    if (northSin <= 1) return !northEast;
    if (southSin >= -1) return southEast;
    return false;
}

#include "view/coast_fill.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// A crossing of a pixel row, as one small number: the first pixel column
// at or right of it (of its column in 1/256 pixel, floored), doubled, plus
// 1 when the land lies to the right (larger columns). Columns are held to
// 0 .. kWidth: the crossings beyond either edge of the screen bound no
// pixel between them, so they fall into one group either way. Held so,
// the column is never negative and truncating it floors it.
uint16_t CrossingKey(double column, bool landRight)
{
    const double held = column > 0 ? std::min(column, double{Screen::kWidth}) : 0.0;
    const auto fixed = static_cast<int32_t>(held * 256);
    return static_cast<uint16_t>(((fixed + 255) >> 8) * 2 + (landRight ? 1 : 0));
}
int32_t KeyColumn(uint16_t key) { return key >> 1; }
int KeySide(uint16_t key) { return (key & 1) * 2 - 1; }  // +1 land right, -1 land left

// Rows are sampled a little below their centres, so that a row through a
// vertex meets each of its two edges once (or, at a turning point, both at
// separate places).
constexpr double kRowOffset = 1.0 / 64;

// Its columns first .. last hold every open pixel of it; the question of
// the map goes to the open pixel nearest the middle of all its columns.
struct Span {
    int32_t row, first, last, middle;
    bool open;
    int hint;  // the colour of the one crossing it rests on, or -1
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

// The crossings of one row on one pixel column: the surplus of land to
// the right over land to the left.
struct ColumnCrossings {
    int32_t column;
    int surplus;
};

constexpr size_t kColumnWords = (Screen::kWidth + 1 + 63) / 64;

}  // namespace

struct FillScratch {
    std::array<std::vector<uint16_t>, Screen::kHeight> rows;  // crossing keys, unsorted
    std::array<uint64_t, kColumnWords> occupied{};            // between uses 0
    std::array<int, Screen::kWidth + 1> surplus{};            // between uses 0
    std::vector<ColumnCrossings> columns;
    std::vector<Span> spans;
    std::vector<CrossingGroup> groups;
    std::vector<uint32_t> steps;      // the indices of the steps to another row
    std::vector<uint8_t> startMarks;  // 1 at the first point of each line, between uses 0
};

namespace {

// Most steps of a line stay on their pixel row (some ten points a pixel at
// the globe view): over all lines at once, marking where each starts, their
// indices are dropped without a branch first, which would be mispredicted
// as often as not, and only the rest are crossed.
template <typename EdgeFn>
void ForEachEdge(const CoastEdges& edges, std::vector<uint32_t>& steps, std::vector<uint8_t>& startMarks, EdgeFn fn)
{
    const std::span<const PixelPoint> points = edges.Points();
    if (steps.size() < points.size()) steps.resize(points.size());
    if (startMarks.size() < points.size()) startMarks.resize(points.size());
    for (const uint32_t start : edges.Starts()) startMarks[start] = 1;
    size_t n = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        steps[n] = static_cast<uint32_t>(i);
        // Counted as integers, so no branch is taken either way.
        n += static_cast<size_t>(points[i - 1].y != points[i].y) & static_cast<size_t>(startMarks[i] == 0);
    }
    for (const uint32_t start : edges.Starts()) startMarks[start] = 0;
    for (size_t j = 0; j < n; ++j) fn(points[steps[j] - 1], points[steps[j]]);
}

// The crossings of every row.
void CollectCrossings(const CoastEdges& edges, const TrustedColumns& trusted, FillScratch& f)
{
    static constexpr int32_t rows = Screen::kHeight;
    for (std::vector<uint16_t>& row : f.rows) row.clear();
    const bool limited = trusted.from.size() == static_cast<size_t>(rows) && trusted.to.size() == trusted.from.size();
    ForEachEdge(edges, f.steps, f.startMarks, [&](PixelPoint a, PixelPoint b) {
        // Going down the screen (south, with the land on the left) the land
        // lies to the east: to the right.
        const bool landRight = b.y > a.y;
        const int32_t top = landRight ? a.y : b.y, bottom = landRight ? b.y : a.y;
        const int32_t lo = std::max(top, int32_t{0});
        const int32_t hi = std::min(bottom, rows);  // rows lo .. hi-1
        if (lo >= hi) return;
        const double slope = static_cast<double>(b.x - a.x) / (b.y - a.y);
        for (int32_t y = lo; y < hi; ++y) {
            const double column = a.x + (y - a.y + kRowOffset) * slope;
            const auto k = static_cast<size_t>(y);
            if (limited && !(column >= trusted.from[k] && column <= trusted.to[k])) continue;
            f.rows[k].push_back(CrossingKey(column, landRight));
        }
    });
}

// The crossings of one row in column order, with those on one pixel
// column taken together: no pixel lies between them, so their order among
// themselves does not matter to the groups. Bucketed instead of sorted: a
// row holds a few dozen crossings in no order, and a sort would mispredict
// nearly every comparison.
void OrderByColumn(std::span<const uint16_t> keys, FillScratch& f)
{
    for (const uint16_t key : keys) {
        const auto column = static_cast<size_t>(KeyColumn(key));
        f.occupied[column / 64] |= uint64_t{1} << (column % 64);
        f.surplus[column] += KeySide(key);
    }
    f.columns.clear();
    for (size_t w = 0; w < kColumnWords; ++w) {
        for (uint64_t bits = std::exchange(f.occupied[w], 0); bits != 0; bits &= bits - 1) {
            const size_t column = w * 64 + static_cast<size_t>(std::countr_zero(bits));
            f.columns.push_back({static_cast<int32_t>(column), std::exchange(f.surplus[column], 0)});
        }
    }
}

}  // namespace

namespace {

// The groups of one row, from its crossings in column order.
void GroupCrossings(std::span<const ColumnCrossings> crossings, const uint8_t* rowPixels, int water,
                    std::vector<CrossingGroup>& groups)
{
    constexpr int32_t kLastColumn = Screen::kWidth - 1;
    auto anyToFill = [&](int32_t first, int32_t last) {
        last = std::min(last, kLastColumn);
        return first <= last && std::memchr(rowPixels + first, water, static_cast<size_t>(last - first + 1));
    };
    groups.clear();
    const size_t count = crossings.size();
    for (size_t i = 0; i < count;) {
        int surplus = 0;
        size_t j = i;
        do {
            surplus += crossings[j].surplus;
            ++j;
        } while (j < count && !anyToFill(crossings[j - 1].column, crossings[j].column - 1));
        if (surplus != 0) groups.push_back({crossings[i].column, crossings[j - 1].column, surplus > 0});
        i = j;
    }
}

// The pixels of the open and the weak spans, with what is known of them.
class OpenSpans {
public:
    OpenSpans(Screen& screen, const CoastFillAttrs& attrs, std::vector<Span>& spans)
        : screen_(screen), attrs_(attrs), spans_(spans), page_(screen.PagePixels(screen.ActivePage()).data())
    {
        spans_.clear();
    }

    // Paints one span: land, water (already there), or open with a hint
    // of its colour (-1 for none) when its crossings leave it in doubt.
    void Put(int32_t row, int32_t first, int32_t last, int colour, bool weak)
    {
        first = std::max(first, int32_t{0});
        last = std::min(last, int32_t{Screen::kWidth - 1});
        if (first > last) return;
        if (!weak && colour == attrs_.land) {
            screen_.RecolourPixelRun(row, first, last, attrs_.water, attrs_.land);
        } else if (weak || colour < 0) {
            if (screen_.RecolourPixelRun(row, first, last, attrs_.water, attrs_.unknown) > 0)
                spans_.push_back(OpenExtent(row, first, last, colour));
        }
    }
    bool Empty() const { return spans_.empty(); }

    // Open spans take the colour of a decided pixel just above or below
    // one of theirs: with neither pixel on a drawn line, no coast passes
    // between them.
    void Propagate()
    {
        for (int round = 0; round < 4; ++round) {
            const bool down = Pass(spans_.begin(), spans_.end());
            const bool up = Pass(spans_.rbegin(), spans_.rend());
            if (!down && !up) break;
        }
    }
    // Spans that no neighbour decided keep the colour their one crossing
    // gave them.
    bool SettleHints()
    {
        bool any = false;
        for (Span& s : spans_)
            if (s.open && s.hint >= 0) Settle(s, s.hint), any = true;
        return any;
    }
    // The first span still open that has no hint, and its open pixel
    // nearest its middle, or nothing.
    std::optional<std::pair<Span*, int32_t>> NextQuestion()
    {
        for (Span& s : spans_) {
            if (!s.open || s.hint >= 0) continue;
            const uint8_t* here = Row(s.row);
            const int32_t middle = s.middle;
            for (int32_t d = 0; middle - d >= s.first || middle + d <= s.last; ++d) {
                if (middle - d >= s.first && here[middle - d] == attrs_.unknown) return std::pair{&s, middle - d};
                if (middle + d <= s.last && here[middle + d] == attrs_.unknown) return std::pair{&s, middle + d};
            }
            s.open = false;
        }
        return std::nullopt;
    }
    void Settle(Span& s, int colour)
    {
        screen_.RecolourPixelRun(s.row, s.first, s.last, attrs_.unknown, colour);
        s.open = false;
    }
    void SettleRest(int colour)
    {
        for (Span& s : spans_)
            if (s.open) Settle(s, colour);
    }

private:
    static constexpr uint64_t kOnes = 0x0101010101010101u, kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    static uint64_t Word(const uint8_t* p)
    {
        uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    }
    // The top bit of each byte of `word` that is the byte repeated in
    // `pattern`, exactly (no borrow runs from one byte into the next).
    static uint64_t EqualBytes(uint64_t word, uint64_t pattern)
    {
        const uint64_t x = word ^ pattern;
        return ~(((x & kLow7) + kLow7) | x | kLow7);
    }
    static bool AnyEqual(uint64_t word, uint64_t pattern) { return EqualBytes(word, pattern) != 0; }
    const uint8_t* Row(int32_t row) const { return page_ + static_cast<size_t>(row) * Screen::kWidth; }
    // A span just made open, narrowed to its open pixels, at least one:
    // the end spans of rows across the globe reach over the background to
    // the screen's edge, and every later pass over the span reads it all.
    // Kept out of line, so that Put, called for every span, stays inline.
    [[gnu::noinline]] Span OpenExtent(int32_t row, int32_t first, int32_t last, int hint) const
    {
        const uint8_t* here = Row(row);
        const int32_t middle = (first + last) / 2;
        // A word with an open pixel tells where the first (lowest byte) or
        // the last (highest) of them lies.
        uint64_t open = 0;
        while (first + 8 <= last + 1 && (open = EqualBytes(Word(here + first), unknownWord_)) == 0) first += 8;
        if (open != 0) first += std::countr_zero(open) / 8;
        while (here[first] != attrs_.unknown) ++first;
        open = 0;
        while (last - 7 >= first && (open = EqualBytes(Word(here + last - 7), unknownWord_)) == 0) last -= 8;
        if (open != 0) last -= std::countl_zero(open) / 8;
        while (here[last] != attrs_.unknown) --last;
        return {row, first, last, middle, true, hint};
    }
    int DecidedNeighbour(const Span& s, int32_t row) const
    {
        if (row < 0 || row >= Screen::kHeight) return -1;
        const uint8_t* here = Row(s.row);
        const uint8_t* there = Row(row);
        int32_t x = s.first;
        // Eight pixels at a time past the ones that cannot answer: most
        // spans wait for a neighbour that is still open itself.
        for (; x + 8 <= s.last + 1; x += 8)
            if (AnyEqual(Word(here + x), unknownWord_) &&
                (AnyEqual(Word(there + x), landWord_) || AnyEqual(Word(there + x), waterWord_)))
                break;
        for (; x <= s.last; ++x) {
            if (here[x] != attrs_.unknown) continue;
            if (there[x] == attrs_.land || there[x] == attrs_.water) return int{there[x]};
        }
        return -1;
    }
    template <typename It>
    bool Pass(It begin, It end)
    {
        bool changed = false;
        for (It it = begin; it != end; ++it) {
            Span& s = *it;
            if (!s.open) continue;
            int colour = DecidedNeighbour(s, s.row - 1);
            if (colour < 0) colour = DecidedNeighbour(s, s.row + 1);
            if (colour < 0) continue;
            Settle(s, colour);
            changed = true;
        }
        return changed;
    }

    Screen& screen_;
    const CoastFillAttrs& attrs_;
    const uint64_t unknownWord_ = kOnes * static_cast<uint8_t>(attrs_.unknown);
    const uint64_t landWord_ = kOnes * static_cast<uint8_t>(attrs_.land);
    const uint64_t waterWord_ = kOnes * static_cast<uint8_t>(attrs_.water);
    std::vector<Span>& spans_;
    const uint8_t* page_;
};

}  // namespace

namespace {

// A page that no coast crosses, all in the sea's colour (the globe covers
// it and no line is on it), is one region. The spans would make every row
// open, ask the map at the middle of the top row and spread its answer
// over the rest; it is asked there and set in one pass instead, the
// fill's whole cost at a high magnification away from the coasts.
bool FillUncrossedPage(Screen& screen, const CoastFillAttrs& attrs, const FillScratch& f,
                       const std::function<bool(int32_t, int32_t)>& landAt)
{
    for (const std::vector<uint16_t>& row : f.rows)
        if (!row.empty()) return false;
    std::array<uint8_t, Screen::kWidth> sea;
    sea.fill(static_cast<uint8_t>(attrs.water));
    const uint8_t* page = screen.PagePixels(screen.ActivePage()).data();
    for (size_t y = 0; y < Screen::kHeight; ++y)
        if (std::memcmp(page + y * Screen::kWidth, sea.data(), sea.size()) != 0) return false;
    if (!landAt((Screen::kWidth - 1) / 2, 0)) return true;
    screen.RewriteRows([&](int, std::span<uint8_t, Screen::kWidth> pixels) {
        std::fill(pixels.begin(), pixels.end(), static_cast<uint8_t>(attrs.land));
    });
    return true;
}

}  // namespace

CoastFill::CoastFill() : scratch_(std::make_unique<FillScratch>()) {}

CoastFill::~CoastFill() = default;

void CoastFill::Fill(Screen& screen, const CoastEdges& edges, const CoastFillAttrs& attrs,
                     const TrustedColumns& trusted, const std::function<bool(int32_t, int32_t)>& landAt)
{
    FillScratch& f = *scratch_;
    CollectCrossings(edges, trusted, f);
    if (FillUncrossedPage(screen, attrs, f, landAt)) return;
    OpenSpans open(screen, attrs, f.spans);
    constexpr int32_t kLastColumn = Screen::kWidth - 1;
    auto side = [&](bool land) { return land ? attrs.land : attrs.water; };
    const uint8_t* page = screen.PagePixels(screen.ActivePage()).data();
    for (int32_t y = 0; y < Screen::kHeight; ++y) {
        OrderByColumn(f.rows[static_cast<size_t>(y)], f);
        GroupCrossings(f.columns, page + static_cast<size_t>(y) * Screen::kWidth, attrs.water, f.groups);
        const std::vector<CrossingGroup>& g = f.groups;
        if (g.empty()) {
            open.Put(y, 0, kLastColumn, -1, false);
            continue;
        }
        // The spans at the ends of a row rest on one crossing each: a
        // crossing of two shores there (a lake's lobe turned inside out by
        // the simplification) would colour the whole rest of the row. Rows
        // beside them overrule them.
        open.Put(y, 0, g.front().from - 1, side(!g.front().landRight), true);
        for (size_t i = 1; i < g.size(); ++i) {
            const int32_t first = g[i - 1].to, last = g[i].from - 1;
            if (first > kLastColumn) break;
            if (last < 0) continue;
            const bool fromLeft = g[i - 1].landRight, fromRight = !g[i].landRight;
            open.Put(y, first, last, fromLeft == fromRight ? side(fromLeft) : -1, false);
        }
        open.Put(y, g.back().to, kLastColumn, side(g.back().landRight), true);
    }
    if (open.Empty()) return;

    // What the crossings leave open takes its colour from the rows beside
    // it; where that does not reach, one answer of the map does for an open
    // span and spreads from there. An answer of the map is asked before
    // the hints settle: a hint is one crossing's word, and one wrong
    // crossing is what the hints stand in doubt of.
    auto ask = [&] {
        const auto next = open.NextQuestion();
        if (!next) return false;
        open.Settle(*next->first, landAt(next->second, next->first->row) ? attrs.land : attrs.water);
        open.Propagate();
        return true;
    };
    open.Propagate();
    ask();
    if (open.SettleHints()) open.Propagate();
    constexpr int kMaxQuestions = 15;
    for (int question = 0; question < kMaxQuestions; ++question)
        if (!ask()) return;
    open.SettleRest(attrs.water);
}

namespace {

// The nearest crossings of a meridian, north and south of a point on it.
class MeridianCrossings {
public:
    explicit MeridianCrossings(GlobePoint point)
        : px_(point.x), py_(point.y), ex_(-py_), ey_(px_),
          pointSin_(point.z / std::sqrt(px_ * px_ + py_ * py_ + static_cast<double>(point.z) * point.z))
    {
    }

    void Step(GlobePoint a, GlobePoint b)
    {
        const double sa = ex_ * a.x + ey_ * a.y, sb = ex_ * b.x + ey_ * b.y;
        if ((sa < 0) == (sb < 0)) return;
        const double t = sa / (sa - sb);
        const double ix = a.x + t * (b.x - a.x), iy = a.y + t * (b.y - a.y), iz = a.z + t * (b.z - a.z);
        if (ix * px_ + iy * py_ <= 0) return;  // the other half of the great circle
        const double s = iz / std::sqrt(ix * ix + iy * iy + iz * iz);
        const bool east = sb > sa;
        if (s >= pointSin_ && s < northSin_) northSin_ = s, northEast_ = east;
        if (s < pointSin_ && s > southSin_) southSin_ = s, southEast_ = east;
    }

    bool Land() const
    {
        // Land on the left: a line going east has the land to its north.
        if (northSin_ <= 1) return !northEast_;
        if (southSin_ >= -1) return southEast_;
        return false;
    }

private:
    // The meridian plane of the point, its normal pointing east.
    double px_, py_, ex_, ey_, pointSin_;
    double northSin_ = 2, southSin_ = -2;  // nearest crossings so far
    bool northEast_ = false, southEast_ = false;
};

}  // namespace

bool MapPointIsLand(const MapData& map, GlobePoint point)
{
    MeridianCrossings crossings(point);
    // Only the steps whose longitudes reach the point's can cross its
    // meridian; the index holds them in the order of the map.
    if (!map.index.coastBands.empty() && (point.x != 0 || point.y != 0)) {
        const auto band = CoastBandOf(std::atan2(static_cast<double>(point.y), static_cast<double>(point.x)));
        for (const CoastStep& step : map.index.coastBands[static_cast<size_t>(band)])
            crossings.Step(step.from, step.to);
        return crossings.Land();
    }
    for (LineClass c : {LineClass::CoastA, LineClass::CoastB, LineClass::CoastC})
        ForEachSegment(map.Class(c), [&](std::span<const GlobePoint> segment) {
            for (size_t i = 1; i < segment.size(); ++i) crossings.Step(segment[i - 1], segment[i]);
        });
    return crossings.Land();
}

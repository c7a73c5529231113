// Names are placed greedily, best place first: each tries a few spots
// beside its mark (right, left, a little higher or lower, then above and
// below) and takes the first whose pixels are all free. The free pixels
// are a bit per pixel, so a spot is tested a word at a time; the marks
// drawn as rings, the dots of the places likeliest to be named, the text
// rows at the top and bottom and the view box are taken before any name is
// placed. Every name is drawn with a one-pixel rim in the background
// attribute, so it reads on land, sea and lines alike.

#include "view/place_labels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>

#include "screen/attributes.h"
#include "screen/display.h"
#include "screen/font8x14.h"
#include "view/class_attributes.h"
#include "view/globe_scene.h"
#include "view/view_geometry.h"

namespace {

constexpr int kCapitalAttr = kYellowAttr;
constexpr int kNameAttr = kWhiteAttr;
constexpr int kRimAttr = kBackgroundAttr;
// Pixels between a mark and its name, and between two names' rims side by
// side (wide enough not to read as one name) and one above the other.
constexpr int kMarkGap = 2;
constexpr int kNameGapAcross = 6;
constexpr int kNameGapDown = 2;
// Places tried for a name in one picture: where they lie thick, those
// beyond are lesser towns that would seldom find room.
constexpr int kMostTries = 4 * kMostNames;
// Marks this wide (half width, pixels) and wider are drawn as rings.
constexpr int kRingMarkRadius = 2;
// Names beside marks at least this deep (km): nearer the limb a name
// would crowd the globe's rim, where the land is seen edge on.
constexpr int kLeastNamedDepthKm = 2000;
// Circles are drawn this much lower than wide, to look round on a 4:3
// display of 640 x 350 pixels (as the screen draws them).
constexpr double kCircleAspect = 4.0 * 350.0 / (3.0 * 640.0);
// The ring around a marked place, and how far (pixels) it may drift from
// the centre before the place counts as left.
constexpr int kRingRadius = 7;
constexpr float kCentredPixels = 1.5f;
// A name's row with its rim: bit i is the column i - 1 from the text's left.
using RowBits = std::array<uint64_t, 4>;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive

    Box Grown(int across, int down) const { return {left - across, top - down, right + across, bottom + down}; }
    bool Inside(int width, int height) const { return left >= 0 && top >= 0 && right < width && bottom < height; }
};

// One bit per pixel of the screen: taken or free.
class TakenPixels {
public:
    void Clear() { rows_ = {}; }

    // Pixels off the screen count as free and are never taken.
    bool Free(const Box& box) const
    {
        const Box on = OnScreen(box);
        for (int y = on.top; y <= on.bottom; ++y)
            for (int w = on.left / 64; w <= on.right / 64; ++w)
                if ((rows_[Row(y)][Word(w)] & Mask(on, w)) != 0) return false;
        return true;
    }

    void Take(const Box& box)
    {
        const Box on = OnScreen(box);
        for (int y = on.top; y <= on.bottom; ++y)
            for (int w = on.left / 64; w <= on.right / 64; ++w) rows_[Row(y)][Word(w)] |= Mask(on, w);
    }

private:
    static constexpr int kWords = (Screen::kWidth + 63) / 64;
    static size_t Row(int y) { return static_cast<size_t>(y); }
    // The part of the box on the screen; none (bottom above top) when it
    // lies wholly off it.
    static Box OnScreen(Box box)
    {
        box.left = std::max(box.left, 0);
        box.top = std::max(box.top, 0);
        box.right = std::min(box.right, Screen::kWidth - 1);
        box.bottom = std::min(box.bottom, Screen::kHeight - 1);
        if (box.left > box.right) box.bottom = box.top - 1;
        return box;
    }
    static size_t Word(int w) { return static_cast<size_t>(w); }
    // The bits of word w within the box's columns.
    static uint64_t Mask(const Box& box, int w)
    {
        const int from = std::max(box.left - 64 * w, 0);
        const int to = std::min(box.right - 64 * w, 63);
        const uint64_t upTo = to == 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1;
        return upTo & ~((uint64_t{1} << from) - 1);
    }
    std::array<std::array<uint64_t, kWords>, Screen::kHeight> rows_{};
};

// What a glyph of the 8 x 14 font inks: its first and last rows and the
// columns of any row. Known for every glyph before the first name.
struct GlyphInk {
    int top = Screen::kCellHeight, bottom = -1;
    uint8_t columns = 0;
};
using GlyphInkTable = std::array<GlyphInk, 256>;

GlyphInkTable MakeGlyphInkTable()
{
    GlyphInkTable table{};
    for (size_t code = 0; code < table.size(); ++code)
        for (int r = 0; r < Screen::kCellHeight; ++r) {
            const uint8_t row = kFont8x14[code][static_cast<size_t>(r)];
            if (row == 0) continue;
            table[code].columns |= row;
            table[code].top = std::min(table[code].top, r);
            table[code].bottom = std::max(table[code].bottom, r);
        }
    return table;
}

// The ink of a text: which rows and columns it covers, from the top left
// of its first cell.
struct Ink {
    int left = 0, right = -1, top = Screen::kCellHeight, bottom = -1;
};

Ink InkOf(const GlyphInkTable& glyphs, std::string_view text)
{
    Ink ink;
    for (const char c : text) {
        const GlyphInk& glyph = glyphs[static_cast<uint8_t>(c)];
        ink.top = std::min(ink.top, glyph.top);
        ink.bottom = std::max(ink.bottom, glyph.bottom);
    }
    if (ink.bottom < 0) return ink;
    ink.left = std::countl_zero(glyphs[static_cast<uint8_t>(text.front())].columns);
    ink.right =
        8 * static_cast<int>(text.size()) - 1 - std::countr_zero(glyphs[static_cast<uint8_t>(text.back())].columns);
    return ink;
}

// A byte with its bits in the other order: the font keeps the leftmost
// pixel in the top bit, a row of bits keeps it in the lowest.
constexpr std::array<uint8_t, 256> kReversedBytes = [] {
    std::array<uint8_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int c = 0; c < 8; ++c) table[static_cast<size_t>(b)] |= static_cast<uint8_t>(((b >> (7 - c)) & 1) << c);
    return table;
}();

// Font row r of the text, column c of letter i on bit 1 + 8 i + c.
RowBits GlyphRow(std::string_view text, int r)
{
    RowBits bits{};
    for (size_t i = 0; i < text.size(); ++i) {
        const uint64_t reversed = kReversedBytes[kFont8x14[static_cast<uint8_t>(text[i])][static_cast<size_t>(r)]];
        const size_t bit = 1 + 8 * i;
        bits[bit / 64] |= reversed << (bit % 64);
        if (bit % 64 > 56) bits[bit / 64 + 1] |= reversed >> (64 - bit % 64);
    }
    return bits;
}

RowBits Or(RowBits a, const RowBits& b)
{
    for (size_t w = 0; w < a.size(); ++w) a[w] |= b[w];
    return a;
}

// The row with every bit also set one column left and right of it.
RowBits Widened(const RowBits& a)
{
    RowBits out = a;
    for (size_t w = 0; w < a.size(); ++w) {
        out[w] |= a[w] << 1 | a[w] >> 1;
        if (w > 0) out[w] |= a[w - 1] >> 63;
        if (w + 1 < a.size()) out[w] |= a[w + 1] << 63;
    }
    return out;
}

// A name to draw: the top left of its first cell, its attribute, and the
// bits of its letters and of their rim for the font's rows and one more
// above and below (index r + 1 for row r).
struct PlacedName {
    static constexpr int kRows = Screen::kCellHeight + 2;
    int x = 0, y = 0;
    int attribute = kNameAttr;
    std::array<RowBits, kRows> ink{}, rim{};

    void SetText(std::string_view text)
    {
        ink = {};
        for (int r = 0; r < Screen::kCellHeight; ++r) ink[static_cast<size_t>(r + 1)] = GlyphRow(text, r);
        for (size_t i = 0; i < rim.size(); ++i) {
            RowBits near = ink[i];
            if (i > 0) near = Or(near, ink[i - 1]);
            if (i + 1 < ink.size()) near = Or(near, ink[i + 1]);
            rim[i] = Widened(near);
        }
    }
};

// Writes row r (-1 .. 14) of a name: the rim where ink is near, then the ink.
void WriteNameRow(std::span<uint8_t, Screen::kWidth> row, const PlacedName& name, int r)
{
    const RowBits& ink = name.ink[static_cast<size_t>(r + 1)];
    const RowBits& rim = name.rim[static_cast<size_t>(r + 1)];
    for (size_t w = 0; w < rim.size(); ++w) {
        for (uint64_t bits = rim[w]; bits != 0; bits &= bits - 1) {
            const int bit = std::countr_zero(bits);
            const int x = name.x - 1 + 64 * static_cast<int>(w) + bit;
            if (x < 0 || x >= Screen::kWidth) continue;
            const bool inked = ((ink[w] >> bit) & 1) != 0;
            row[static_cast<size_t>(x)] = static_cast<uint8_t>(inked ? name.attribute : kRimAttr);
        }
    }
}

// A mark in view that may carry a name.
struct MarkInView {
    uint32_t rank = 0;
    int x = 0, y = 0;    // pixel
    int rx = 0, ry = 0;  // half width and height, pixels

    Box Pixels() const { return {x - rx, y - ry, x + rx, y + ry}; }
};

}  // namespace

struct LabelBuffers {
    GlyphInkTable glyphs = MakeGlyphInkTable();
    TakenPixels taken;
    // The screen's edges, the names and their marks alone, and the names
    // alone: a capital that finds no spot clear of every mark (the suburbs
    // of a great city lie thick round it) may cover the marks of lesser
    // places, which then go unnamed.
    TakenPixels beforeMarks, names;
    std::vector<MarkInView> marks, namedMarks;
    std::vector<PlacedName> placed;
    std::vector<NameBox> boxes;
};

void LabelBuffersDeleter::operator()(LabelBuffers* buffers) const { delete buffers; }

LabelBuffersPtr MakeLabelBuffers() { return LabelBuffersPtr(new LabelBuffers); }

namespace {

// Pixels per kilometre of the world window across.
float ScaleOf(const Screen& screen)
{
    return std::fabs(screen.WorldToPixel(1000, Axis::X) - screen.WorldToPixel(0, Axis::X)) / 1000;
}

// Half the width and height in pixels of a circle `radiusPixels` wide;
// 0 for a mark drawn as a dot.
std::pair<int, int> CircleHalfSize(double radiusPixels)
{
    return {static_cast<int>(std::lround(radiusPixels)), static_cast<int>(std::lround(radiusPixels * kCircleAspect))};
}

class NamePlacer {
public:
    NamePlacer(GlobeScene& s, LabelBuffers& buffers) : s_(s), b_(buffers), scale_(ScaleOf(s.screen)) {}

    void TakeScreenEdges()
    {
        for (TakenPixels* pixels : {&b_.taken, &b_.beforeMarks}) {
            pixels->Take({0, 0, Screen::kWidth - 1, kNamesTopRow - 1});
            pixels->Take({0, kNamesBottomRow + 1, Screen::kWidth - 1, Screen::kHeight - 1});
            pixels->Take({kViewBoxLeft, 0, Screen::kWidth - 1, kViewBoxBottom});
        }
    }

    // Takes the pixels of every mark in view; those with a place of their
    // own go on the list of marks that may be named.
    void TakeMarks(bool namesOn)
    {
        b_.marks.clear();
        const FeatureData& f = s_.store.features;
        const bool summits = s_.view.magnification >= kSummitNamesMagnification;
        if (s_.mountainsOn) {
            const size_t count =
                std::min<size_t>(static_cast<size_t>(std::max<int16_t>(f.mountainCount, 0)), f.mountainMarks.size());
            for (size_t i = 0; i < count; ++i) {
                const MarkRecord& m = f.mountainMarks[i];
                const ViewPoint v = ToView(s_.matrix, m.point);
                if (v.depth <= s_.view.limbDepth) continue;
                // Round symbols are 5 or 10 km across, peaks 6.
                const float radius = (m.kind & 192) == 0 ? 6.0f : (m.kind & 3) != 0 ? 5.0f : 10.0f;
                AddMark(m.point, v, radius, namesOn && summits);
            }
        }
        if (s_.citiesOn) TakeCities(namesOn);
    }

    // The ring and name of the marked place, before every other name.
    void PlaceMarked()
    {
        if (!s_.markedPlace) return;
        const ViewPoint v = ToView(s_.matrix, s_.markedPlace->point);
        const float x = Column(v.screenX), y = Row(v.screenY);
        const float cx = s_.screen.WorldToPixel(0, Axis::X), cy = s_.screen.WorldToPixel(0, Axis::Y);
        if (v.depth <= 0 || std::fabs(x - cx) > kCentredPixels || std::fabs(y - cy) > kCentredPixels) {
            s_.markedPlace.reset();
            return;
        }
        for (const int r : {kRingRadius, kRingRadius + 1})
            s_.screen.DrawCircle(v.screenX, v.screenY, static_cast<float>(r) / scale_, kCapitalAttr);
        const auto px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
        const auto [rx, ry] = CircleHalfSize(kRingRadius + 1);
        const MarkInView ring{0, px, py, rx, ry};
        b_.taken.Take(ring.Pixels());
        b_.beforeMarks.Take(ring.Pixels());
        Place(ring, s_.markedPlace->text, kCapitalAttr, true, b_.taken);
    }

    void PlaceNamesOfMarks()
    {
        std::sort(b_.marks.begin(), b_.marks.end(),
                  [](const MarkInView& a, const MarkInView& b) { return a.rank < b.rank; });
        // The dots of the places likeliest to be named are kept clear from
        // the start, so that a name placed early does not hide one of them.
        const size_t likely = std::min<size_t>(b_.marks.size(), 2 * kMostNames);
        for (size_t i = 0; i < likely; ++i) b_.taken.Take(b_.marks[i].Pixels());
        const auto& entries = s_.placeNames.Entries();
        int named = 0, tried = 0;
        uint32_t last = UINT32_MAX;
        for (const MarkInView& mark : b_.marks) {
            if (named >= kMostNames || tried >= kMostTries) break;
            if (mark.rank == last) continue;  // one name for the marks of one place
            last = mark.rank;
            const PlaceNames::Entry& entry = entries[mark.rank];
            if (s_.markedPlace && entry.point == s_.markedPlace->point) continue;  // named with its ring
            if (NearANamedMark(mark)) continue;
            ++tried;
            const bool kept = mark.rx >= kRingMarkRadius || static_cast<size_t>(&mark - b_.marks.data()) < likely;
            const bool capital = entry.kind == NameKind::Capital;
            const std::string_view text = s_.placeNames.Text(entry);
            const int attribute = capital ? kCapitalAttr : kNameAttr;
            named += Place(mark, text, attribute, kept, b_.taken) ||
                     (capital && Place(mark, text, attribute, kept, b_.beforeMarks));
        }
    }

private:
    // A mark this near (pixels) a named one would look like it has its name.
    static constexpr int kSeparateMarkPixels = 3;
    bool NearANamedMark(const MarkInView& mark) const
    {
        return std::any_of(b_.namedMarks.begin(), b_.namedMarks.end(), [&](const MarkInView& named) {
            return std::abs(named.x - mark.x) <= kSeparateMarkPixels &&
                   std::abs(named.y - mark.y) <= kSeparateMarkPixels;
        });
    }

    float Column(int16_t x) const { return s_.screen.WorldToPixel(x, Axis::X); }
    float Row(int16_t y) const { return s_.screen.WorldToPixel(y, Axis::Y); }

    void TakeCities(bool namesOn)
    {
        const FeatureData& f = s_.store.features;
        const size_t markCount = f.cityMarks.size();
        const size_t clusters =
            std::min<size_t>(static_cast<size_t>(std::max<int16_t>(f.cityClusterCount, 0)), f.cityClusterSizes.size());
        size_t first = 0;
        for (size_t c = 0; c < clusters; ++c) {
            const size_t n = f.cityClusterSizes[c];
            if (first + n > markCount) return;
            // A cluster is drawn whole when its first mark is in view.
            if (n > 0 && ToView(s_.matrix, f.cityMarks[first].point).depth >= s_.view.limbDepth) {
                for (size_t j = first; j < first + n; ++j) {
                    const MarkRecord& m = f.cityMarks[j];
                    AddMark(m.point, ToView(s_.matrix, m.point), m.kind >= 64 || m.kind == 8 ? 5.0f : 4.0f, namesOn);
                }
            }
            first += n;
        }
    }

    // A mark drawn as a ring is kept clear of every name; a smaller one
    // when its own place is named or likely to be (one under a name's rim
    // is a lesser place that goes unnamed, where the marks lie thick).
    void AddMark(GlobePoint point, ViewPoint v, float radiusKm, bool nameable)
    {
        const float x = Column(v.screenX), y = Row(v.screenY);
        if (x < -20 || x > Screen::kWidth + 20 || y < -20 || y > Screen::kHeight + 20) return;
        const auto [rx, ry] = CircleHalfSize(radiusKm * scale_);
        const MarkInView mark{0, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), rx, ry};
        if (rx >= kRingMarkRadius) b_.taken.Take(mark.Pixels());
        if (!nameable || v.depth < kLeastNamedDepthKm) return;
        if (const auto rank = s_.placeNames.RankAt(point)) {
            b_.marks.push_back(mark);
            b_.marks.back().rank = *rank;
        }
    }

    // Where the globe's disc shows, a name stays on it.
    bool OnGlobe(const Box& box) const
    {
        const float cx = s_.screen.WorldToPixel(0, Axis::X), cy = s_.screen.WorldToPixel(0, Axis::Y);
        const float rx = kEarthRadiusKm * scale_, ry = std::fabs(Row(kEarthRadiusKm) - cy);
        for (const int x : {box.left, box.right})
            for (const int y : {box.top, box.bottom}) {
                const float u = (static_cast<float>(x) - cx) / rx, w = (static_cast<float>(y) - cy) / ry;
                if (u * u + w * w > 1) return false;
            }
        return true;
    }

    // Tries the spots beside the mark in turn; true when the name found one.
    // `kept`: the mark's pixels were taken before any name was placed.
    // `area`: the pixels a name must keep off.
    bool Place(const MarkInView& mark, std::string_view text, int attribute, bool kept, const TakenPixels& area)
    {
        const Ink ink = InkOf(b_.glyphs, text);
        if (ink.bottom < 0) return false;
        const Box own = mark.Pixels();
        if ((!kept && !b_.taken.Free(own)) || !b_.names.Free(own)) return false;        // the dot lies under a name
        const int width = ink.right - ink.left + 3, height = ink.bottom - ink.top + 3;  // with the rim
        const int gapX = mark.rx + kMarkGap, gapY = mark.ry + kMarkGap;
        const int middle = mark.y - height / 2;
        // Beside the mark first, then a little higher or lower beside it,
        // then over and under it.
        const int shift = height / 2;
        const std::array<std::pair<int, int>, 12> spots = {{
            {mark.x + gapX, middle},                                         // right
            {mark.x - gapX - width + 1, middle},                             // left
            {mark.x + gapX, middle - shift},                                 // right, higher
            {mark.x + gapX, middle + shift},                                 // right, lower
            {mark.x - gapX - width + 1, middle - shift},                     // left, higher
            {mark.x - gapX - width + 1, middle + shift},                     // left, lower
            {mark.x + mark.rx / 2, mark.y - gapY - height + 1},              // above right
            {mark.x + mark.rx / 2, mark.y + gapY},                           // below right
            {mark.x - mark.rx / 2 - width + 1, mark.y - gapY - height + 1},  // above left
            {mark.x - mark.rx / 2 - width + 1, mark.y + gapY},               // below left
            {mark.x - width / 2, mark.y - gapY - height + 1},                // above
            {mark.x - width / 2, mark.y + gapY},                             // below
        }};
        for (const auto& [left, top] : spots) {
            const Box box{left, top, left + width - 1, top + height - 1};
            if (!box.Inside(Screen::kWidth, Screen::kHeight) || !area.Free(box) || !OnGlobe(box)) continue;
            for (TakenPixels* pixels : {&b_.taken, &b_.beforeMarks, &b_.names})
                pixels->Take(box.Grown(kNameGapAcross, kNameGapDown));
            b_.taken.Take(own);
            b_.beforeMarks.Take(own);
            b_.namedMarks.push_back(mark);
            // The rim's box starts one pixel before the ink.
            b_.placed.push_back({left + 1 - ink.left, top + 1 - ink.top, attribute});
            b_.placed.back().SetText(text);
            b_.boxes.push_back({box.left, box.top, box.right, box.bottom, std::string(text)});
            return true;
        }
        return false;
    }

    GlobeScene& s_;
    LabelBuffers& b_;
    float scale_;  // pixels per km
};

void DrawPlaced(Screen& screen, const std::vector<PlacedName>& placed)
{
    if (placed.empty()) return;
    screen.RewriteRows([&](int y, std::span<uint8_t, Screen::kWidth> row) {
        for (const PlacedName& name : placed) {
            const int r = y - name.y;
            if (r >= -1 && r <= Screen::kCellHeight) WriteNameRow(row, name, r);
        }
    });
}

}  // namespace

void DrawPlaceNames(GlobeScene& s)
{
    LabelBuffers& buffers = *s.labels;
    buffers.placed.clear();
    buffers.boxes.clear();
    buffers.namedMarks.clear();
    const bool names = s.namesOn && !s.placeNames.Empty();
    if (!s.screen.WorldWindowSet() || (!names && !s.markedPlace)) return;
    buffers.taken.Clear();
    buffers.beforeMarks.Clear();
    buffers.names.Clear();
    NamePlacer placer(s, buffers);
    placer.TakeScreenEdges();
    placer.TakeMarks(names);
    placer.PlaceMarked();
    if (names) placer.PlaceNamesOfMarks();
    DrawPlaced(s.screen, buffers.placed);
}

const std::vector<NameBox>& LastNames(const GlobeScene& s) { return s.labels->boxes; }

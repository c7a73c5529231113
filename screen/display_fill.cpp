// The flood fill of the display model.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "screen/display.h"
#include "screen/display_surface.h"

using namespace display_surface;

void Screen::FloodFill(float x, float y, int fillAttribute, int borderAttribute)
{
    Fill(PixelX(x), PixelY(y), borderAttribute, fillAttribute, {});
}

void Screen::FloodFillTile(float x, float y, std::span<const uint8_t> tile, int borderAttribute)
{
    // A tile shorter than one row is completed with zero bytes.
    std::array<uint8_t, 4> padded{};
    if (tile.size() < 4) {
        std::copy(tile.begin(), tile.end(), padded.begin());
        tile = padded;
    }
    Fill(PixelX(x), PixelY(y), borderAttribute, -1, tile);
}

// Span fill with an explicit stack. A pixel is entered at most once (the
// visited mask), so the fill ends whatever attributes lie inside the region,
// including the fill attribute itself, and paints exactly the pixels joined
// to the starting pixel by pixels that are not the border. Rows are read eight pixels
// at a time: a region of open sea costs a few word operations per eight
// pixels rather than a test per pixel.
namespace {

constexpr uint64_t kLowBits = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

uint64_t LoadWord(const uint8_t* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The high bit of each byte set where the pixel is open: not the border
// (borderBytes holds the border in every byte) and not yet visited.
uint64_t OpenBytes(const uint8_t* pixels, const uint8_t* visited, uint64_t borderBytes)
{
    const uint64_t x = LoadWord(pixels) ^ borderBytes;
    const uint64_t nonZero = (((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
    return nonZero & ~(LoadWord(visited) << 7);
}

// High bits of the bytes from..to (0..7) of a word.
uint64_t ByteRange(int from, int to)
{
    const uint64_t upTo = to >= 7 ? ~uint64_t{0} : (uint64_t{1} << (8 * (to + 1))) - 1;
    return upTo & (~uint64_t{0} << (8 * from)) & kHighBits;
}

// One fill's view of the active page: its pixels, the visited mask and the
// border, the border also in every byte of a word.
struct FillRegion {
    uint8_t* pixels;
    uint8_t* visited;
    uint8_t border;
    uint64_t borderBytes;

    bool Open(size_t index) const { return visited[index] == 0 && pixels[index] != border; }
    uint64_t OpenWord(size_t index) const { return OpenBytes(pixels + index, visited + index, borderBytes); }
};

// A run of open pixels on one row, left to right inclusive.
struct Span {
    int row, left, right;
    size_t RowStart() const { return static_cast<size_t>(row) * Screen::kWidth; }
};

// The rows and columns a fill has visited, so that only they are cleared.
struct FillBounds {
    int minRow, maxRow, minColumn, maxColumn;
    void Add(const Span& span)
    {
        minRow = std::min(minRow, span.row);
        maxRow = std::max(maxRow, span.row);
        minColumn = std::min(minColumn, span.left);
        maxColumn = std::max(maxColumn, span.right);
    }
};

// The attribute of each tile row for the 8 pixel columns of a cell, from
// the tile's four plane bytes per row; gives the number of rows.
int TileAttributes(std::span<const uint8_t> tile, std::vector<uint8_t>& attributes)
{
    const int tileRows = static_cast<int>(tile.size() / 4);
    attributes.assign(static_cast<size_t>(tileRows) * 8, 0);
    for (int row = 0; row < tileRows; ++row)
        for (int column = 0; column < 8; ++column) {
            uint8_t value = 0;
            for (int plane = 0; plane < 4; ++plane)
                if ((tile[static_cast<size_t>(row) * 4 + plane] >> (7 - column)) & 1) value |= 1 << plane;
            attributes[static_cast<size_t>(row) * 8 + column] = value;
        }
    return tileRows;
}

// The run of fillable pixels on the starting pixel's row that takes it in,
// widened eight pixels at a time rightwards, then leftwards.
Span SpanThrough(const FillRegion& region, uint32_t seed)
{
    constexpr int kLastWord = Screen::kWidth / 8 - 1;
    const int row = static_cast<int>(seed / Screen::kWidth);
    const size_t rowStart = static_cast<size_t>(row) * Screen::kWidth;
    const int seedColumn = static_cast<int>(seed % Screen::kWidth);
    const int seedWord = seedColumn / 8;

    int right = Screen::kWidth - 1;
    for (int word = seedWord; word <= kLastWord; ++word) {
        const uint64_t blocked =
            ~region.OpenWord(rowStart + 8 * word) & kHighBits & ByteRange(word == seedWord ? seedColumn % 8 : 0, 7);
        if (blocked != 0) {
            right = 8 * word + std::countr_zero(blocked) / 8 - 1;
            break;
        }
    }
    int left = 0;
    for (int word = seedWord; word >= 0; --word) {
        const uint64_t blocked =
            ~region.OpenWord(rowStart + 8 * word) & kHighBits & ByteRange(0, word == seedWord ? seedColumn % 8 : 7);
        if (blocked != 0) {
            left = 8 * word + (63 - std::countl_zero(blocked)) / 8 + 1;
            break;
        }
    }
    return {row, left, right};
}

// Marks the span visited and paints it, in one attribute or in the tile
// row's attributes (tileRow null for a solid fill).
void PaintSpan(const FillRegion& region, const Span& span, const uint8_t* tileRow, uint8_t solid)
{
    const size_t rowStart = span.RowStart();
    const size_t count = static_cast<size_t>(span.right - span.left + 1);
    std::memset(region.visited + rowStart + span.left, 1, count);
    if (tileRow != nullptr) {
        for (int column = span.left; column <= span.right; ++column)
            region.pixels[rowStart + column] = tileRow[column & 7];
    } else {
        std::memset(region.pixels + rowStart + span.left, solid, count);
    }
}

// Calls seed(index) for the first pixel of every run of open pixels on row
// `row` between columns from..to. Inlined: called up to four times per
// span, and a large fill has hundreds of spans.
template <typename Seed>
[[gnu::always_inline]] inline void ForEachRunStart(const FillRegion& region, int row, int from, int to, Seed seed)
{
    const size_t rowStart = static_cast<size_t>(row) * Screen::kWidth;
    uint64_t before = 0;  // the last byte of the previous word was open
    for (int word = from / 8; word <= to / 8; ++word) {
        const size_t base = rowStart + 8 * word;
        const uint64_t openBytes =
            region.OpenWord(base) & ByteRange(word == from / 8 ? from % 8 : 0, word == to / 8 ? to % 8 : 7);
        for (uint64_t starts = openBytes & ~((openBytes << 8) | before); starts != 0; starts &= starts - 1)
            seed(static_cast<uint32_t>(base + std::countr_zero(starts) / 8));
        before = openBytes >> 56;
    }
}

// Calls seed(index, direction) for every run of open pixels above and below
// the span. The span was found from a parent span on the row in
// `parentDirection` (none: parentLeft > parentRight); that row is all
// visited across the parent, so it is only read beyond the parent's ends.
template <typename Seed>
void SeedBeside(const FillRegion& region, const Span& span, int parentLeft, int parentRight, int parentDirection,
                Seed seed)
{
    for (const int direction : {-1, 1}) {
        const int next = span.row + direction;
        if (next < 0 || next >= Screen::kHeight) continue;
        auto seedRow = [&](uint32_t index) { seed(index, direction); };
        if (direction != -parentDirection || parentLeft > parentRight) {
            ForEachRunStart(region, next, span.left, span.right, seedRow);
            continue;
        }
        if (span.left < parentLeft)
            ForEachRunStart(region, next, span.left, std::min(span.right, parentLeft - 1), seedRow);
        if (span.right > parentRight)
            ForEachRunStart(region, next, std::max(span.left, parentRight + 1), span.right, seedRow);
    }
}

}  // namespace

// The span fill of every sea and land area, the program's hottest loop:
// the span stack and the page row stay local to one frame.
void Screen::Fill(int64_t x, int64_t y, int borderAttribute, int fillAttribute, std::span<const uint8_t> tile)
{
    static_assert(kWidth % 8 == 0, "rows are read in whole words");
    if (!Inside(x, y)) return;
    Surface& surface = pages_[active_];
    const uint8_t border = static_cast<uint8_t>(borderAttribute & 15);
    if (surface[Index(x, y)] == border) return;

    const bool tiled = fillAttribute < 0;
    const int tileRows = tiled ? TileAttributes(tile, tileAttrs_) : 1;
    const uint8_t solid = static_cast<uint8_t>(fillAttribute & 15);

    // The mask is all clear between fills; this fill clears what it set.
    if (fillVisited_.size() != surface.size()) fillVisited_.assign(surface.size(), 0);
    const FillRegion region{surface.data(), fillVisited_.data(), border, kLowBits * border};
    FillBounds bounds{static_cast<int>(y), static_cast<int>(y), static_cast<int>(x), static_cast<int>(x)};

    // Every seed remembers the span it was found from.
    fillStack_.clear();
    fillStack_.push_back({static_cast<uint32_t>(Index(x, y)), 0, -1, 0});
    while (!fillStack_.empty()) {
        const FillSeed entry = fillStack_.back();
        fillStack_.pop_back();
        if (!region.Open(entry.index)) continue;
        const Span span = SpanThrough(region, entry.index);
        PaintSpan(region, span, tiled ? &tileAttrs_[static_cast<size_t>(span.row % tileRows) * 8] : nullptr, solid);
        bounds.Add(span);
        SeedBeside(region, span, entry.left, entry.right, entry.direction, [&](uint32_t index, int direction) {
            fillStack_.push_back({index, static_cast<int16_t>(span.left), static_cast<int16_t>(span.right),
                                  static_cast<int8_t>(direction)});
        });
    }
    for (int row = bounds.minRow; row <= bounds.maxRow; ++row)
        std::memset(region.visited + static_cast<size_t>(row) * kWidth + bounds.minColumn, 0,
                    static_cast<size_t>(bounds.maxColumn - bounds.minColumn + 1));
    Changed();
}

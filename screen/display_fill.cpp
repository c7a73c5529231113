// The flood fill of the display model.

#include "screen/display.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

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

}  // namespace

// The span fill of every sea and land area, the program's hottest loop:
// the span stack and the page row stay local to one frame.
// NOLINTNEXTLINE(readability-function-size)
void Screen::Fill(int64_t x, int64_t y, int borderAttribute, int fillAttribute,
                  std::span<const uint8_t> tile)
{
    static_assert(kWidth % 8 == 0, "rows are read in whole words");
    if (!Inside(x, y)) return;
    Surface& surface = pages_[active_];
    const uint8_t border = static_cast<uint8_t>(borderAttribute & 15);
    if (surface[Index(x, y)] == border) return;

    // Attribute of each tile row for the 8 pixel columns of a cell.
    const bool tiled = fillAttribute < 0;
    int tileRows = 1;
    if (tiled) {
        tileRows = static_cast<int>(tile.size() / 4);
        tileAttrs_.assign(static_cast<size_t>(tileRows) * 8, 0);
        for (int row = 0; row < tileRows; ++row)
            for (int column = 0; column < 8; ++column) {
                uint8_t value = 0;
                for (int plane = 0; plane < 4; ++plane)
                    if ((tile[static_cast<size_t>(row) * 4 + plane] >> (7 - column)) & 1) value |= 1 << plane;
                tileAttrs_[static_cast<size_t>(row) * 8 + column] = value;
            }
    }
    const uint8_t solid = static_cast<uint8_t>(fillAttribute & 15);

    // The mask is all clear between fills; this fill clears what it set.
    if (fillVisited_.size() != surface.size()) fillVisited_.assign(surface.size(), 0);
    uint8_t* const pixels = surface.data();
    uint8_t* const visited = fillVisited_.data();
    const uint64_t borderBytes = kLowBits * border;
    auto open = [&](size_t index) { return visited[index] == 0 && pixels[index] != border; };
    int minRow = static_cast<int>(y), maxRow = minRow, minColumn = static_cast<int>(x), maxColumn = minColumn;

    // Every seed remembers the span it was found from: that span's row is
    // all visited across the span, so it is only read beyond its ends.
    fillStack_.clear();
    fillStack_.push_back({static_cast<uint32_t>(Index(x, y)), 0, -1, 0});
    while (!fillStack_.empty()) {
        const FillSeed entry = fillStack_.back();
        fillStack_.pop_back();
        const uint32_t seed = entry.index;
        if (!open(seed)) continue;
        const int row = static_cast<int>(seed / kWidth);
        const size_t rowStart = static_cast<size_t>(row) * kWidth;
        const uint8_t* rowPixels = pixels + rowStart;
        const uint8_t* rowVisited = visited + rowStart;
        const int seedColumn = static_cast<int>(seed % kWidth);

        // Open pixels to the right of the starting pixel, then to its left.
        int right = seedColumn;
        for (int word = seedColumn / 8;; ++word) {
            const uint64_t blocked =
                ~OpenBytes(rowPixels + 8 * word, rowVisited + 8 * word, borderBytes) & kHighBits &
                ByteRange(word == seedColumn / 8 ? seedColumn % 8 : 0, 7);
            if (blocked != 0) {
                right = 8 * word + std::countr_zero(blocked) / 8 - 1;
                break;
            }
            if (word == kWidth / 8 - 1) {
                right = kWidth - 1;
                break;
            }
        }
        int left = seedColumn;
        for (int word = seedColumn / 8;; --word) {
            const uint64_t blocked =
                ~OpenBytes(rowPixels + 8 * word, rowVisited + 8 * word, borderBytes) & kHighBits &
                ByteRange(0, word == seedColumn / 8 ? seedColumn % 8 : 7);
            if (blocked != 0) {
                left = 8 * word + (63 - std::countl_zero(blocked)) / 8 + 1;
                break;
            }
            if (word == 0) {
                left = 0;
                break;
            }
        }

        const size_t count = static_cast<size_t>(right - left + 1);
        std::memset(visited + rowStart + left, 1, count);
        if (tiled) {
            const uint8_t* rowAttrs = &tileAttrs_[static_cast<size_t>(row % tileRows) * 8];
            for (int column = left; column <= right; ++column) pixels[rowStart + column] = rowAttrs[column & 7];
        } else {
            std::memset(pixels + rowStart + left, solid, count);
        }
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
        minColumn = std::min(minColumn, left);
        maxColumn = std::max(maxColumn, right);

        // A seed for every run of open pixels above and below the span.
        // Inlined: called up to four times per span, and a large fill has
        // hundreds of spans.
        // clang-format off
        auto seedRuns = [&](int next, int from, int to) __attribute__((always_inline)) {
            // clang-format on
            const size_t nextStart = static_cast<size_t>(next) * kWidth;
            uint64_t before = 0;  // the last byte of the previous word was open
            for (int word = from / 8; word <= to / 8; ++word) {
                const int base = 8 * word;
                const uint64_t openBytes =
                    OpenBytes(pixels + nextStart + base, visited + nextStart + base, borderBytes) &
                    ByteRange(word == from / 8 ? from % 8 : 0, word == to / 8 ? to % 8 : 7);
                for (uint64_t starts = openBytes & ~((openBytes << 8) | before); starts != 0;
                     starts &= starts - 1) {
                    fillStack_.push_back({static_cast<uint32_t>(nextStart + base + std::countr_zero(starts) / 8),
                                          static_cast<int16_t>(left), static_cast<int16_t>(right),
                                          static_cast<int8_t>(next - row)});
                }
                before = openBytes >> 56;
            }
        };
        for (const int direction : {-1, 1}) {
            const int next = row + direction;
            if (next < 0 || next >= kHeight) continue;
            if (direction != -entry.direction || entry.left > entry.right) {
                seedRuns(next, left, right);
                continue;
            }
            // The row of the parent span: only what lies beyond it.
            if (left < entry.left) seedRuns(next, left, std::min(right, entry.left - 1));
            if (right > entry.right) seedRuns(next, std::max(left, entry.right + 1), right);
        }
    }
    for (int row = minRow; row <= maxRow; ++row)
        std::memset(visited + static_cast<size_t>(row) * kWidth + minColumn, 0,
                    static_cast<size_t>(maxColumn - minColumn + 1));
    Changed();
}

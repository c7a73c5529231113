/*
 * Paints a flood fill and remembers which pixels it changed, so that a later call with the same
 * window, seed, colours and border pixels can repaint them without flooding. Fill first compares
 * the key and colours, then scans the page against the copy taken before the last flood. On a
 * mismatch it copies the page, floods it, and turns the differences between the two into row runs.
 * The page comparison runs 16 bytes at a time with SSE2, otherwise 8 at a time in plain integers.
 */
#include "view/water_flood.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#define KESTRAN_WATER_FLOOD_SSE2 1
#include <emmintrin.h>
#endif

namespace {

constexpr uint64_t kOnes = 0x0101010101010101u, kLow7 = 0x7F7F7F7F7F7F7F7Fu;

uint64_t Word(const uint8_t* p)
{
    // Copied with memcpy because p need not be aligned to 8 bytes.
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The top bit of each byte of `word` that is the byte repeated in
// `pattern`, exactly (no borrow runs from one byte into the next).
uint64_t EqualBytes(uint64_t word, uint64_t pattern)
{
    const uint64_t x = word ^ pattern;
    // Per byte of x: 00 gives 00 + 7F = 7F, inverted to 80, a match; 01 gives 80 and ends as 00. A
    // byte of 80 or more is caught by the OR with x. The largest sum is 7F + 7F = FE, so nothing
    // carries into the next byte.
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

}  // namespace

// Eight bytes a step in plain integers.
bool SameBorderNoFillScalar(const uint8_t* page, const uint8_t* known, size_t n, uint8_t border, uint8_t fill)
{
    const uint64_t borderWord = kOnes * border, fillWord = kOnes * fill;
    uint64_t differs = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const uint64_t here = Word(page + i);
        // Differences are only gathered here and tested once at the end, so the loop has no early
        // exit.
        differs |=
            (EqualBytes(here, borderWord) ^ EqualBytes(Word(known + i), borderWord)) | EqualBytes(here, fillWord);
    }
    for (; i < n; ++i) differs |= ((page[i] == border) != (known[i] == border)) | (page[i] == fill);
    return differs == 0;
}

#ifdef KESTRAN_WATER_FLOOD_SSE2
bool SameBorderNoFill(const uint8_t* page, const uint8_t* known, size_t n, uint8_t border, uint8_t fill)
{
    const __m128i borderBytes = _mm_set1_epi8(static_cast<char>(border)),
                  fillBytes = _mm_set1_epi8(static_cast<char>(fill));
    __m128i differs = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(page + i));
        const __m128i then = _mm_loadu_si128(reinterpret_cast<const __m128i*>(known + i));
        const __m128i moved = _mm_xor_si128(_mm_cmpeq_epi8(here, borderBytes), _mm_cmpeq_epi8(then, borderBytes));
        differs = _mm_or_si128(differs, _mm_or_si128(moved, _mm_cmpeq_epi8(here, fillBytes)));
    }
    // The scalar version finishes the last 0 to 15 bytes.
    return _mm_movemask_epi8(differs) == 0 && SameBorderNoFillScalar(page + i, known + i, n - i, border, fill);
}
#else
bool SameBorderNoFill(const uint8_t* page, const uint8_t* known, size_t n, uint8_t border, uint8_t fill)
{
    return SameBorderNoFillScalar(page, known, n, border, fill);
}
#endif

void WaterFlood::Fill(Screen& screen, float x, float y, int fill, int border)
{
    const Screen::Surface& page = screen.PagePixels(screen.ActivePage());
    const auto fillValue = static_cast<uint8_t>(fill & 15), borderValue = static_cast<uint8_t>(border & 15);
    const std::array<float, 6> key = {screen.PixelToWorld(0, Axis::X),
                                      screen.PixelToWorld(Screen::kWidth - 1, Axis::X),
                                      screen.PixelToWorld(0, Axis::Y),
                                      screen.PixelToWorld(Screen::kHeight - 1, Axis::Y),
                                      x,
                                      y};
    // valid_ is tested first, so before_ is not read while it is still empty; the page scan, the
    // costliest test, comes last.
    if (valid_ && key == key_ && fillValue == fill_ && borderValue == border_ &&
        SameBorderNoFill(page.data(), before_.data(), page.size(), borderValue, fillValue)) {
        // r carries over from row to row, so this needs the rows visited in ascending order, the
        // order in which runs_ is built.
        size_t r = 0;
        screen.RewriteRows([&](int row, std::span<uint8_t, Screen::kWidth> pixels) {
            for (; r < runs_.size() && runs_[r].row == row; ++r)
                std::fill(pixels.begin() + runs_[r].first, pixels.begin() + runs_[r].last + 1, fillValue);
        });
        return;
    }
    // Learnt only from a page with no pixel of the fill's colour on it:
    // there the flood changes every pixel of its region and no other, so
    // the changed pixels are the region.
    before_.assign(page.begin(), page.end());
    screen.FloodFill(x, y, fill, border);
    valid_ = std::find(before_.begin(), before_.end(), fillValue) == before_.end();
    if (!valid_) return;
    key_ = key;
    fill_ = fillValue;
    border_ = borderValue;
    runs_.clear();
    for (int32_t row = 0; row < Screen::kHeight; ++row) {
        const size_t start = static_cast<size_t>(row) * Screen::kWidth;
        for (int32_t column = 0; column < Screen::kWidth;) {
            // page is a reference, so it shows the flooded pixels here while before_ keeps the old
            // ones.
            if (page[start + static_cast<size_t>(column)] == before_[start + static_cast<size_t>(column)]) {
                ++column;
                continue;
            }
            const int32_t first = column;
            while (column < Screen::kWidth &&
                   page[start + static_cast<size_t>(column)] != before_[start + static_cast<size_t>(column)])
                ++column;
            // Both ends are inclusive: changed columns 3, 4 and 5 are stored as first 3, last 5.
            runs_.push_back({row, first, column - 1});
        }
    }
}

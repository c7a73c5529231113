#include "view/view_rows.h"

#include <cstddef>
#include <cstring>

#include "geometry/fixed_math.h"

#if defined(__SSE2__) && !defined(__EMSCRIPTEN__)
#define KESTRAN_VIEW_ROWS_SSE2 1
#include <emmintrin.h>
#endif

void RotateViewRowsScalar(const ViewMatrix& m, std::span<const GlobePoint> points, ViewRows* rows)
{
    for (const GlobePoint p : points)
        *rows++ = {RotateRow(m.m21, m.m22, m.m23, p.x, p.y, p.z), RotateRow(m.m31, m.m32, m.m33, p.x, p.y, p.z)};
}

namespace {

// Puts `next` at out[n] and counts it when it differs from `last`, without
// a branch: about half the points share their pixel with the one before.
inline void Keep(PixelPoint* out, size_t& n, PixelPoint& last, PixelPoint next)
{
    out[n] = next;
    n += ((next.x ^ last.x) | (next.y ^ last.y)) != 0;
    last = next;
}

// The pixel of one point.
inline PixelPoint ProjectOne(const ViewMatrix& m, GlobePoint p, const int32_t* columnAt0, const int32_t* rowAt0)
{
    return {columnAt0[RotateRow(m.m21, m.m22, m.m23, p.x, p.y, p.z)],
            rowAt0[RotateRow(m.m31, m.m32, m.m33, p.x, p.y, p.z)]};
}

}  // namespace

size_t ProjectPixelRunScalar(const ViewMatrix& m, std::span<const GlobePoint> points, const int32_t* columnAt0,
                             const int32_t* rowAt0, PixelPoint last, PixelPoint* out)
{
    size_t n = 0;
    for (const GlobePoint p : points) Keep(out, n, last, ProjectOne(m, p, columnAt0, rowAt0));
    return n;
}

#ifdef KESTRAN_VIEW_ROWS_SSE2
namespace {

// The vector path multiplies 16-bit entries into 32-bit sums: exact, and
// equal to the wrapping arithmetic, while the entries fit 16 bits and the
// sum of three products cannot wrap, which entries up to 2^14 guarantee.
// Asked once per segment, so without a branch per entry.
bool FitsSixteenBits(const ViewMatrix& m)
{
    uint32_t outside = 0;
    for (const int32_t v : {m.m21, m.m22, m.m23, m.m31, m.m32, m.m33})
        outside |= static_cast<uint32_t>(static_cast<uint32_t>(v) + (1u << 14) > (1u << 15));
    return outside == 0;
}

// Signed 32-bit lanes divided by 4096 truncating toward zero (Div4096),
// then cut to their low 16 bits sign-extended (Low16): bits 12 to 27 of
// the biased sum are the quotient's low 16 bits.
__m128i Div4096Low16(__m128i v)
{
    const __m128i bias = _mm_srli_epi32(_mm_srai_epi32(v, 31), 20);  // 4095 where negative
    return _mm_srai_epi32(_mm_slli_epi32(_mm_add_epi32(v, bias), 4), 16);
}

// The rows of points two at a time as 32-bit sums {x, y} {x, y}. Each
// point is read as four 16-bit values (x, y, z and a fourth masked off by
// a 0 in the matrix): its x and y pair meets both rows' first two entries
// in one multiply-add, its z and the fourth value their third entries in
// another, and one add gives the sums in the order they are stored.
struct PairRows {
    __m128i xy, z;

    explicit PairRows(const ViewMatrix& m)
    {
        const auto s = [](int32_t v) { return static_cast<short>(v); };
        xy = _mm_setr_epi16(s(m.m21), s(m.m22), s(m.m31), s(m.m32), s(m.m21), s(m.m22), s(m.m31), s(m.m32));
        z = _mm_setr_epi16(s(m.m23), 0, s(m.m33), 0, s(m.m23), 0, s(m.m33), 0);
    }
    __m128i Sums(__m128i both) const
    {
        const __m128i xyPart = _mm_madd_epi16(_mm_shuffle_epi32(both, _MM_SHUFFLE(2, 2, 0, 0)), xy);
        const __m128i zPart = _mm_madd_epi16(_mm_shuffle_epi32(both, _MM_SHUFFLE(3, 3, 1, 1)), z);
        return Div4096Low16(_mm_add_epi32(xyPart, zPart));
    }
    // Reads 14 bytes from `pair`: the two points and the next one's x.
    __m128i operator()(const unsigned char* pair) const
    {
        return Sums(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair)),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair + 6))));
    }
    // Reads the 12 bytes of the last two points of a run and no more: the
    // second is read with the first's z before it, shifted away.
    __m128i Last(const unsigned char* pair) const
    {
        const __m128i second = _mm_srli_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair + 4)), 16);
        return Sums(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair)), second));
    }
};

// Of a run of points, how many are read in pairs: the last point is read
// on its own, as an eight-byte read of it would reach past the run.
size_t Paired(size_t count) { return count > 0 ? (count - 1) / 2 * 2 : 0; }

// Eight 16-bit rows, {x, y} of four points.
struct FourRows {
    __m128i v;

    FourRows(__m128i first, __m128i second) : v(_mm_packs_epi32(first, second)) {}
    // The pixel of point k as one 64-bit value, x in the low half as a
    // PixelPoint holds it in memory (the vector path runs little-endian):
    // stored and compared whole, it costs a store and a compare where
    // its two halves cost several of each.
    template <int k>
    uint64_t Pixel(const int32_t* columnAt0, const int32_t* rowAt0) const
    {
        const auto x = static_cast<int16_t>(_mm_extract_epi16(v, 2 * k));
        const auto y = static_cast<int16_t>(_mm_extract_epi16(v, 2 * k + 1));
        return uint64_t{static_cast<uint32_t>(columnAt0[x])} | uint64_t{static_cast<uint32_t>(rowAt0[y])} << 32;
    }
};

// Keep for a pixel so held, counted only when `wanted`: a point the run's
// last four share with the steps before it is written and not counted.
inline void KeepPacked(PixelPoint* out, size_t& n, uint64_t& last, uint64_t next, bool wanted = true)
{
    std::memcpy(static_cast<void*>(out + n), &next, sizeof next);
    n += static_cast<size_t>(wanted & (next != last));
    last = wanted ? next : last;
}

}  // namespace

void RotateViewRows(const ViewMatrix& m, std::span<const GlobePoint> points, ViewRows* rows)
{
    static_assert(sizeof(GlobePoint) == 6, "points are three packed 16-bit values");
    const size_t paired = Paired(points.size());
    if (!FitsSixteenBits(m) || paired == 0) {
        RotateViewRowsScalar(m, points, rows);
        return;
    }
    const PairRows pairRows(m);
    const auto* bytes = reinterpret_cast<const unsigned char*>(points.data());
    for (size_t i = 0; i < paired; i += 2) {
        const __m128i v = pairRows(bytes + 6 * i);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(rows + i), _mm_packs_epi32(v, v));  // exact: the lanes fit 16 bits
    }
    RotateViewRowsScalar(m, points.subspan(paired), rows + paired);
}

// Four points a step while a fifth follows them; the last one to four
// points as the run's last four, those already kept left uncounted, so
// that no run ends in a loop of its own.
size_t ProjectPixelRun(const ViewMatrix& m, std::span<const GlobePoint> points, const int32_t* columnAt0,
                       const int32_t* rowAt0, PixelPoint last, PixelPoint* out)
{
    static_assert(sizeof(PixelPoint) == 8 && offsetof(PixelPoint, y) == 4, "a pixel is x and y, 32 bits each");
    const size_t count = points.size();
    if (!FitsSixteenBits(m) || count < 4) return ProjectPixelRunScalar(m, points, columnAt0, rowAt0, last, out);
    const PairRows pairRows(m);
    const auto* bytes = reinterpret_cast<const unsigned char*>(points.data());
    uint64_t lastPacked = 0;
    std::memcpy(&lastPacked, &last, sizeof lastPacked);
    size_t n = 0, i = 0;
    for (; i + 4 < count; i += 4) {
        const FourRows four(pairRows(bytes + 6 * i), pairRows(bytes + 6 * i + 12));
        KeepPacked(out, n, lastPacked, four.Pixel<0>(columnAt0, rowAt0));
        KeepPacked(out, n, lastPacked, four.Pixel<1>(columnAt0, rowAt0));
        KeepPacked(out, n, lastPacked, four.Pixel<2>(columnAt0, rowAt0));
        KeepPacked(out, n, lastPacked, four.Pixel<3>(columnAt0, rowAt0));
    }
    const size_t end = count - 4;  // the last four, of which i - end were kept
    const FourRows four(pairRows(bytes + 6 * end), pairRows.Last(bytes + 6 * end + 12));
    KeepPacked(out, n, lastPacked, four.Pixel<0>(columnAt0, rowAt0), end >= i);
    KeepPacked(out, n, lastPacked, four.Pixel<1>(columnAt0, rowAt0), end + 1 >= i);
    KeepPacked(out, n, lastPacked, four.Pixel<2>(columnAt0, rowAt0), end + 2 >= i);
    KeepPacked(out, n, lastPacked, four.Pixel<3>(columnAt0, rowAt0));
    return n;
}
#else
void RotateViewRows(const ViewMatrix& m, std::span<const GlobePoint> points, ViewRows* rows)
{
    RotateViewRowsScalar(m, points, rows);
}

size_t ProjectPixelRun(const ViewMatrix& m, std::span<const GlobePoint> points, const int32_t* columnAt0,
                       const int32_t* rowAt0, PixelPoint last, PixelPoint* out)
{
    return ProjectPixelRunScalar(m, points, columnAt0, rowAt0, last, out);
}
#endif

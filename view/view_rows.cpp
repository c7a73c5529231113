#include "view/view_rows.h"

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
bool FitsSixteenBits(const ViewMatrix& m)
{
    for (const int32_t v : {m.m21, m.m22, m.m23, m.m31, m.m32, m.m33})
        if (v < -(1 << 14) || v > (1 << 14)) return false;
    return true;
}

// Signed 32-bit lanes divided by 4096 truncating toward zero (Div4096),
// then cut to their low 16 bits sign-extended (Low16).
__m128i Div4096Low16(__m128i v)
{
    const __m128i bias = _mm_srli_epi32(_mm_srai_epi32(v, 31), 20);  // 4095 where negative
    const __m128i quotient = _mm_srai_epi32(_mm_add_epi32(v, bias), 12);
    return _mm_srai_epi32(_mm_slli_epi32(quotient, 16), 16);
}

// The rows of two points as four 16-bit values {x, y} {x, y}: each point
// is read as four 16-bit values (x, y, z and the next point's x, masked
// off by a 0 in the matrix rows), and one multiply-add per row gives
// a*x + b*y and c*z side by side.
struct PairRows {
    __m128i second, third;

    explicit PairRows(const ViewMatrix& m) : second(Row(m.m21, m.m22, m.m23)), third(Row(m.m31, m.m32, m.m33)) {}
    static __m128i Row(int32_t a, int32_t b, int32_t c)
    {
        const auto s = [](int32_t v) { return static_cast<short>(v); };
        return _mm_setr_epi16(s(a), s(b), s(c), 0, s(a), s(b), s(c), 0);
    }
    // Reads 14 bytes from `pair`: the two points and the next one's x.
    __m128i operator()(const unsigned char* pair) const
    {
        const __m128i both = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair)),
                                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair + 6)));
        const __m128i r2 = _mm_madd_epi16(both, second), r3 = _mm_madd_epi16(both, third);
        const __m128i sum2 = _mm_add_epi32(r2, _mm_shuffle_epi32(r2, _MM_SHUFFLE(2, 3, 0, 1)));
        const __m128i sum3 = _mm_add_epi32(r3, _mm_shuffle_epi32(r3, _MM_SHUFFLE(2, 3, 0, 1)));
        // Lanes 0 and 2 hold the sums: {row 2, row 3} of each point.
        const __m128i packed = _mm_unpacklo_epi32(_mm_shuffle_epi32(sum2, _MM_SHUFFLE(3, 1, 2, 0)),
                                                  _mm_shuffle_epi32(sum3, _MM_SHUFFLE(3, 1, 2, 0)));
        const __m128i v = Div4096Low16(packed);
        return _mm_packs_epi32(v, v);  // exact: the lanes already fit 16 bits
    }
};

// Of a run of points, how many are read in pairs: the last point is read
// on its own, as an eight-byte read of it would reach past the run.
size_t Paired(size_t count) { return count > 0 ? (count - 1) / 2 * 2 : 0; }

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
    for (size_t i = 0; i < paired; i += 2) _mm_storel_epi64(reinterpret_cast<__m128i*>(rows + i), pairRows(bytes + 6 * i));
    RotateViewRowsScalar(m, points.subspan(paired), rows + paired);
}

size_t ProjectPixelRun(const ViewMatrix& m, std::span<const GlobePoint> points, const int32_t* columnAt0,
                       const int32_t* rowAt0, PixelPoint last, PixelPoint* out)
{
    const size_t paired = Paired(points.size());
    if (!FitsSixteenBits(m) || paired == 0) return ProjectPixelRunScalar(m, points, columnAt0, rowAt0, last, out);
    const PairRows pairRows(m);
    const auto* bytes = reinterpret_cast<const unsigned char*>(points.data());
    size_t n = 0;
    for (size_t i = 0; i < paired; i += 2) {
        const auto four = static_cast<uint64_t>(_mm_cvtsi128_si64(pairRows(bytes + 6 * i)));
        const auto value = [four](int k) { return static_cast<int16_t>(static_cast<uint16_t>(four >> (16 * k))); };
        Keep(out, n, last, {columnAt0[value(0)], rowAt0[value(1)]});
        Keep(out, n, last, {columnAt0[value(2)], rowAt0[value(3)]});
    }
    for (const GlobePoint p : points.subspan(paired)) Keep(out, n, last, ProjectOne(m, p, columnAt0, rowAt0));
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

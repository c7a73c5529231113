#include "view/view_rows.h"

#include <cstring>

#include "view/fixed_math.h"

#if defined(__SSE2__) && !defined(__EMSCRIPTEN__)
#define KESTRAN_VIEW_ROWS_SSE2 1
#include <emmintrin.h>
#endif

void RotateViewRowsScalar(const ViewMatrix& m, std::span<const GlobePoint> points, ViewRows* rows)
{
    for (const GlobePoint p : points)
        *rows++ = {RotateRow(m.m21, m.m22, m.m23, p.x, p.y, p.z), RotateRow(m.m31, m.m32, m.m33, p.x, p.y, p.z)};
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

}  // namespace

// Two points a step: each is read as four 16-bit values (x, y, z and the
// next point's x, masked off), and one multiply-add per row gives a*x + b*y
// and c*z side by side.
void RotateViewRows(const ViewMatrix& m, std::span<const GlobePoint> points, ViewRows* rows)
{
    static_assert(sizeof(GlobePoint) == 6, "points are three packed 16-bit values");
    // The last point of the run is read on its own: an eight-byte read of
    // it would reach past the run.
    const size_t paired = points.size() > 0 ? (points.size() - 1) / 2 * 2 : 0;
    if (!FitsSixteenBits(m) || paired == 0) {
        RotateViewRowsScalar(m, points, rows);
        return;
    }
    auto pair = [](int32_t a, int32_t b, int32_t c) {
        const auto s = [](int32_t v) { return static_cast<short>(v); };
        return _mm_setr_epi16(s(a), s(b), s(c), 0, s(a), s(b), s(c), 0);
    };
    const __m128i second = pair(m.m21, m.m22, m.m23), third = pair(m.m31, m.m32, m.m33);
    const auto* bytes = reinterpret_cast<const unsigned char*>(points.data());
    for (size_t i = 0; i < paired; i += 2) {
        const __m128i both = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + 6 * i)),
                                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + 6 * i + 6)));
        // Lanes: a*x + b*y and c*z (the fourth value times 0) per point.
        const __m128i r2 = _mm_madd_epi16(both, second), r3 = _mm_madd_epi16(both, third);
        const __m128i sum2 = _mm_add_epi32(r2, _mm_shuffle_epi32(r2, _MM_SHUFFLE(2, 3, 0, 1)));
        const __m128i sum3 = _mm_add_epi32(r3, _mm_shuffle_epi32(r3, _MM_SHUFFLE(2, 3, 0, 1)));
        // Lanes 0 and 2 hold the sums: {row 2, row 3} of each point.
        const __m128i packed = _mm_unpacklo_epi32(_mm_shuffle_epi32(sum2, _MM_SHUFFLE(3, 1, 2, 0)),
                                                  _mm_shuffle_epi32(sum3, _MM_SHUFFLE(3, 1, 2, 0)));
        // packed: r2(p0), r3(p0), r2(p1), r3(p1)
        const __m128i v = Div4096Low16(packed);
        const __m128i halves = _mm_packs_epi32(v, v);  // exact: the lanes already fit 16 bits
        _mm_storel_epi64(reinterpret_cast<__m128i*>(rows + i), halves);
    }
    RotateViewRowsScalar(m, points.subspan(paired), rows + paired);
}
#else
void RotateViewRows(const ViewMatrix& m, std::span<const GlobePoint> points, ViewRows* rows)
{
    RotateViewRowsScalar(m, points, rows);
}
#endif

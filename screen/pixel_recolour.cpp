#include "screen/pixel_recolour.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#define KESTRAN_RECOLOUR_SSE2 1
#include <emmintrin.h>
#endif

namespace {

inline int RecolourWords(uint8_t* p, int32_t n, uint8_t from, uint8_t to)
{
    int changed = 0;
    constexpr uint64_t kOnes = 0x0101010101010101u, kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    const uint64_t fromWord = kOnes * from, toWord = kOnes * to;
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        const uint64_t x = word ^ fromWord;
        // The top bit of each byte that equals `from`, exactly (no borrow
        // runs from one byte into the next).
        const uint64_t hits = ~(((x & kLow7) + kLow7) | x | kLow7);
        if (hits == 0) continue;
        const uint64_t mask = (hits >> 7) * 0xFF;
        word = (word & ~mask) | (toWord & mask);
        std::memcpy(p, &word, 8);
        changed += static_cast<int>(((hits >> 7) * kOnes) >> 56);  // the byte sum: popcount is a call here
    }
    for (; n > 0; --n, ++p) {
        const bool hit = *p == from;
        changed += hit;
        *p = hit ? to : *p;
    }
    return changed;
}

}  // namespace

int RecolourBytesScalar(uint8_t* p, int32_t n, uint8_t from, uint8_t to) { return RecolourWords(p, n, from, to); }

#ifdef KESTRAN_RECOLOUR_SSE2
// Sixteen bytes a step. Each step's hits are counted as bytes of -1 taken
// from a byte counter, summed before any byte of it could reach 256.
int RecolourBytes(uint8_t* p, int32_t n, uint8_t from, uint8_t to)
{
    const __m128i fromBytes = _mm_set1_epi8(static_cast<char>(from)), toBytes = _mm_set1_epi8(static_cast<char>(to));
    const __m128i zero = _mm_setzero_si128();
    int changed = 0;
    while (n >= 16) {
        __m128i count = zero;
        for (int step = 0; step < 255 && n >= 16; ++step, n -= 16, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i hits = _mm_cmpeq_epi8(bytes, fromBytes);
            count = _mm_sub_epi8(count, hits);
            const __m128i recoloured = _mm_or_si128(_mm_andnot_si128(hits, bytes), _mm_and_si128(hits, toBytes));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), recoloured);
        }
        const __m128i sums = _mm_sad_epu8(count, zero);
        changed += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
    }
    return changed + RecolourWords(p, n, from, to);
}

// The whole steps unmasked; then one step over the run's last sixteen
// bytes (or its first, when it is shorter), masked to the bytes no whole
// step took: those were recoloured already and are written back as they
// are. The byte counter of each lane gains at most one a step, and within
// the limit no lane is counted in more than 255 of them.
int RecolourRowBytes(uint8_t* p, int32_t n, uint8_t from, uint8_t to)
{
    const __m128i fromBytes = _mm_set1_epi8(static_cast<char>(from)), toBytes = _mm_set1_epi8(static_cast<char>(to));
    const __m128i zero = _mm_setzero_si128();
    auto step = [&](uint8_t* at, __m128i count, __m128i wanted) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(bytes, fromBytes), wanted);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                         _mm_xor_si128(bytes, _mm_and_si128(hits, _mm_xor_si128(bytes, toBytes))));
        return _mm_sub_epi8(count, hits);
    };
    const __m128i all = _mm_cmpeq_epi8(zero, zero);
    __m128i count = zero;
    int32_t i = 0;
    for (; i + 16 <= n; i += 16) count = step(p + i, count, all);
    // The last step starts `back` bytes before the first one left.
    const int32_t back = n >= 16 ? 16 - (n - i) : 0;
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i firstLane = _mm_set1_epi8(static_cast<char>(back));
    const __m128i endLane = _mm_set1_epi8(static_cast<char>(back + (n - i)));
    const __m128i wanted = _mm_andnot_si128(_mm_cmplt_epi8(lanes, firstLane), _mm_cmplt_epi8(lanes, endLane));
    count = step(p + i - back, count, wanted);
    const __m128i sums = _mm_sad_epu8(count, zero);
    return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
}
#else
int RecolourBytes(uint8_t* p, int32_t n, uint8_t from, uint8_t to) { return RecolourBytesScalar(p, n, from, to); }
int RecolourRowBytes(uint8_t* p, int32_t n, uint8_t from, uint8_t to) { return RecolourBytesScalar(p, n, from, to); }
#endif

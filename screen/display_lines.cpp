// Lines of the display model: world-window lines, pixel lines and
// polylines, and the clipped midpoint walk behind them.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "screen/display.h"
#include "screen/display_surface.h"

using namespace display_surface;

namespace {

// Ceiling of n / d for d > 0.
int64_t CeilDiv(int64_t n, int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

// The walk of a step (dx, dy) over the surface's pixel indices: how many
// major steps, the index moves along the major and the minor axis, and the
// doubled error terms.
struct SurfaceWalk {
    int32_t amaj, majorMove, minorMove, twoMaj, twoMin;
};

constexpr SurfaceWalk SurfaceWalkOf(int32_t dx, int32_t dy)
{
    const int32_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const int32_t amaj = xMajor ? adx : ady, amin = xMajor ? ady : adx;
    const int32_t xStep = dx < 0 ? -1 : 1, yStep = dy < 0 ? -Screen::kWidth : Screen::kWidth;
    return {amaj, xMajor ? xStep : yStep, xMajor ? yStep : xStep, 2 * std::max(amaj, int32_t{1}), 2 * amin};
}

// The pixels of PlotLine's walk for a solid line with both ends on the
// surface, in 32 bits and without its clipping: the map lines longer than
// a step, most of the line drawing of a regional view.
inline void WalkOnSurface(uint8_t* surface, PixelPoint a, PixelPoint b, uint8_t value)
{
    const int32_t dx = b.x - a.x, dy = b.y - a.y;
    const auto [amaj, majorMove, minorMove, twoMaj, twoMin] = SurfaceWalkOf(dx, dy);
    int32_t index = a.y * Screen::kWidth + a.x, remainder = amaj;
    for (int32_t i = 0; i <= amaj; ++i) {
        surface[index] = value;
        index += majorMove;
        remainder += twoMin;
        // Without a branch: the minor steps of a slanted line come at
        // intervals no predictor learns.
        const int32_t minor = -static_cast<int32_t>(remainder >= twoMaj);
        remainder -= twoMaj & minor;
        index += minorMove & minor;
    }
}

// A step of up to kShortReach pixels on each axis, both ends on the
// surface: the pixels after its start as offsets from the start's index,
// the last one repeated where the step is shorter, so that every such step
// is two stores and no branch on its length or direction (the steps of a
// regional view go every way, and a branch on them is mispredicted).
constexpr int kShortReach = 2;
constexpr int kShortSide = 2 * kShortReach + 1;
using ShortStep = std::array<int32_t, kShortReach>;

// The pixels WalkOnSurface sets, by the same walk.
constexpr ShortStep ShortStepOffsets(int32_t dx, int32_t dy)
{
    const auto [amaj, majorMove, minorMove, twoMaj, twoMin] = SurfaceWalkOf(dx, dy);
    ShortStep out{};
    int32_t index = 0, remainder = amaj;
    for (int32_t i = 1; i <= kShortReach; ++i) {
        if (i <= amaj) {
            index += majorMove;
            remainder += twoMin;
            if (remainder >= twoMaj) {
                remainder -= twoMaj;
                index += minorMove;
            }
        }
        out[static_cast<size_t>(i - 1)] = index;
    }
    return out;
}

constexpr std::array<ShortStep, kShortSide* kShortSide> kShortSteps = [] {
    std::array<ShortStep, kShortSide * kShortSide> table{};
    for (int32_t dy = -kShortReach; dy <= kShortReach; ++dy)
        for (int32_t dx = -kShortReach; dx <= kShortReach; ++dx)
            table[static_cast<size_t>((dy + kShortReach) * kShortSide + dx + kShortReach)] = ShortStepOffsets(dx, dy);
    return table;
}();

}  // namespace

void Screen::DrawLine(float x1, float y1, float x2, float y2, int attribute, uint16_t pattern)
{
    // A line with an undefined end has no pixels.
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
    if (PlotLine(PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2), static_cast<uint8_t>(attribute & 15), pattern))
        Changed();
}

void Screen::DrawPixelLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int attribute)
{
    auto limit = [](int32_t v) { return std::clamp<int64_t>(v, -kCoordinateLimit, kCoordinateLimit); };
    if (PlotLine(limit(x1), limit(y1), limit(x2), limit(y2), static_cast<uint8_t>(attribute & 15), kSolidLine))
        Changed();
}

void Screen::DrawPixelPolyline(std::span<const PixelPoint> points, int attribute)
{
    if (points.empty()) return;
    const uint8_t value = static_cast<uint8_t>(attribute & 15);
    uint8_t* const surface = pages_[active_].data();
    auto onSurface = [](PixelPoint p) {
        return static_cast<uint32_t>(p.x) < uint32_t{kWidth} && static_cast<uint32_t>(p.y) < uint32_t{kHeight};
    };
    SetPixelAt(points[0].x, points[0].y, attribute);
    // Counted here and added once: the stores to the surface would make
    // the compiler reload the counter after each of them.
    uint64_t steps = 0;
    // Whether the start is on the surface is known from the step before.
    bool aOn = onSurface(points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        const PixelPoint a = points[i - 1], b = points[i];
        const bool bOn = onSurface(b);
        const bool bothOn = aOn & bOn;
        aOn = bOn;
        // Most map lines step a pixel or a few: the start was set as the end
        // of the line before, and the rest are looked up. A repeated point
        // is such a step that sets no new pixel and is not counted.
        if (bothOn) {
            const auto sx = static_cast<uint32_t>(b.x - a.x + kShortReach);
            const auto sy = static_cast<uint32_t>(b.y - a.y + kShortReach);
            if (std::max(sx, sy) < uint32_t{kShortSide}) {
                uint8_t* const start = surface + Index(a.x, a.y);
                const ShortStep& offsets = kShortSteps[sy * kShortSide + sx];
                for (const int32_t offset : offsets) start[offset] = value;
                steps += static_cast<uint64_t>(((a.x ^ b.x) | (a.y ^ b.y)) != 0);
            } else {
                WalkOnSurface(surface, a, b, value);
                ++steps;
            }
            continue;
        }
        if (a == b) continue;
        // A line wholly to one side of the surface sets no pixel.
        if ((a.x < 0 && b.x < 0) || (a.x >= kWidth && b.x >= kWidth) || (a.y < 0 && b.y < 0) ||
            (a.y >= kHeight && b.y >= kHeight))
            continue;
        DrawPixelLine(a.x, a.y, b.x, b.y, attribute);
    }
    drawSerial_ += steps;
}

// A midpoint line walked along its major axis: pixel i of the line sits at
// major offset i and minor offset round(i * minor / major), ties away from
// the start. Because the pixel of every step is known in closed form, the
// steps outside the surface are skipped without walking them and the
// pattern keeps its phase from the line's first pixel. A line with both
// ends on the surface needs none of that arithmetic: most map lines are a
// few pixels long and would spend more on the divisions than on the pixels.
// The benchmarked inner loop of every map line: its stepping state stays in
// one frame, as the reference test (display_reference_test) checks it.
// NOLINTNEXTLINE(readability-function-size)
bool Screen::PlotLine(int64_t ax, int64_t ay, int64_t bx, int64_t by, uint8_t value, uint16_t pattern)
{
    const bool xMajor = std::llabs(bx - ax) >= std::llabs(by - ay);
    const int64_t major0 = xMajor ? ax : ay, minor0 = xMajor ? ay : ax;
    const int64_t majorDelta = xMajor ? bx - ax : by - ay;
    const int64_t minorDelta = xMajor ? by - ay : bx - ax;
    const int64_t majorStep = majorDelta < 0 ? -1 : 1;
    const int64_t minorStep = minorDelta < 0 ? -1 : 1;
    const int64_t amaj = std::llabs(majorDelta), amin = std::llabs(minorDelta);
    const int64_t majorStride = xMajor ? 1 : kWidth;
    const int64_t minorStride = xMajor ? kWidth : 1;
    const int64_t twoMaj = 2 * std::max<int64_t>(amaj, 1);
    const int64_t twoMin = 2 * amin;
    Surface& surface = pages_[active_];

    if (Inside(ax, ay) && Inside(bx, by)) {
        int64_t index = ay * kWidth + ax;
        int64_t remainder = amaj;
        const int64_t majorMove = majorStep * majorStride, minorMove = minorStep * minorStride;
        for (int64_t i = 0; i <= amaj; ++i) {
            if (pattern == kSolidLine || ((pattern >> (15 - (i & 15))) & 1))
                surface[static_cast<size_t>(index)] = value;
            index += majorMove;
            remainder += twoMin;
            if (remainder >= twoMaj) {
                remainder -= twoMaj;
                index += minorMove;
            }
        }
        return true;
    }

    const int64_t majorLimit = (xMajor ? kWidth : kHeight) - 1;
    const int64_t minorLimit = (xMajor ? kHeight : kWidth) - 1;
    // Steps whose major coordinate lies on the surface.
    int64_t first = 0, last = amaj;
    if (majorStep > 0) {
        first = std::max(first, -major0);
        last = std::min(last, majorLimit - major0);
    } else {
        first = std::max(first, major0 - majorLimit);
        last = std::min(last, major0);
    }
    // Steps whose minor coordinate lies on the surface: the minor offset k(i)
    // = floor((2 i amin + amaj) / (2 amaj)) grows with i.
    const int64_t kLow = minorStep > 0 ? -minor0 : minor0 - minorLimit;
    const int64_t kHigh = minorStep > 0 ? minorLimit - minor0 : minor0;
    if (amin == 0) {
        if (kLow > 0 || kHigh < 0) return false;
    } else {
        first = std::max(first, CeilDiv(2 * amaj * kLow - amaj, twoMin));
        last = std::min(last, CeilDiv(2 * amaj * (kHigh + 1) - amaj, twoMin) - 1);
    }
    if (first > last) return false;

    const int64_t start = 2 * first * amin + amaj;
    int64_t k = start / twoMaj;
    int64_t remainder = start % twoMaj;
    const int64_t major = major0 + majorStep * first;
    const int64_t minor = minor0 + minorStep * k;
    int64_t index = xMajor ? minor * kWidth + major : major * kWidth + minor;
    for (int64_t i = first; i <= last; ++i) {
        if (pattern == kSolidLine || ((pattern >> (15 - (i & 15))) & 1)) surface[static_cast<size_t>(index)] = value;
        index += majorStep * majorStride;
        remainder += twoMin;
        if (remainder >= twoMaj) {
            remainder -= twoMaj;
            index += minorStep * minorStride;
        }
    }
    return true;
}

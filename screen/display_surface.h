#pragma once
// What the display's source files (display*.cpp) share: pixel addressing
// on the 640 x 350 surface and the one rounding rule for coordinates,
// with the world-window conversion that applies it.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "screen/display.h"

namespace display_surface {

// Far enough outside the surface for any sensible drawing, small enough
// that the line clipping products stay within 64 bits.
inline constexpr int64_t kCoordinateLimit = int64_t{1} << 28;

// Rounded half to even and clamped to the limit; NaN goes far outside.
inline int64_t RoundCoordinate(double value)
{
    if (std::isnan(value)) return -kCoordinateLimit;
    const double limit = static_cast<double>(kCoordinateLimit);
    value = std::clamp(value, -limit, limit);
    return static_cast<int64_t>(std::nearbyint(value));
}

inline bool Inside(int64_t x, int64_t y) { return x >= 0 && x < Screen::kWidth && y >= 0 && y < Screen::kHeight; }

inline size_t Index(int64_t x, int64_t y) { return static_cast<size_t>(y * Screen::kWidth + x); }

}  // namespace display_surface

// Here rather than in display.cpp so that every drawing file inlines the
// conversion: a short line costs little more than its two end points.
inline int64_t Screen::PixelX(float x) const
{
    using display_surface::RoundCoordinate;
    if (!windowSet_) return RoundCoordinate(x);
    return RoundCoordinate((static_cast<double>(x) - wx1_) / (static_cast<double>(wx2_) - wx1_) * (kWidth - 1));
}

inline int64_t Screen::PixelY(float y) const
{
    using display_surface::RoundCoordinate;
    if (!windowSet_) return RoundCoordinate(y);
    return RoundCoordinate((static_cast<double>(wy2_) - y) / (static_cast<double>(wy2_) - wy1_) * (kHeight - 1));
}

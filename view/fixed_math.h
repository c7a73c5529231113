#pragma once
// The integer rules of the projection in one place: 16-bit points, signed
// 32-bit products and sums, division truncating toward zero, rounding to the
// nearest integer with ties to even.

#include <cmath>
#include <cstdint>

inline constexpr double kDegToRad = 0.0174532925222;
inline constexpr int32_t kMatrixScale = 4096;

// Nearest integer, ties to even (the default floating-point rounding mode).
inline int32_t Nint(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Signed 32-bit division by 4096 truncating toward zero (C++ '/' truncates).
inline int32_t Div4096(int32_t v) { return v / kMatrixScale; }

// Keeps the low 16 bits, as a 16-bit result of a 32-bit quotient does.
inline int16_t Low16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

// 32-bit product of sign-extended operands (wraps like the 32-bit machine).
inline int32_t Mul32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

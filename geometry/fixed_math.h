#pragma once
// The integer rules of the projection in one place: 16-bit points, signed
// 32-bit products and sums, division truncating toward zero, rounding to the
// nearest integer with ties to even.

#include <cmath>
#include <cstdint>

inline constexpr double kDegToRad = 0.0174532925222;
// The same factor where the arithmetic is single precision.
inline constexpr float kDegToRadF = static_cast<float>(kDegToRad);
inline constexpr double kHalfPi = 1.570796327;
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr int32_t kMatrixScale = 4096;
// 6378 squared: the depth under a window corner is sqrt(this - x^2 - y^2).
inline constexpr int32_t kEarthRadiusSquared = 40678884;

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

// 32-bit sum that wraps instead of overflowing.
inline int32_t Add32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// One row of a fixed-point rotation: (a*x + b*y + c*z) div 4096, 16-bit result.
inline int16_t RotateRow(int32_t a, int32_t b, int32_t c, int32_t x, int32_t y, int32_t z)
{
    return Low16(Div4096(Add32(Add32(Mul32(a, x), Mul32(b, y)), Mul32(c, z))));
}

// A sine or cosine as the matrix holds it: nint(v * 4096).
inline int32_t Scaled4096(float v) { return Nint(v * 4096.0f); }

// -1, 0 or 1.
template <typename T>
inline int Sgn(T v)
{
    return (v > T{0}) - (v < T{0});
}

// Square root of a value that rounding may have pushed below zero.
inline float SqrtClamped(float v) { return v > 0 ? std::sqrt(v) : 0.0f; }

#pragma once
// Integer conversions and products that stay defined for any value a store may hand us.
//
// The money formulas work on single-precision floats and 32-bit ints. For every value the game
// itself produces these helpers give exactly the plain C++ results; for values that would
// overflow (a tampered or damaged store) they saturate instead of invoking undefined behaviour.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace safe {

inline constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
inline constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

inline int32_t Saturate(int64_t v) {
    if (v > kIntMax) return kIntMax;
    if (v < kIntMin) return kIntMin;
    return static_cast<int32_t>(v);
}

// The 32-bit product a × b, saturated where it would overflow.
inline int32_t Mul(int32_t a, int32_t b) {
    return Saturate(static_cast<int64_t>(a) * b);
}

// The int product a × b converted to float. Both factors are exact in float, so this is the
// same float as the 32-bit product converted whenever that product fits.
inline float MulToFloat(int32_t a, int32_t b) {
    return static_cast<float>(static_cast<int64_t>(a) * b);
}

// Float to int for an already integral float: NaN gives 0, out of range saturates.
inline int32_t FromIntegral(float x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483648.0f) return kIntMax;
    if (x < -2147483648.0f) return kIntMin;
    return static_cast<int32_t>(x);
}

inline int32_t TruncToInt(float x) {
    return FromIntegral(std::trunc(x));
}
inline int32_t CeilToInt(float x) {
    return FromIntegral(std::ceil(x));
}
// Nearest integer, ties to even.
inline int32_t RoundToInt(float x) {
    return FromIntegral(std::nearbyint(x));
}

// Entry i of a table, or `missing` when i lies outside it.
template <class T, size_t N>
T At(const std::array<T, N>& table, int64_t i, T missing) {
    return (i >= 0 && i < static_cast<int64_t>(N)) ? table[static_cast<size_t>(i)] : missing;
}

}  // namespace safe

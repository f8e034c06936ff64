#pragma once
// Steps shared by the price and reward formulas (inside CostsData only).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "economy/GameData.h"
#include "economy/GameState.h"
#include "economy/SafeMath.h"

namespace costs_steps {

inline int32_t City() {
    return GameState::SelectedCity;
}
inline float Profit() {
    return GameData::TotalProfitCoefficient;
}

// 60 × C × C as an int, at least 1.
inline int32_t CityFactor(int32_t c) {
    return std::max(safe::Mul(safe::Mul(60, c), c), 1);
}

// Moves a large int table value up one rank per factor 1000 until it is at most 100 000.
inline void BaseReduction(int32_t& b, int32_t& rank) {
    while (b >= 100001) {
        b /= 1000;
        ++rank;
    }
}

// Prices grow with the profit coefficient, a fifth as fast as it.
inline float Inflation(float x, float t) {
    return t > 1 ? x * ((t - 1.0f) / 5.0f + 1.0f) : x;
}

// Divides by 1000 while x is above `limit` (strictly, or also at it when `atLimit`). An
// infinite x (from a damaged coefficient) stops at once instead of dividing for ever.
inline void Reduce(float& x, int32_t& rank, float limit, bool atLimit) {
    while (std::isfinite(x) && (x > limit || (atLimit && x == limit))) {
        x /= 1000.0f;
        ++rank;
    }
}
inline void FloatReduction(float& x, int32_t& rank) {
    Reduce(x, rank, 100000.0f, false);
}

// The float nearest to base^s, as a single-precision power of the constant.
inline float Power(float base, int32_t s) {
    return static_cast<float>(std::pow(static_cast<double>(base), s));
}

}  // namespace costs_steps

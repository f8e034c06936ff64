#pragma once
// Amounts of money as (value, rank) pairs: value × 1000^rank, not kept normalised.
#include <cstdint>

// Prices, fares, bonuses and experience amounts. Rank r is digit group r of the cash.
struct RankedAmount {
    int32_t value = 0;
    int32_t rank = 0;
    friend bool operator==(const RankedAmount&, const RankedAmount&) = default;
};

// The same meaning with a float value; made only to show an amount an advertisement would double.
struct FloatAmount {
    float value = 0;
    int32_t rank = 0;
    friend bool operator==(const FloatAmount&, const FloatAmount&) = default;
};

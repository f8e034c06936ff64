// The texts of amounts and of the cash.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "economy/CostsData.h"
#include "economy/MoneyNotation.h"
#include "economy/NumberText.h"
#include "economy/PrefKeys.h"
#include "platform/PreferencesStore.h"

namespace {

constexpr int kCashGroups = 20;

std::string Suffix(int64_t rank) {
    if (rank < 1 || rank > 49) return {};
    static constexpr const char* kNamed[] = {"K", "M", "B", "T"};
    if (rank <= 4) return kNamed[rank - 1];
    const char letter =
        rank <= 30 ? static_cast<char>('a' + (rank - 5)) : static_cast<char>('A' + (rank - 31));
    return std::string(2, letter);
}

// One amount in hundredths: value ÷ 1000 × 100 in float, to the nearest integer with ties to
// even, ÷ 100.
float Hundredths(float value) {
    return std::nearbyint(value / 1000.0f * 100.0f) / 100.0f;
}

// Scientific texts: amounts below a thousand read as in letters, the rest with two decimals.
std::string ScientificAmount(int64_t value, int64_t rank) {
    const std::string sign = value < 0 ? "-" : "";
    return sign +
           MoneyNotation::Scientific(std::to_string(std::llabs(value)), 3 * rank, 2, false, true);
}

std::string ScientificFloat(float value, int64_t rank) {
    // Seven significant digits and their power of ten, correctly rounded.
    char sci[32];
    std::snprintf(sci, sizeof sci, "%.6e", std::fabs(static_cast<double>(value)));
    std::string digits(1, sci[0]);
    digits.append(sci + 2, 6);
    const int64_t exponent = std::atoi(sci + 9) - 6 + 3 * rank;
    std::string text = value < 0 ? "-" : "";
    // No zeros that say nothing, as the letters' amounts: "1.5e3", "1e7".
    text += MoneyNotation::Scientific(digits, exponent, 2, false, true);
    return text;
}

}  // namespace

std::string CostsData::GetMoneyRank(int32_t rank) {
    return Suffix(rank);
}

std::string CostsData::GetMoneyString(const engine::PreferencesStore& prefs) {
    int32_t groups[kCashGroups];
    int top = 0;
    for (int g = 0; g < kCashGroups; ++g) {
        groups[g] = prefs.GetInt(PrefKeys::MoneyGroup(g), 0);
        if (groups[g] != 0) top = g;
    }
    std::string text = std::to_string(groups[top]);
    if (top == 0) return text;
    if (MoneyNotation::Scientific() && groups[top] > 0) {
        char below[8];
        std::snprintf(below, sizeof below, "%03d", std::clamp(groups[top - 1], 0, 999));
        return MoneyNotation::Scientific(text + below, 3 * (top - 1), 2, true, false);
    }
    // Two digits cut from the group below. A stored group outside 0..999 would give more
    // than two digits (or a sign); the text keeps its shape instead.
    int32_t below = groups[top - 1] / 10;
    if (below < 0) below = 0;
    if (below > 99) below = 99;
    text += '.';
    text += static_cast<char>('0' + below / 10);
    text += static_cast<char>('0' + below % 10);
    return text + Suffix(top);
}

std::string CostsData::MoneyToString(RankedAmount val) {
    if (MoneyNotation::Scientific() && val.value != 0 && val.rank >= 0 &&
        (val.rank > 0 || std::llabs(val.value) >= 1000))
        return ScientificAmount(val.value, val.rank);
    if (val.value < 1000) return std::to_string(val.value) + Suffix(val.rank);
    const float shown = Hundredths(static_cast<float>(val.value));
    return NumberText::Shortest(shown) + Suffix(static_cast<int64_t>(val.rank) + 1);
}

std::string CostsData::MoneyToStringFloat(FloatAmount val) {
    float value = val.value;
    int64_t rank = val.rank;
    if (MoneyNotation::Scientific() && std::isfinite(value) && value != 0 && rank >= 0 &&
        (rank > 0 || std::fabs(value) >= 1000))
        return ScientificFloat(value, rank);
    if (value > 999) {
        value = Hundredths(value);
        rank += 1;
    }
    // Hundredths as every amount shows them, without the zeros that say nothing: "300", "2.8K".
    std::string text = NumberText::Decimals(value, 2);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text + Suffix(rank);
}

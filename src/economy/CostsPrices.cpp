// The upgrade prices: city-wide upgrades, the stations and trains of a line, prestige.
#include <algorithm>
#include <cmath>

#include "economy/CostsData.h"
#include "economy/CostsSteps.h"
#include "economy/GameData.h"

using namespace costs_steps;

namespace {

// One row of a city-wide curve: linear × C + squares × C² + constant.
struct CurveRow {
    int32_t linear, squares, constant;
};
using Curve = std::array<CurveRow, 26>;

constexpr Curve kTicketCurve{
    {{1, 0, 9},      {0, 1, 13},     {0, 2, 85},     {0, 3, 250},    {0, 4, 600},    {0, 5, 1200},
     {0, 5, 2200},   {0, 6, 4800},   {0, 6, 8500},   {0, 7, 10200},  {0, 7, 14000},  {0, 0, 18000},
     {0, 0, 27000},  {0, 0, 40000},  {0, 0, 58000},  {0, 0, 80000},  {0, 0, 105000}, {0, 0, 140000},
     {0, 0, 180000}, {0, 0, 250000}, {0, 0, 340000}, {0, 0, 450000}, {0, 0, 510000}, {0, 0, 635000},
     {0, 0, 745000}, {0, 0, 1}}};

constexpr Curve kSpeedCurve{
    {{1, 0, 10},     {0, 1, 22},     {0, 2, 130},    {0, 3, 260},    {0, 4, 750},    {0, 5, 1600},
     {0, 5, 3000},   {0, 6, 8000},   {0, 6, 10000},  {0, 7, 15000},  {0, 7, 25000},  {0, 0, 37000},
     {0, 0, 50000},  {0, 0, 74000},  {0, 0, 85000},  {0, 0, 100000}, {0, 0, 160000}, {0, 0, 240000},
     {0, 0, 310000}, {0, 0, 410000}, {0, 0, 520000}, {0, 0, 640000}, {0, 0, 760000}, {0, 0, 1},
     {0, 0, 0},      {0, 0, 0}}};

constexpr Curve kTracksCurve{{{0, 0, 0},
                              {0, 1, 165},
                              {0, 2, 3100},
                              {0, 3, 39000},
                              {0, 0, 270000},
                              {0, 0, 1}}};  // levels past 5 cost nothing: the limit refuses them

// The table value of level n; 0 outside the curve (a damaged stored level such as 0 or 999
// lands here rather than past the table).
int32_t CurveValue(const Curve& curve, int32_t n, int32_t c) {
    const CurveRow row = safe::At(curve, n, CurveRow{0, 0, 0});
    const int32_t c2 = safe::Mul(c, c);
    return safe::Saturate(static_cast<int64_t>(row.linear) * c +
                          static_cast<int64_t>(row.squares) * c2 + row.constant);
}

RankedAmount CityWidePrice(const Curve& curve, int32_t n) {
    const int32_t c = City();
    int32_t rank = c;
    int32_t b = CurveValue(curve, n, c);
    BaseReduction(b, rank);
    float x = safe::MulToFloat(CityFactor(c), b) * 1.08f;
    x = Inflation(x, Profit());
    FloatReduction(x, rank);
    return {safe::CeilToInt(x), rank};
}

// 2^P × v as a float, cut toward zero. v is below 2^24, so the product is exact while it fits
// an int. From prestige 15 on it outgrows a 32-bit int: the amount then moves up one rank per
// factor 1000 instead of overflowing into a negative (and so affordable) price. A negative
// prestige exists only in a damaged store; it prices like prestige 0 rather than cheaper.
RankedAmount PrestigeScaled(int32_t v, int32_t prestige, int32_t rank) {
    double x = std::ldexp(static_cast<double>(static_cast<float>(v)), std::clamp(prestige, 0, 900));
    while (std::fabs(x) >= 2147483648.0) {
        x /= 1000.0;
        ++rank;
    }
    return {static_cast<int32_t>(std::trunc(x)), rank};
}

enum class LineUpgrade { Stations, Trains };

RankedAmount LinePrice(int32_t track, LineUpgrade kind) {
    if (track < 0 || track >= GameData::kTracksPerCity) return {0, 0};
    const bool trains = kind == LineUpgrade::Trains;
    const int32_t c = City();
    // A city outside the game has no lines: its entries read as a fresh load's zeros.
    const std::optional<int> line = GameData::LineIndex(track, c);
    const int32_t prestige = line ? GameData::PrestigeLevel[*line] : 0;
    const int32_t k =
        line ? (trains ? GameData::TrainsAmount : GameData::StationsAmount)[*line] : 0;
    const int32_t s = std::clamp(k, 1, 5);
    const float f = static_cast<float>(CityFactor(c));
    int32_t rank = c;
    float x = 0;
    switch (track) {
        case 0: {
            if (trains && c == 0 && k == 1 && prestige == 0) return {1, 0};
            const float base = std::max(
                1.0f, (static_cast<float>(c) * 1.7f) * static_cast<float>(safe::Mul(60, c)));
            const auto w = static_cast<int32_t>(std::clamp<int64_t>(int64_t{k} - 1, 1, 5));
            const int32_t count = trains ? s * s * w : s * s * s;
            x = base * static_cast<float>(count) * 1.08f;
            break;
        }
        case 1:
            x = Power(1.7f, s) * 300.0f * f * 1.08f;
            break;
        case 2:
            x = Power(1.6f, s) * 4100.0f * f * 1.08f;
            break;
        case 3: {
            float g = Power(1.41f, s) * 50000.0f;
            FloatReduction(g, rank);
            x = g * f * 1.08f;
            break;
        }
        default: {
            // The trains of the last line carry no city rank.
            float g = trains ? Power(1.25f, s) * 315000.0f : Power(1.4f, s) * 300000.0f;
            if (trains) rank = 0;
            FloatReduction(g, rank);
            x = g * f * 1.08f;
            break;
        }
    }
    x = Inflation(x, Profit());
    FloatReduction(x, rank);
    return PrestigeScaled(safe::CeilToInt(x), prestige, rank);
}

}  // namespace

RankedAmount CostsData::PriceUpgPrice(int32_t upgNumber) {
    return CityWidePrice(kTicketCurve, upgNumber);
}

RankedAmount CostsData::SpeedUpgPrice(int32_t upgNumber) {
    return CityWidePrice(kSpeedCurve, upgNumber);
}

RankedAmount CostsData::TracksUpgPrice(int32_t upgNumber) {
    return CityWidePrice(kTracksCurve, upgNumber);
}

RankedAmount CostsData::StationUpgPrice(int32_t trailInd) {
    return LinePrice(trailInd, LineUpgrade::Stations);
}

RankedAmount CostsData::MetrosUpgPrice(int32_t trailInd) {
    return LinePrice(trailInd, LineUpgrade::Trains);
}

int32_t CostsData::PrestigeUpgPrice(int32_t trailInd) {
    // A line index outside the game reads prestige 0: the first prestige is free. A negative
    // level (a damaged store) is free too, rather than a negative price that would pay gems.
    const int32_t prestige = safe::At(GameData::PrestigeLevel, trailInd, 0);
    if (prestige <= 0) return 0;
    return safe::RoundToInt(0.5f * static_cast<float>(prestige) * 100.0f);
}

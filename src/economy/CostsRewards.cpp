// The rewards and earnings: experience per level, level-up bonus, golden train, city prices and
// the estimated earnings per second of a city.
#include <algorithm>
#include <array>
#include <cmath>

#include "economy/CostsData.h"
#include "economy/CostsSteps.h"
#include "economy/GameData.h"
#include "economy/GameState.h"
#include "economy/PrefKeys.h"
#include "platform/PreferencesStore.h"
#include "platform/Random.h"

using namespace costs_steps;

namespace {

// A level splits into its band of 20 levels (q) and its place in the band (m).
struct LevelBand {
    int32_t q, m, k;  // k: q clamped to the twelve bands the tables know
    explicit LevelBand(int32_t level)
        : q(level / 20), m(level - 20 * (level / 20)), k(std::clamp(level / 20, 0, 12)) {}
};

int32_t XpTableValue(int32_t m, int32_t k) {
    const int32_t k2 = k * k;
    switch (m) {
        case 0:
            return k + 70;
        case 1:
            return k2 + 76;
        case 2:
            return 2 * k2 + 410;
        case 3:
            return 3 * k2 + 1400;
        case 4:
            return 3 * k2 + 2500;
        default:
            break;
    }
    static constexpr std::array<int32_t, 20> kFixed{
        0,     0,     0,      0,      0,      4700,   9600,    15000,   25000,   40000,
        55000, 80000, 110000, 230000, 470000, 730000, 1200000, 1700000, 2500000, 4400000};
    return safe::At(kFixed, m, 0);
}

constexpr std::array<int32_t, 20> kBonusTable{100,    150,    390,    1400,   3500,   5700,  10000,
                                              15000,  19000,  29000,  48000,  65000,  80000, 105000,
                                              130000, 150000, 170000, 215000, 260000, 340000};

struct GoldenRow {
    int32_t perR, base;
};
constexpr std::array<GoldenRow, 20> kGoldenTable{
    {{1, 8},       {2, 49},      {4, 142},      {7, 460},      {14, 1100},
     {22, 2300},   {40, 3600},   {55, 5100},    {100, 7200},   {150, 10000},
     {200, 15000}, {250, 21000}, {300, 29000},  {400, 38000},  {500, 47000},
     {600, 56000}, {800, 65000}, {1000, 82000}, {2000, 93000}, {3000, 122000}}};

constexpr std::array<RankedAmount, 12> kCityPrices{{{0, 0},
                                                    {830, 1},
                                                    {91, 3},
                                                    {350, 4},
                                                    {2, 6},
                                                    {4, 7},
                                                    {5, 8},
                                                    {9, 9},
                                                    {17, 10},
                                                    {30, 11},
                                                    {67, 12},
                                                    {140, 13}}};

// Bonuses keep up to a million so that a few digits survive.
void BonusReduction(float& x, int32_t& rank) {
    Reduce(x, rank, 1000000.0f, true);
}

}  // namespace

RankedAmount CostsData::RequiredXP(int32_t level) {
    const LevelBand band(level);
    int32_t rank = band.k;
    int32_t a = XpTableValue(band.m, band.k);
    BaseReduction(a, rank);
    const float b = static_cast<float>(band.q);
    const float c = b * (b * 60.0f) * std::clamp(b / 100.0f + 1.0f, 1.0f, 1.2f);
    const int32_t steps = std::max(safe::CeilToInt(c), 1);
    float x = safe::MulToFloat(steps, a) * 1.08f * 0.45f;
    rank += band.q;
    x = Inflation(x, Profit());
    Reduce(x, rank, 100000.0f, true);
    return {safe::CeilToInt(x), rank};
}

RankedAmount CostsData::LevelUpBonus(int32_t level) {
    const LevelBand band(level);
    int32_t rank = band.k;
    int32_t a = safe::At(kBonusTable, band.m, 0);
    BaseReduction(a, rank);
    const float fb = static_cast<float>(band.q);
    const float f = std::clamp(fb / -40.0f + 0.95f, 0.7f, 1.0f);
    const float s = fb * static_cast<float>(safe::Mul(City(), 60));
    const int32_t v = std::max(safe::CeilToInt(s * f), 1);
    float x = safe::MulToFloat(v, a);
    BonusReduction(x, rank);
    return {safe::CeilToInt(x), rank};
}

int32_t CostsData::GoldenMetroDraw(engine::Random& random) {
    const int32_t r0 = random.IntInclusive(0, 9);
    // One catch in ten, late in each band of 20 levels, draws from the high range.
    if (GameState::Level % 20 >= 9 && r0 == 2) return random.IntInclusive(13, 16);
    return random.IntInclusive(0, 8);
}

RankedAmount CostsData::GoldenMetroRewardFor(int32_t r) {
    const int32_t c = City();
    const int64_t place = static_cast<int64_t>(GameState::Level) - 20 * static_cast<int64_t>(c);
    const GoldenRow row = kGoldenTable[static_cast<size_t>(std::clamp<int64_t>(place, 0, 19))];
    int32_t e = safe::Saturate(static_cast<int64_t>(row.perR) * r + row.base);
    int32_t rank = c;
    const float cityScale = 0.98f * static_cast<float>(safe::Mul(safe::Mul(60, c), c));
    const int32_t v = std::max(safe::CeilToInt(cityScale), 1);
    BaseReduction(e, rank);
    float x = safe::MulToFloat(v, e);
    BonusReduction(x, rank);
    return {safe::CeilToInt(x), rank};
}

RankedAmount CostsData::GoldenMetroReward(engine::Random& random) {
    return GoldenMetroRewardFor(GoldenMetroDraw(random));
}

RankedAmount CostsData::WorldUnlockPrice(int32_t ind) {
    return safe::At(kCityPrices, ind, RankedAmount{0, 0});
}

RankedAmount CostsData::WorldSecEarnings(const engine::PreferencesStore& prefs, int32_t world) {
    const int32_t city = world;
    // A city outside the game is as good as locked.
    if (!GameData::IsCity(city)) return {0, city};
    if (prefs.GetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, city), 0) != 1) return {0, city};
    const int32_t tracks = GameData::TracksAmountInCity[city];
    if (tracks < 1) return {0, city};
    const float ticket = static_cast<float>(GameData::TicketPriceCoefficient[city]);
    const float speed = GameData::TrainSpeedUpgradeCoefficients[city];

    const float f = std::clamp(static_cast<float>(city) / -20.0f + 0.85f, 0.05f, 1.0f);
    const float c = f * static_cast<float>(safe::Mul(safe::Mul(60, city), city));
    const float v = static_cast<float>(std::max(safe::CeilToInt(c), 1));
    const float t = Profit();
    // Trains run slower at low speed levels: the earnings divide by 16.3 − 0.682 × speed. Only
    // a damaged speed level (about 23.9) makes that zero; such a city is counted as earning
    // nothing rather than dividing by zero.
    const float slowness = speed * -0.682f + 16.3f;
    if (slowness == 0) return {0, city};

    float sum = 0;
    // A stored track count above 5 must not read the next city's lines.
    const int32_t lines = std::min(tracks, GameData::kTracksPerCity);
    for (int32_t i = 0; i < lines; ++i) {
        const int line = i + GameData::kTracksPerCity * city;
        const int32_t trains = GameData::TrainsAmount[line];
        const int32_t stations = GameData::StationsAmount[line];
        const float p2 =
            static_cast<float>(std::clamp(safe::Mul(2, GameData::PrestigeLevel[line]), 1, 100));
        const float perLine =
            safe::MulToFloat(trains, stations) * ticket * static_cast<float>(i + 1) / slowness * p2;
        // A damaged count or ticket below zero, or a speed level past the divisor's zero, would
        // make a line cost money while it runs: such a line earns nothing instead.
        sum += std::max(0.0f, v * (t * perLine));
    }
    int32_t rank = city;
    Reduce(sum, rank, 1000.0f, true);
    return {safe::CeilToInt(sum), rank};
}

RankedAmount CostsData::WorldSecEarnings(const engine::PreferencesStore& prefs) {
    constexpr int kSumGroups = 64;
    const int n = GameData::CitiesReached(GameState::Level);
    // Each city's amount laid into digit groups at its rank, then carried, as the wallet adds.
    std::array<int64_t, kSumGroups> groups{};
    for (int c = 0; c < n; ++c) {
        const RankedAmount e = CostsData::WorldSecEarnings(prefs, c);
        if (e.value <= 0 || e.rank < 0 || e.rank >= kSumGroups) continue;
        groups[static_cast<size_t>(e.rank)] += e.value;
    }
    for (size_t g = 0; g + 1 < groups.size(); ++g) {
        groups[g + 1] += groups[g] / 1000;
        groups[g] %= 1000;
    }
    for (int g = kSumGroups - 1; g >= 0; --g)
        if (groups[static_cast<size_t>(g)] != 0)
            return {static_cast<int32_t>(std::min<int64_t>(groups[static_cast<size_t>(g)],
                                                           std::numeric_limits<int32_t>::max())),
                    g};
    return {0, 0};
}

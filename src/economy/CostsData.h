#pragma once
// The money formulas: texts of amounts and of the cash, upgrade prices, rewards and earnings.
// Pure: they read GameData, the selected city and the level, and change nothing.
#include <cstdint>
#include <string>

#include "economy/RankedAmount.h"

namespace engine {
class PreferencesStore;
class Random;
}  // namespace engine

class CostsData {
  public:
    // --- Texts ---------------------------------------------------------------------------
    // The suffix after a number of rank r: K, M, B, T, aa..zz, AA..SS; empty outside 1..49.
    static std::string GetMoneyRank(int32_t rank);
    // The cash (digit groups 0..19 of the store): 512, 12.34M; the two decimals are cut.
    static std::string GetMoneyString(const engine::PreferencesStore& prefs);
    // 512, 999B, 12.34K, 1.5B, 2500K.
    static std::string MoneyToString(RankedAmount val);
    // To the hundredth, as MoneyToString writes amounts: 512, 1.5K, 2.47M.
    static std::string MoneyToStringFloat(FloatAmount val);

    // --- Upgrade prices (selected city) --------------------------------------------------
    static RankedAmount PriceUpgPrice(int32_t upgNumber);
    static RankedAmount SpeedUpgPrice(int32_t upgNumber);
    static RankedAmount TracksUpgPrice(int32_t upgNumber);
    // The next station / train of track trailInd (0..4) of the selected city.
    static RankedAmount StationUpgPrice(int32_t trailInd);
    static RankedAmount MetrosUpgPrice(int32_t trailInd);
    // Gems for the next prestige of the line with line index trailInd (any city).
    static int32_t PrestigeUpgPrice(int32_t trailInd);

    // --- Rewards and earnings ------------------------------------------------------------
    // Experience that fills the level bar (called with Level − 1). A negative level needs
    // value 0: whoever divides by it must test for that.
    static RankedAmount RequiredXP(int32_t level);
    static RankedAmount LevelUpBonus(int32_t level);
    // The reward of a caught golden train, drawn from the shared random generator.
    static RankedAmount GoldenMetroReward(engine::Random& random);
    // The same reward for a drawn r (0..8, or 13..16 for the rare late draw).
    static RankedAmount GoldenMetroRewardFor(int32_t r);
    // The draw of r for the current level and city.
    static int32_t GoldenMetroDraw(engine::Random& random);
    static RankedAmount WorldUnlockPrice(int32_t ind);
    // Estimated earnings per second of a city; (0, world) while it is locked or has no line.
    static RankedAmount WorldSecEarnings(const engine::PreferencesStore& prefs, int32_t world);
    // The whole world's earnings a second: every city within the level's reach, summed exactly
    // in digit groups and cut to the top group.
    static RankedAmount WorldSecEarnings(const engine::PreferencesStore& prefs);
};

#pragma once
// The names the game asks the audio service for: one per kind of event, and the music loop.
// The clips behind them are made by the sound bank (sound/SoundBank.h) and registered by the
// window; the game itself only ever names them.
#include <array>
#include <string_view>

namespace sound {

inline constexpr char kFare[] = "Fare";                  // a train earns at a station
inline constexpr char kPurchase[] = "Purchase";          // an upgrade or a shop offer bought
inline constexpr char kRefusal[] = "Refusal";            // too dear, or at its limit
inline constexpr char kLevelUp[] = "LevelUp";            // a level-up taken
inline constexpr char kPrestige[] = "Prestige";          // a line reset one prestige up
inline constexpr char kMissionClaim[] = "MissionClaim";  // a mission's gems claimed
inline constexpr char kGems[] = "Gems";                  // the gem train's gems collected
inline constexpr char kBoost[] = "Boost";                // a timed boost taken
inline constexpr char kGoldenTrain[] = "GoldenTrain";    // the golden train caught
inline constexpr char kBonus[] = "Bonus";                // the earnings of the time away taken

inline constexpr std::array<std::string_view, 10> kEffects = {
    kFare,         kPurchase, kRefusal, kLevelUp,     kPrestige,
    kMissionClaim, kGems,     kBoost,   kGoldenTrain, kBonus};

inline constexpr char kMusic[] = "CityMusic";  // the loop under the whole game

}  // namespace sound

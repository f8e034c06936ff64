#pragma once
// The game-wide state of the twelve cities and their sixty lines, loaded from the store at
// every city-scene start, and the cached prices of the open city's five upgrades.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "economy/RankedAmount.h"
#include "platform/Component.h"

namespace engine {
class PreferencesStore;
}

class GameData : public engine::ComponentOf<GameData> {
  public:
    static constexpr int kCities = 12;
    static constexpr int kTracksPerCity = 5;
    static constexpr int kLines = kCities * kTracksPerCity;
    static constexpr int kLevelsPerCity = 20;  // city n is within reach from level 20 n
    // A line runs at most this many trains; a city's ticket price and train speed go up to these
    // levels; a line is reset for a prestige at most this many times.
    static constexpr float MaxTrains = 5;
    static constexpr int kMaxTicketLevel = 25;
    static constexpr int kMaxSpeedLevel = 12;
    static constexpr int kMaxPrestige = 13;

    template <class T>
    using PerCity = std::array<T, kCities>;
    template <class T>
    using PerLine = std::array<T, kLines>;

    // Set by the scene builder: the CityID of the scene's city set-up, or nothing when the
    // scene holds none (then the stored "SelectedCity" is used).
    std::function<std::optional<int>()> sceneCity;

    int totalTracksAmount = 0;
    int totalCities = 0;

    static PerCity<int32_t> TracksAmountInCity;
    static RankedAmount TracksAmountUpgCost;
    static float TrainSpeed;
    static PerCity<int32_t> TicketPriceCoefficient;
    static RankedAmount TicketPriceUpgCost;
    static PerLine<int32_t> TrainsAmount;
    static RankedAmount TrainsAmountUpgCost;
    static PerLine<int32_t> StationsAmount;
    static RankedAmount StationsAmountUpgCost;
    static PerLine<float> TrainSpeedAcceleration;
    static PerCity<float> TrainSpeedUpgradeCoefficients;
    static RankedAmount TrainSpeedUpgCost;
    static float MaxTicketCoeff;
    static float MaxTrainSpeedCoeff;
    static float MaxTracksAmount;
    static float MoneyCoefficient;
    static float DoubleCoefficient;
    static float TotalProfitCoefficient;
    static PerLine<int32_t> PrestigeLevel;
    static PerLine<int32_t> PrestigeUpgCost;
    static float Multiplier;
    static PerCity<int32_t> TotalUpgradesCount;

    // First start-up phase of the city scene: the load.
    void Awake() override;

    // The load itself: every array replaced, every stored value read again. `cityFromScene`
    // is the scene's city set-up's CityID, when the scene has one. DoubleCoefficient is kept.
    static void Load(const engine::PreferencesStore& prefs, std::optional<int> cityFromScene);

    // The cached prices of the selected city (GameState::SelectedCity).
    static void TicketPriceCostUpdate();
    static void TrackAmountCostUpdate();
    static void TrainSpeedCostUpdate();
    // The two line prices describe the selected line; callers pass GameProgress's
    // SelectedTrackNum.
    static void TrainAmountCostUpdate(int selectedTrack);
    static void StationsAmountCostUpdate(int selectedTrack);

    // The speed level number of a speed factor: (factor − 0.5) × 2, cut toward zero.
    static int32_t SpeedLevelNumber(float speedFactor);

    // The line index of track `track` of `city`, or nullopt when either lies outside the game.
    static std::optional<int> LineIndex(int64_t track, int64_t city) {
        if (track < 0 || track >= kTracksPerCity || !IsCity(city)) return std::nullopt;
        return static_cast<int>(track + kTracksPerCity * city);
    }
    static bool IsCity(int64_t city) { return city >= 0 && city < kCities; }
    // How many cities a player of `level` may own, from the first up: one for every 20 levels
    // and the first always, whatever a damaged save holds.
    static int CitiesReached(int64_t level);

    // Back to the values of a new process: everything 0, DoubleCoefficient 1.
    static void ResetStatics();
};

#include "economy/GameData.h"

#include <algorithm>

#include "economy/CostsData.h"
#include "economy/GameState.h"
#include "economy/PrefKeys.h"
#include "economy/SafeMath.h"
#include "platform/GameWide.h"
#include "platform/PreferencesStore.h"

static const engine::GameWideReset kGameWideReset{&GameData::ResetStatics};

GameData::PerCity<int32_t> GameData::TracksAmountInCity{};
RankedAmount GameData::TracksAmountUpgCost{};
float GameData::TrainSpeed = 0;
GameData::PerCity<int32_t> GameData::TicketPriceCoefficient{};
RankedAmount GameData::TicketPriceUpgCost{};
GameData::PerLine<int32_t> GameData::TrainsAmount{};
RankedAmount GameData::TrainsAmountUpgCost{};
GameData::PerLine<int32_t> GameData::StationsAmount{};
RankedAmount GameData::StationsAmountUpgCost{};
GameData::PerLine<float> GameData::TrainSpeedAcceleration{};
GameData::PerCity<float> GameData::TrainSpeedUpgradeCoefficients{};
RankedAmount GameData::TrainSpeedUpgCost{};
float GameData::MaxTicketCoeff = 0;
float GameData::MaxTrainSpeedCoeff = 0;
float GameData::MaxTracksAmount = 0;
float GameData::MoneyCoefficient = 0;
float GameData::DoubleCoefficient = 1;
float GameData::TotalProfitCoefficient = 0;
GameData::PerLine<int32_t> GameData::PrestigeLevel{};
GameData::PerLine<int32_t> GameData::PrestigeUpgCost{};
float GameData::Multiplier = 0;
GameData::PerCity<int32_t> GameData::TotalUpgradesCount{};

namespace {

// The city entry of a per-city array for the selected city; a city outside the game reads as
// a fresh load's zero.
template <class T>
T SelectedCityEntry(const GameData::PerCity<T>& table) {
    return safe::At(table, GameState::SelectedCity, T{});
}

}  // namespace

int GameData::CitiesReached(int64_t level) {
    return static_cast<int>(std::clamp<int64_t>(level / kLevelsPerCity + 1, 1, kCities));
}

void GameData::Awake() {
    totalTracksAmount = kLines;
    totalCities = kCities;
    Load(prefs(), sceneCity ? sceneCity() : std::nullopt);
}

void GameData::Load(const engine::PreferencesStore& prefs, std::optional<int> cityFromScene) {
    MaxTicketCoeff = kMaxTicketLevel;
    MaxTracksAmount = kTracksPerCity;
    MaxTrainSpeedCoeff = kMaxSpeedLevel;
    TrainSpeed = 15;

    MoneyCoefficient = prefs.GetFloat(PrefKeys::MoneyCoefficient, 1);
    Multiplier = prefs.GetFloat(PrefKeys::Multiplier, 1);
    TotalProfitCoefficient = MoneyCoefficient * DoubleCoefficient * Multiplier;

    // Fresh arrays: the unstored speed factors start again from this load.
    PrestigeLevel.fill(0);
    TrainsAmount.fill(0);
    StationsAmount.fill(0);
    TrainSpeedAcceleration.fill(0);
    PrestigeUpgCost.fill(0);
    TracksAmountInCity.fill(0);
    TrainSpeedUpgradeCoefficients.fill(0);
    TicketPriceCoefficient.fill(0);
    TotalUpgradesCount.fill(0);

    // The one stored value that is checked: every per-city table and the city's own content
    // are indexed by it, so a city the game does not have (a damaged "SelectedCity" such as 42)
    // opens city 0 instead.
    const int city = cityFromScene ? *cityFromScene : prefs.GetInt(PrefKeys::SelectedCity, 0);
    GameState::SelectedCity = IsCity(city) ? city : 0;

    for (int i = 0; i < kLines; ++i) {
        TrainSpeedAcceleration[i] = 1;
        StationsAmount[i] = prefs.GetInt(PrefKeys::Indexed(PrefKeys::StationsAmount, i), 1);
        TrainsAmount[i] = prefs.GetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, i), 1);
        PrestigeLevel[i] = prefs.GetInt(PrefKeys::Indexed(PrefKeys::PrestigeLevel, i), 0);
        PrestigeUpgCost[i] = prefs.GetInt(PrefKeys::Indexed(PrefKeys::PrestigeUpgCost, i),
                                          CostsData::PrestigeUpgPrice(i));
    }
    for (int c = 0; c < kCities; ++c) {
        TicketPriceCoefficient[c] =
            prefs.GetInt(PrefKeys::Indexed(PrefKeys::TicketPriceCoefficient, c), 1);
        TrainSpeedUpgradeCoefficients[c] =
            prefs.GetFloat(PrefKeys::Indexed(PrefKeys::TrainSpeedUpgradeCoefficients, c), 1);
        TracksAmountInCity[c] = prefs.GetInt(PrefKeys::Indexed(PrefKeys::TracksAmountInCity, c), 1);
        TotalUpgradesCount[c] = prefs.GetInt(PrefKeys::Indexed(PrefKeys::TotalUpgradesCount, c), 0);
    }

    // The trains and stations prices wait until a line's panel opens.
    TicketPriceCostUpdate();
    TrackAmountCostUpdate();
    TrainSpeedCostUpdate();
}

void GameData::TicketPriceCostUpdate() {
    TicketPriceUpgCost = CostsData::PriceUpgPrice(SelectedCityEntry(TicketPriceCoefficient));
}

void GameData::TrackAmountCostUpdate() {
    TracksAmountUpgCost = CostsData::TracksUpgPrice(SelectedCityEntry(TracksAmountInCity));
}

void GameData::TrainSpeedCostUpdate() {
    TrainSpeedUpgCost = CostsData::SpeedUpgPrice(
        SpeedLevelNumber(SelectedCityEntry(TrainSpeedUpgradeCoefficients)));
}

void GameData::TrainAmountCostUpdate(int selectedTrack) {
    TrainsAmountUpgCost = CostsData::MetrosUpgPrice(selectedTrack);
}

void GameData::StationsAmountCostUpdate(int selectedTrack) {
    StationsAmountUpgCost = CostsData::StationUpgPrice(selectedTrack);
}

int32_t GameData::SpeedLevelNumber(float speedFactor) {
    // A damaged factor (NaN, or far out of range) gives 0 or a saturated number, both of
    // which the price curve answers without reading past its table.
    return safe::TruncToInt((speedFactor - 0.5f) * 2.0f);
}

void GameData::ResetStatics() {
    TracksAmountInCity.fill(0);
    TracksAmountUpgCost = {};
    TrainSpeed = 0;
    TicketPriceCoefficient.fill(0);
    TicketPriceUpgCost = {};
    TrainsAmount.fill(0);
    TrainsAmountUpgCost = {};
    StationsAmount.fill(0);
    StationsAmountUpgCost = {};
    TrainSpeedAcceleration.fill(0);
    TrainSpeedUpgradeCoefficients.fill(0);
    TrainSpeedUpgCost = {};
    MaxTicketCoeff = 0;
    MaxTrainSpeedCoeff = 0;
    MaxTracksAmount = 0;
    MoneyCoefficient = 0;
    DoubleCoefficient = 1;
    TotalProfitCoefficient = 0;
    PrestigeLevel.fill(0);
    PrestigeUpgCost.fill(0);
    Multiplier = 0;
    TotalUpgradesCount.fill(0);
}

#include "economy/StoredBounds.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "economy/GameData.h"

namespace {

constexpr float kIntMax = 2147483520.0f;  // the largest float below 2^31, exact as an int

// Every row of the key table with the values the game itself can write there, or a little more
// where the game's own limit lives higher up (the prestige medals, the level).
struct RowBound {
    std::string_view row;
    StoredBounds::Range range;
};
constexpr int kMaxStations = 16;                       // more than any line of the content has (10)
constexpr int kMaxStopNumber = GameData::kCities - 2;  // one stop per city beyond the first
constexpr float kDoubleSeconds = 300;                  // money x2 lasts five minutes
constexpr float kMultiplierSeconds = 10800;

const RowBound kBounds[] = {
    {PrefKeys::Money, {0, 999}},  // a digit group
    {PrefKeys::Gems, {0, kIntMax}},
    {PrefKeys::XP, {0, 999}},
    {PrefKeys::Level, {1, 1'000'000}},
    {PrefKeys::SelectedCity, {0, GameData::kCities - 1}},
    // 1, and 2 % more with each prestige of each line.
    {PrefKeys::MoneyCoefficient, {1, 1000}},
    {PrefKeys::Multiplier, {1, 3}},  // the shop's best
    {PrefKeys::MultiplierSeconds, {0, kMultiplierSeconds}},
    {PrefKeys::StationsAmount, {1, kMaxStations}},
    {PrefKeys::TrainsAmount, {1, GameData::MaxTrains}},
    {PrefKeys::PrestigeLevel, {0, GameData::kMaxPrestige}},
    {PrefKeys::PrestigeUpgCost, {0, kIntMax}},
    {PrefKeys::TicketPriceCoefficient, {1, GameData::kMaxTicketLevel}},
    {PrefKeys::TrainSpeedUpgradeCoefficients, {1, GameData::kMaxSpeedLevel}},
    {PrefKeys::TracksAmountInCity, {1, GameData::kTracksPerCity}},
    {PrefKeys::TotalUpgradesCount, {0, 1'000'000}},
    {PrefKeys::UnlockedCity, {0, 1}},
    {PrefKeys::WorldMapBuildings, {0, 1000}},
    {PrefKeys::MissionsCompleted, {0, 1}},
    {PrefKeys::CurrentValues, {0, kIntMax}},
    {PrefKeys::TutorPassed, {0, 1}},
    {PrefKeys::PassedTutors, {0, 1}},
    {PrefKeys::DoubleElapsedSeconds, {0, kDoubleSeconds}},
    {PrefKeys::OfflineBonusMinutes, {0, 1000}},  // the offline bonus's cap
    {PrefKeys::AwayOnMap, {0, 1}},
    {PrefKeys::GemTrainUnlocked, {0, 1}},
    {PrefKeys::GemsReady, {0, 1}},  // gems wait at one stop at a time
    {PrefKeys::StopNum, {0, kMaxStopNumber}},
    // A trip's seconds so far, with the time away added: a year is far past any trip.
    {PrefKeys::ElapsedSeconds, {0, 365 * 24 * 3600.0f}},
    {PrefKeys::Notation, {0, 1}},  // letters or scientific
    {PrefKeys::StatsPlaySeconds, {0, kIntMax}},
    {PrefKeys::StatsFares, {0, kIntMax}},
    // The cash earned in all: a value kept below 1000 at its rank, but at the top rank.
    {PrefKeys::StatsEarned, {0, 1e30f}},
    {PrefKeys::StatsEarnedRank, {0, PrefKeys::kDigitGroups - 1}},
    {PrefKeys::StatsLevels, {0, kIntMax}},
    {PrefKeys::StatsLineResets, {0, kIntMax}},
    {PrefKeys::StatsCities, {0, GameData::kCities}},
    {PrefKeys::StatsGemsEarned, {0, kIntMax}},
    {PrefKeys::StatsGemsSpent, {0, kIntMax}},
    {PrefKeys::StatsGoldenTrains, {0, kIntMax}},
    {PrefKeys::StatsAds, {0, kIntMax}},
    {PrefKeys::Vibro, {0, 1}},
    {PrefKeys::Music, {0, 1}},
    {PrefKeys::Sounds, {0, 1}},
};

}  // namespace

std::optional<StoredBounds::Range> StoredBounds::Of(std::string_view row) {
    for (const RowBound& b : kBounds)
        if (b.row == row) return b.range;
    return std::nullopt;
}

const PrefKeys::Entry* StoredBounds::RowOf(std::string_view key) {
    for (const PrefKeys::Entry& e : PrefKeys::Table()) {
        if (!key.starts_with(e.name)) continue;
        const std::string_view rest = key.substr(e.name.size());
        if (e.last < 0) {
            if (rest.empty()) return &e;
            continue;
        }
        // Indexed keys are written in plain decimal: "TrainsAmount07" is no key of the game.
        int index = -1;
        const char* end = rest.data() + rest.size();
        if (rest.empty() || (rest.size() > 1 && rest[0] == '0')) continue;
        auto [at, ec] = std::from_chars(rest.data(), end, index);
        if (ec == std::errc() && at == end && index >= e.first && index <= e.last) return &e;
    }
    return nullptr;
}

void StoredBounds::Bound(const std::string& key, engine::PrefValue& value) {
    const PrefKeys::Entry* row = RowOf(key);
    if (!row) return;
    const std::optional<Range> range = Of(row->name);
    if (!range) return;
    using T = engine::PrefValue::Type;
    if (row->type == PrefKeys::Type::Int && value.type == T::Int) {
        value.i = std::clamp(value.i, static_cast<int>(range->lo), static_cast<int>(range->hi));
    } else if (row->type == PrefKeys::Type::Float && value.type == T::Float) {
        value.f = std::isnan(value.f) ? std::clamp(row->def, range->lo, range->hi)
                                      : std::clamp(value.f, range->lo, range->hi);
    }
}

/*
 * Builds the texts of indexed keys and holds the table that describes the stored keys. The
 * digit-group keys of cash and experience are made on first use and then handed out by reference,
 * so repeated reads build no strings. The table is plain data: StoredBounds matches stored keys
 * against its names and index ranges, and takes a row's default when a stored float is NaN.
 */
#include "economy/PrefKeys.h"

#include <vector>

#include "platform/PreferencesStore.h"

namespace {

using Groups = std::vector<engine::StoreKey>;

// Position g in the list holds the key of group g, which is what lets the accessors index it
// directly.
Groups BuildGroups(std::string_view family) {
    Groups keys;
    keys.reserve(PrefKeys::kDigitGroups);
    for (int g = 0; g < PrefKeys::kDigitGroups; ++g)
        keys.emplace_back(PrefKeys::Indexed(family, g));
    return keys;
}

}  // namespace

// The index is written without padding, as StoredBounds::RowOf expects: 7 gives "TrainsAmount7",
// while "TrainsAmount07" matches no row.
std::string PrefKeys::Indexed(std::string_view name, int index) {
    std::string key(name);
    key += std::to_string(index);
    return key;
}

const engine::StoreKey* PrefKeys::MoneyGroups() {
    // A local static is built once, at the first call, and the list never changes afterwards, so
    // the pointer handed out stays valid.
    static const Groups keys = BuildGroups(Money);
    return keys.data();
}

const engine::StoreKey* PrefKeys::XpGroups() {
    static const Groups keys = BuildGroups(XP);
    return keys.data();
}

// The index is not checked here; the caller keeps g within 0..48.
const engine::StoreKey& PrefKeys::MoneyGroup(int g) {
    return MoneyGroups()[g];
}

const engine::StoreKey& PrefKeys::XpGroup(int g) {
    return XpGroups()[g];
}

const std::array<PrefKeys::Entry, 46>& PrefKeys::Table() {
    using T = Type;
    // The array size is part of the type, so a new row needs the count raised here and in the
    // header. A new numeric row also needs a range in StoredBounds, or its stored values are left
    // unbounded.
    static const std::array<Entry, 46> table{{
        {Money, 0, 48, T::Int, 0},
        {Gems, 0, -1, T::Int, 0},
        {XP, 0, 48, T::Int, 0},
        {Level, 0, -1, T::Int, 1},
        {SelectedCity, 0, -1, T::Int, 0},
        {MoneyCoefficient, 0, -1, T::Float, 1},
        // The shop reads it with default 0 and only asks whether it exceeds 1.
        {Multiplier, 0, -1, T::Float, 1},
        {MultiplierSeconds, 0, -1, T::Float, 10800},
        {StationsAmount, 0, 59, T::Int, 1},
        {TrainsAmount, 0, 59, T::Int, 1},
        {PrestigeLevel, 0, 59, T::Int, 0},
        {PrestigeUpgCost, 0, 59, T::Int, 0, true},
        {TicketPriceCoefficient, 0, 11, T::Int, 1},
        {TrainSpeedUpgradeCoefficients, 0, 11, T::Float, 1},
        {TracksAmountInCity, 0, 11, T::Int, 1},
        {TotalUpgradesCount, 0, 11, T::Int, 0},
        {UnlockedCity, 0, 11, T::Int, 0},
        {WorldMapBuildings, 0, 11, T::Int, 0},
        {MissionsCompleted, 0, 16, T::Int, 0},
        {CurrentValues, 0, 16, T::Int, 0},
        {TutorPassed, 0, -1, T::Int, 0},
        {PassedTutors, 0, 4, T::Int, 0},
        {DoubleElapsedSeconds, 0, -1, T::Float, 0},
        {LastSession, 0, -1, T::String, 0, true},
        {OfflineBonusMinutes, 0, -1, T::Int, 0},
        {AwayOnMap, 0, -1, T::Int, 0},
        {MapClosedAt, 0, -1, T::String, 0, true},
        {GemTrainUnlocked, 0, -1, T::Int, 0},
        {GemsReady, 0, -1, T::Int, 0},
        {StopNum, 0, -1, T::Int, 0},
        {ElapsedSeconds, 0, -1, T::Float, 0},
        {Vibro, 0, -1, T::Int, 1},
        {Music, 0, -1, T::Int, 1},
        {Sounds, 0, -1, T::Int, 1},
        {Notation, 0, -1, T::Int, 0},
        {StatsPlaySeconds, 0, -1, T::Int, 0},
        {StatsFares, 0, -1, T::Int, 0},
        {StatsEarned, 0, -1, T::Float, 0},
        {StatsEarnedRank, 0, -1, T::Int, 0},
        {StatsLevels, 0, -1, T::Int, 0},
        {StatsLineResets, 0, -1, T::Int, 0},
        {StatsCities, 0, -1, T::Int, 0},
        {StatsGemsEarned, 0, -1, T::Int, 0},
        {StatsGemsSpent, 0, -1, T::Int, 0},
        {StatsGoldenTrains, 0, -1, T::Int, 0},
        {StatsAds, 0, -1, T::Int, 0},
    }};
    return table;
}

#pragma once
// Every key the game keeps in the preferences store: names, value types and read defaults.
//
// An indexed key is its name followed by the index in decimal ("TrainsAmount37" holds the trains
// of line 37). The digit-group keys of the cash and the experience are read on every fare, so
// their texts are built once, as keys that remember where the store keeps them.
#include <array>
#include <string>
#include <string_view>

namespace engine {
class StoreKey;
}

struct PrefKeys {
    static constexpr std::string_view Money = "Money";  // + digit group 0..48
    static constexpr std::string_view Gems = "Gems";
    static constexpr std::string_view XP = "XP";  // + digit group 0..48
    static constexpr std::string_view Level = "Level";
    static constexpr std::string_view SelectedCity = "SelectedCity";
    static constexpr std::string_view MoneyCoefficient = "MoneyCoefficient";
    static constexpr std::string_view Multiplier = "Multiplier";
    static constexpr std::string_view MultiplierSeconds = "MultiplierSeconds";
    static constexpr std::string_view StationsAmount = "StationsAmount";                  // + line
    static constexpr std::string_view TrainsAmount = "TrainsAmount";                      // + line
    static constexpr std::string_view PrestigeLevel = "PrestigeLevel";                    // + line
    static constexpr std::string_view PrestigeUpgCost = "PrestigeUpgCost";                // + line
    static constexpr std::string_view TicketPriceCoefficient = "TicketPriceCoefficient";  // + city
    static constexpr std::string_view TrainSpeedUpgradeCoefficients =
        "TrainSpeedUpgradeCoefficients";                                          // + city
    static constexpr std::string_view TracksAmountInCity = "TracksAmountInCity";  // + city
    static constexpr std::string_view TotalUpgradesCount = "TotalUpgradesCount";  // + city
    static constexpr std::string_view UnlockedCity = "UnlockedCity";              // + city
    static constexpr std::string_view WorldMapBuildings = "WorldMapBuildings";    // + city
    static constexpr std::string_view MissionsCompleted = "MissionsCompleted";    // + mission
    static constexpr std::string_view CurrentValues = "CurrentValues";            // + mission
    static constexpr std::string_view TutorPassed = "TutorPassed";
    static constexpr std::string_view PassedTutors = "PassedTutors";  // + 0..4
    static constexpr std::string_view DoubleElapsedSeconds = "DoubleElapsedSeconds";
    static constexpr std::string_view LastSession = "LastSession";
    // The offline bonus offered and not yet taken, in minutes; offered again at the next start.
    static constexpr std::string_view OfflineBonusMinutes = "OfflineBonusMinutes";
    // 1 while "LastSession" is the moment the player left the city for the map.
    static constexpr std::string_view AwayOnMap = "AwayOnMap";
    // When the game was paused or closed on the map (the gem train stopped counting then).
    static constexpr std::string_view MapClosedAt = "MapClosedAt";
    static constexpr std::string_view GemTrainUnlocked = "GemTrainUnlocked";
    static constexpr std::string_view GemsReady = "GemsReady";
    static constexpr std::string_view StopNum = "StopNum";
    static constexpr std::string_view ElapsedSeconds = "ElapsedSeconds";
    static constexpr std::string_view Vibro = "Vibro";
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view Sounds = "Sounds";
    static constexpr std::string_view Notation = "Notation";
    // The player's statistics: kept through line resets, which leave these keys alone.
    static constexpr std::string_view StatsPlaySeconds = "StatsPlaySeconds";
    static constexpr std::string_view StatsFares = "StatsFares";
    static constexpr std::string_view StatsEarned = "StatsEarned";  // 1 to 1000 of its rank
    static constexpr std::string_view StatsEarnedRank = "StatsEarnedRank";
    static constexpr std::string_view StatsLevels = "StatsLevels";
    static constexpr std::string_view StatsLineResets = "StatsLineResets";
    static constexpr std::string_view StatsCities = "StatsCities";
    static constexpr std::string_view StatsGemsEarned = "StatsGemsEarned";
    static constexpr std::string_view StatsGemsSpent = "StatsGemsSpent";
    static constexpr std::string_view StatsGoldenTrains = "StatsGoldenTrains";
    static constexpr std::string_view StatsAds = "StatsAds";

    static constexpr int kDigitGroups = 49;  // groups 0..48

    // name + index in decimal.
    static std::string Indexed(std::string_view name, int index);
    // "Money"+g and "XP"+g, built once; g must lie in 0..48 (Indexed builds any other).
    static const engine::StoreKey& MoneyGroup(int g);
    static const engine::StoreKey& XpGroup(int g);
    // All 49 of them, for a loop over the groups.
    static const engine::StoreKey* MoneyGroups();
    static const engine::StoreKey* XpGroups();

    enum class Type { Int, Float, String };
    // One row of the key table. Indexed keys cover first..last; a single key has last = -1.
    struct Entry {
        std::string_view name;
        int first;
        int last;
        Type type;
        float def;  // the default on read (ints as floats); see computedDefault
        // The default is not a constant: "PrestigeUpgCost" defaults to the line's prestige price
        // and "LastSession" is tested for presence before it is read.
        bool computedDefault = false;
    };
    static const std::array<Entry, 46>& Table();
};

// The sane range of every stored key, applied where the game reads its save: a spoilt value
// reads as its nearest sane one, values the game writes read as written.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "economy/StoredBounds.h"
#include "offline/OfflineEarn.h"
#include "platform/desktop/DataDir.h"
#include "progress/GameProgress.h"
#include "scenes/CityContent.h"
#include "support/CapturedLog.h"
#include "support/TestSupport.h"
#include "worldmap/GemTrip.h"

namespace {

using engine::PrefValue;
constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(StoredBoundsTest, EveryNumberRowHasARangeHoldingItsDefault) {
    for (const PrefKeys::Entry& e : PrefKeys::Table()) {
        SCOPED_TRACE(std::string(e.name));
        const auto range = StoredBounds::Of(e.name);
        if (e.type == PrefKeys::Type::String) {
            EXPECT_FALSE(range) << "a text has no range";
            continue;
        }
        ASSERT_TRUE(range);
        EXPECT_LE(range->lo, range->hi);
        if (!e.computedDefault) {
            EXPECT_GE(e.def, range->lo);
            EXPECT_LE(e.def, range->hi);
        }
        if (e.type == PrefKeys::Type::Int) {
            EXPECT_EQ(range->lo, std::trunc(range->lo));
            EXPECT_EQ(range->hi, std::trunc(range->hi));
            EXPECT_LE(range->hi, static_cast<float>(INT_MAX));
        }
    }
}

// The ranges reach the game's own limits, which live in the layers above the store.
TEST(StoredBoundsTest, TheRangesHoldEveryValueTheGameReaches) {
    EXPECT_EQ(StoredBounds::Of(PrefKeys::PrestigeLevel)->hi, GameData::kMaxPrestige);
    EXPECT_EQ(StoredBounds::Of(PrefKeys::StopNum)->hi, gem_trip::kMaxStops - 1);
    EXPECT_EQ(StoredBounds::Of(PrefKeys::OfflineBonusMinutes)->hi, OfflineEarn::kMaxMinutes);
    for (const CityContent& city : LoadAllCities(testing_support::ContentDir() / "cities"))
        for (const LineContent& line : city.lines)
            EXPECT_LE(static_cast<float>(line.stations.size()),
                      StoredBounds::Of(PrefKeys::StationsAmount)->hi)
                << city.name;
}

TEST(StoredBoundsTest, ASpoiltValueReadsAsItsNearestSaneOne) {
    struct Case {
        const char* key;
        PrefValue stored;
        PrefValue read;
    };
    const auto Int = PrefValue::Int;
    const auto Float = PrefValue::Float;
    const Case cases[] = {
        // Values the game writes.
        {"Level", Int(901), Int(901)},
        {"TrainsAmount4", Int(3), Int(3)},
        {"Money48", Int(999), Int(999)},
        {"MoneyCoefficient", Float(1.26f), Float(1.26f)},
        {"Multiplier", Float(1.5f), Float(1.5f)},
        // The extremes: each product, sum and index the game makes from them stays in range.
        {"PrestigeLevel0", Int(INT_MIN), Int(0)},
        {"PrestigeLevel59", Int(INT_MAX), Int(GameData::kMaxPrestige)},
        {"StopNum", Int(INT_MIN), Int(0)},
        {"StopNum", Int(INT_MAX), Int(gem_trip::kMaxStops - 1)},
        {"GemsReady", Int(INT_MAX), Int(1)},
        {"Gems", Int(-1), Int(0)},
        {"Money0", Int(-5), Int(0)},
        {"XP3", Int(INT_MAX), Int(999)},
        {"SelectedCity", Int(42), Int(11)},
        {"MoneyCoefficient", Float(kFloatMax), Float(1000)},
        {"MoneyCoefficient", Float(-kInf), Float(1)},
        {"MoneyCoefficient", Float(kNaN), Float(1)},
        {"Multiplier", Float(0), Float(1)},
        {"TrainSpeedUpgradeCoefficients11", Float(kInf), Float(12)},
        {"MultiplierSeconds", Float(-kFloatMax), Float(0)},
        {"DoubleElapsedSeconds", Float(kNaN), Float(0)},
        // No key of the table, or another type than its own: left to the reader's default.
        {"TrainsAmount60", Int(INT_MAX), Int(INT_MAX)},
        {"TrainsAmount07", Int(INT_MAX), Int(INT_MAX)},
        {"Moneyx", Int(-5), Int(-5)},
        {"Level", Float(-kInf), Float(-kInf)},
        {"LastSession", PrefValue::String("x"), PrefValue::String("x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + engine::ValueText(c.stored));
        PrefValue v = c.stored;
        StoredBounds::Bound(c.key, v);
        EXPECT_EQ(v, c.read) << engine::ValueText(v);
    }
}

// Through a real file: the game's store reads the extremes bounded, the prefs tool's as stored.
TEST(StoredBoundsTest, TheGamesStoreReadsAFilesExtremesBounded) {
    testing_support::TempDir dir;
    {
        testing_support::CapturedLog log;
        auto store = engine::OpenPreferences(dir.path(), log.log);
        store->SetInt("PrestigeLevel0", INT_MIN);
        store->SetFloat("MoneyCoefficient", kFloatMax);
        store->SetInt("Level", 901);
        ASSERT_TRUE(store->FlushOnQuit());
    }
    engine::StoreOptions options;
    options.bound = StoredBounds::Bound;
    auto game = engine::OpenPreferences(dir.path(), std::move(options));
    EXPECT_EQ(game->GetInt("PrestigeLevel0"), 0);
    EXPECT_EQ(game->GetFloat("MoneyCoefficient"), 1000);
    EXPECT_EQ(game->GetInt("Level"), 901);
    game.reset();
    testing_support::CapturedLog log;
    auto tool = engine::OpenPreferences(dir.path(), log.log);
    EXPECT_EQ(tool->GetInt("PrestigeLevel0"), INT_MIN) << "the file keeps what was stored";
}

}  // namespace

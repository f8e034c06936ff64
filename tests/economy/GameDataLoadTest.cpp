// The load of the game-wide state at a city-scene start: first-start defaults, stored values,
// the profit coefficient, the selected city, what a load replaces and what it keeps.
#include <random>

#include "EconomyTestSupport.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "support/TestWorld.h"

namespace {

using economy_test::EconomyTest;

// Everything the load sets, for comparing two loads.
struct Snapshot {
    // Copies, not references: a snapshot has to stay as it was while the next load overwrites the
    // statics. TrainsAmountUpgCost and StationsAmountUpgCost are not held here, so a change in
    // those two does not show in a comparison.
    GameData::PerCity<int32_t> tracks, tickets, upgrades;
    GameData::PerCity<float> speeds;
    GameData::PerLine<int32_t> trains, stations, prestige, prestigeCost;
    GameData::PerLine<float> acceleration;
    RankedAmount ticketCost, tracksCost, speedCost;
    float trainSpeed, maxTicket, maxSpeed, maxTracks, maxTrains, money, dbl, total, multiplier;
    int city;
    // Floats are compared exactly. That works because two loads of the same stored values do the
    // same arithmetic and end on the same bits.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;

    static Snapshot Take() {
        using G = GameData;
        // The values fill the members by position, so this order has to follow the declarations
        // above. Two neighbours of one type, such as TrainsAmount and StationsAmount, would swap
        // without a compile error, and comparing two snapshots would not reveal it, since both
        // would be swapped alike.
        return {G::TracksAmountInCity,
                G::TicketPriceCoefficient,
                G::TotalUpgradesCount,
                G::TrainSpeedUpgradeCoefficients,
                G::TrainsAmount,
                G::StationsAmount,
                G::PrestigeLevel,
                G::PrestigeUpgCost,
                G::TrainSpeedAcceleration,
                G::TicketPriceUpgCost,
                G::TracksAmountUpgCost,
                G::TrainSpeedUpgCost,
                G::TrainSpeed,
                G::MaxTicketCoeff,
                G::MaxTrainSpeedCoeff,
                G::MaxTracksAmount,
                G::MaxTrains,
                G::MoneyCoefficient,
                G::DoubleCoefficient,
                G::TotalProfitCoefficient,
                G::Multiplier,
                LevelSystem::SelectedCity};
    }
};

// T is deduced from the array and from the value alike, so the two must match exactly: 1.0f for a
// float array, a plain 1 for an int32_t one.
template <class T, size_t N>
bool All(const std::array<T, N>& a, T v) {
    return std::all_of(a.begin(), a.end(), [v](T x) { return x == v; });
}

// The fixture opens the store in an empty folder, so each value here is the load's own default.
// With no city from the scene and none on file, the selection falls to 0.
TEST_F(EconomyTest, AFirstStartLoadsEveryDefault) {
    GameData::Load(*store, std::nullopt);
    EXPECT_TRUE(All(GameData::StationsAmount, 1));
    EXPECT_TRUE(All(GameData::TrainsAmount, 1));
    EXPECT_TRUE(All(GameData::PrestigeLevel, 0));
    EXPECT_TRUE(All(GameData::PrestigeUpgCost, 0));  // the first prestige is free
    EXPECT_TRUE(All(GameData::TrainSpeedAcceleration, 1.0f));
    EXPECT_TRUE(All(GameData::TicketPriceCoefficient, 1));
    EXPECT_TRUE(All(GameData::TrainSpeedUpgradeCoefficients, 1.0f));
    EXPECT_TRUE(All(GameData::TracksAmountInCity, 1));
    EXPECT_TRUE(All(GameData::TotalUpgradesCount, 0));
    EXPECT_EQ(GameData::MoneyCoefficient, 1);
    EXPECT_EQ(GameData::Multiplier, 1);
    EXPECT_EQ(GameData::DoubleCoefficient, 1);
    EXPECT_EQ(GameData::TotalProfitCoefficient, 1);
    EXPECT_EQ(GameData::TrainSpeed, 15);
    EXPECT_EQ(GameData::MaxTicketCoeff, 25);
    EXPECT_EQ(GameData::MaxTrainSpeedCoeff, 12);
    EXPECT_EQ(GameData::MaxTracksAmount, 5);
    EXPECT_EQ(GameData::MaxTrains, 5);
    EXPECT_EQ(LevelSystem::SelectedCity, 0);
    // The three city-wide prices of the first levels; the line prices wait for their panel.
    EXPECT_EQ(GameData::TicketPriceUpgCost, (RankedAmount{15, 0}));
    // Each price belongs to level 1 of its own upgrade. For speed the level comes from the
    // coefficient: (1.0 - 0.5) × 2 = 1.
    EXPECT_EQ(GameData::TrainSpeedUpgCost, (RankedAmount{24, 0}));
    EXPECT_EQ(GameData::TracksAmountUpgCost, (RankedAmount{179, 0}));
    EXPECT_EQ(GameData::TrainsAmountUpgCost, (RankedAmount{}));
    EXPECT_EQ(GameData::StationsAmountUpgCost, (RankedAmount{}));
}

// The key table's defaults are the ones the load reads.
TEST_F(EconomyTest, TheKeyTableAgreesWithTheFirstStartLoad) {
    GameData::Load(*store, std::nullopt);
    // One element stands for its whole array, since the test above has already shown that the
    // elements are all equal. Everything is widened to float to be comparable with the table's
    // default.
    const std::map<std::string_view, float> loaded = {
        {PrefKeys::StationsAmount, static_cast<float>(GameData::StationsAmount[17])},
        {PrefKeys::TrainsAmount, static_cast<float>(GameData::TrainsAmount[59])},
        {PrefKeys::PrestigeLevel, static_cast<float>(GameData::PrestigeLevel[0])},
        {PrefKeys::TicketPriceCoefficient, static_cast<float>(GameData::TicketPriceCoefficient[4])},
        {PrefKeys::TrainSpeedUpgradeCoefficients, GameData::TrainSpeedUpgradeCoefficients[11]},
        {PrefKeys::TracksAmountInCity, static_cast<float>(GameData::TracksAmountInCity[6])},
        {PrefKeys::TotalUpgradesCount, static_cast<float>(GameData::TotalUpgradesCount[2])},
        {PrefKeys::MoneyCoefficient, GameData::MoneyCoefficient},
        {PrefKeys::Multiplier, GameData::Multiplier},
        {PrefKeys::SelectedCity, static_cast<float>(LevelSystem::SelectedCity)}};
    size_t checked = 0;
    for (const PrefKeys::Entry& e : PrefKeys::Table()) {
        // Table entries without a partner in the map are passed over, so a new key in the table
        // does not break this test.
        auto it = loaded.find(e.name);
        if (it == loaded.end()) continue;
        EXPECT_EQ(e.def, it->second) << e.name;
        ++checked;
    }
    // Without this count, a key that went missing from the table or changed its name would simply
    // not be compared, and the test would still pass.
    EXPECT_EQ(checked, loaded.size());
}

TEST_F(EconomyTest, StoredValuesComeBackFromTheFile) {
    // The fixed seed makes the values repeat from run to run. Another standard library may draw
    // different ones, which does no harm because the expectations are built from the same draws.
    std::mt19937 gen(5);
    // The upper ends match the limits the load sets: 5 trains and tracks, ticket level 25, and
    // speed 24 halves, which is 12.
    std::uniform_int_distribution<int> small(1, 5), prestige(0, 9), ticket(1, 25), speed(2, 24),
        upgrades(0, 60);
    GameData::PerLine<int32_t> trains{}, stations{}, levels{}, costs{};
    for (int i = 0; i < GameData::kLines; ++i) {
        trains[i] = small(gen);
        stations[i] = small(gen);
        levels[i] = prestige(gen);
        // Every other line has its next prestige price on file; the rest default to 50 × P.
        costs[i] = i % 2 ? 1000 + i : (levels[i] == 0 ? 0 : 50 * levels[i]);
        store->SetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, i), trains[i]);
        store->SetInt(PrefKeys::Indexed(PrefKeys::StationsAmount, i), stations[i]);
        store->SetInt(PrefKeys::Indexed(PrefKeys::PrestigeLevel, i), levels[i]);
        if (i % 2) store->SetInt(PrefKeys::Indexed(PrefKeys::PrestigeUpgCost, i), costs[i]);
    }
    GameData::PerCity<int32_t> tickets{}, tracks{}, counts{};
    GameData::PerCity<float> speeds{};
    for (int c = 0; c < GameData::kCities; ++c) {
        tickets[c] = ticket(gen);
        tracks[c] = small(gen);
        counts[c] = upgrades(gen);
        // Speeds move in steps of one half, from 1.0 to 12.0. Halves are exact in a float, so the
        // level can be recovered from them below without a rounding error.
        speeds[c] = static_cast<float>(speed(gen)) * 0.5f;
        store->SetInt(PrefKeys::Indexed(PrefKeys::TicketPriceCoefficient, c), tickets[c]);
        store->SetInt(PrefKeys::Indexed(PrefKeys::TracksAmountInCity, c), tracks[c]);
        store->SetInt(PrefKeys::Indexed(PrefKeys::TotalUpgradesCount, c), counts[c]);
        store->SetFloat(PrefKeys::Indexed(PrefKeys::TrainSpeedUpgradeCoefficients, c), speeds[c]);
    }
    store->SetInt(PrefKeys::SelectedCity, 7);
    store->SetFloat(PrefKeys::MoneyCoefficient, 1.14f);
    store->SetFloat(PrefKeys::Multiplier, 1.5f);
    // Commits and opens the store anew, so the load below reads what reached the file and not what
    // the old store object held in memory.
    Reopen();

    GameData::Load(*store, std::nullopt);
    EXPECT_EQ(GameData::TrainsAmount, trains);
    EXPECT_EQ(GameData::StationsAmount, stations);
    EXPECT_EQ(GameData::PrestigeLevel, levels);
    EXPECT_EQ(GameData::PrestigeUpgCost, costs);
    EXPECT_EQ(GameData::TicketPriceCoefficient, tickets);
    EXPECT_EQ(GameData::TracksAmountInCity, tracks);
    EXPECT_EQ(GameData::TotalUpgradesCount, counts);
    EXPECT_EQ(GameData::TrainSpeedUpgradeCoefficients, speeds);
    // 1.14 has no exact float form, so this equality holds only if the file gives back the very
    // same float that was stored.
    EXPECT_EQ(GameData::MoneyCoefficient, 1.14f);
    EXPECT_EQ(GameData::Multiplier, 1.5f);
    EXPECT_EQ(LevelSystem::SelectedCity, 7);
    // The cached prices are those of city 7's levels.
    EXPECT_EQ(GameData::TicketPriceUpgCost, CostsData::PriceUpgPrice(tickets[7]));
    EXPECT_EQ(GameData::TracksAmountUpgCost, CostsData::TracksUpgPrice(tracks[7]));
    EXPECT_EQ(GameData::TrainSpeedUpgCost,
              CostsData::SpeedUpgPrice(static_cast<int>((speeds[7] - 0.5f) * 2)));
}

// The doubling lives in the static and the other two factors in the store; the load brings them
// together. For the third case that is 1.3 × 2 × 3 = 7.8.
TEST_F(EconomyTest, TotalProfitIsTheStoredFactorsTimesTheRunningDoubling) {
    struct Case {
        float money, multiplier, doubling;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{1.04f, 1.5f, 1}, Case{1.3f, 3, 2}, Case{1, 1, 2},
                          Case{1.02f, 2, 1}, Case{1.66f, 1.5f, 2}}) {
        store->SetFloat(PrefKeys::MoneyCoefficient, c.money);
        store->SetFloat(PrefKeys::Multiplier, c.multiplier);
        // Has to be set before the load, which multiplies by the value it finds in the static.
        GameData::DoubleCoefficient = c.doubling;
        GameData::Load(*store, std::nullopt);
        EXPECT_EQ(GameData::TotalProfitCoefficient, c.money * c.doubling * c.multiplier)
            << c.money << " " << c.multiplier << " " << c.doubling;
        // A running money x2 survives the load.
        EXPECT_EQ(GameData::DoubleCoefficient, c.doubling);
    }
}

// A scene city of 0 is a real choice and beats the stored 11, so the load must ask whether a city
// is present and not whether it is non-zero.
TEST_F(EconomyTest, TheScenesCityWinsOverTheStoredOne) {
    struct Case {
        std::optional<int> scene;
        int stored;
        int selected;
    };
    for (const Case& c :
         {Case{3, 5, 3}, Case{std::nullopt, 5, 5}, Case{0, 11, 0}, Case{std::nullopt, 0, 0}}) {
        store->SetInt(PrefKeys::SelectedCity, c.stored);
        // Only the expected city gets ticket level 4. If the load priced another city, the cached
        // price would be that of level 1.
        store->SetInt(PrefKeys::Indexed(PrefKeys::TicketPriceCoefficient, c.selected), 4);
        GameData::Load(*store, c.scene);
        EXPECT_EQ(LevelSystem::SelectedCity, c.selected);
        EXPECT_EQ(GameData::TicketPriceUpgCost, CostsData::PriceUpgPrice(4));
        // Clears the level 4 just written. Left in place, it would give later cases a second city
        // with the same price and hide a wrong choice.
        store->DeleteAll();
    }
}

TEST_F(EconomyTest, ALoadReplacesEveryArrayAndRestartsTheSpeedFactors) {
    GameData::Load(*store, std::nullopt);
    const Snapshot fresh = Snapshot::Take();
    // The store stays empty from here on; only the statics are disturbed. Whatever the second load
    // failed to set again would keep its odd value and break the comparison.
    GameData::TrainSpeedAcceleration.fill(3);
    GameData::PrestigeLevel[12] = 9;  // never stored
    GameData::TrainsAmount[40] = 4;
    GameData::TrainSpeed = 45;
    GameData::MaxTracksAmount = 0;
    GameData::TicketPriceUpgCost = {1, 9};
    GameData::Load(*store, std::nullopt);
    EXPECT_EQ(Snapshot::Take(), fresh);
}

TEST_F(EconomyTest, AfterAResetOfProgressALoadIsAFirstStart) {
    GameData::Load(*store, std::nullopt);
    const Snapshot fresh = Snapshot::Take();
    for (int i = 0; i < GameData::kLines; ++i)
        store->SetInt(PrefKeys::Indexed(PrefKeys::PrestigeLevel, i), 2);
    store->SetInt(PrefKeys::Indexed(PrefKeys::TracksAmountInCity, 0), 4);
    store->SetFloat(PrefKeys::MoneyCoefficient, 1.2f);
    store->SetInt(PrefKeys::SelectedCity, 2);
    Reopen();
    GameData::Load(*store, std::nullopt);
    // Proves that the stored changes really reached the statics. Otherwise the final equality
    // would hold even if nothing had ever changed.
    EXPECT_NE(Snapshot::Take(), fresh);
    store->DeleteAll();
    // The deletion has to survive the file as well: reopening shows that no old key comes back
    // from disk.
    Reopen();
    GameData::Load(*store, std::nullopt);
    EXPECT_EQ(Snapshot::Take(), fresh);
}

TEST(GameDataStaticsTest, AResetGivesTheStateOfANewProcess) {
    GameData::DoubleCoefficient = 2;
    GameData::TrainsAmount[3] = 5;
    GameData::MoneyCoefficient = 1.2f;
    GameData::TicketPriceUpgCost = {5, 5};
    GameData::ResetStatics();
    // The doubling starts at 1 because a load keeps it and multiplies by it; a 0 here would turn
    // the total profit into 0. The line and money values are 0 until a load fills them, so
    // TrainsAmount is 0 here and not the 1 of a first start.
    EXPECT_EQ(GameData::DoubleCoefficient, 1);
    EXPECT_EQ(GameData::TrainsAmount[3], 0);
    EXPECT_EQ(GameData::MoneyCoefficient, 0);
    EXPECT_EQ(GameData::TicketPriceUpgCost, (RankedAmount{}));
}

// In a running scene the first start-up phase loads, with the city of the scene's city set-up.
TEST(GameDataSceneTest, AwakeLoadsWithTheScenesCity) {
    economy_test::ResetEconomyStatics();
    testing_support::TestWorld world;
    world.prefs().SetInt(PrefKeys::SelectedCity, 8);
    world.prefs().SetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, 17), 4);
    world.engine().RegisterScene("Game", [](engine::Scene& s) {
        // The city source is attached while the scene is still being built, so it is already there
        // when the start-up phase asks for it. It answers 3 against the stored 8, and 3 must win.
        s.Create("GameData").AddComponent<GameData>().sceneCity = [] {
            return std::optional<int>(3);
        };
    });
    world.engine().LoadScene("Game");
    const GameData* data = world.scene().FindObjectOfType<GameData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->totalTracksAmount, 60);
    EXPECT_EQ(data->totalCities, 12);
    EXPECT_EQ(LevelSystem::SelectedCity, 3);
    EXPECT_EQ(GameData::TrainsAmount[17], 4);
    economy_test::ResetEconomyStatics();
}

}  // namespace

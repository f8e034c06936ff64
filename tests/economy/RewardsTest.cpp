// The reward and earning formulas: experience per level, the level-up bonus, the golden train,
// the city prices and the estimated earnings per second of a city.
#include <map>
#include <set>

#include "EconomyTestSupport.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "platform/Random.h"

namespace {

using economy_test::EconomyTest;

// Shared by the experience and the level-up bonus tables. An amount is its value times 1000 to its
// rank, so {54, 1} means 54 000.
struct LevelCase {
    int level;
    int city;
    float profit;
    RankedAmount amount;
};

class RequiredXpTest : public EconomyTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(RequiredXpTest, GrowsByBandAndPlaceInTheBand) {
    // The formula takes only the level as argument; the city and the profit coefficient T come
    // from shared state, which has to be set before the call.
    FreshCities(GetParam().city, GetParam().profit);
    EXPECT_EQ(CostsData::RequiredXP(GetParam().level), GetParam().amount);
}

// Bands are twenty levels long and each adds two ranks: levels 20, 40, 100 and 260 open their
// bands at ranks 2, 4, 10 and 26. Levels 259 and 260 share rank 26, yet the value falls from 20694
// to 457 as a new band begins. With T = 1.5 the requirement rises by about a tenth, 54 to 59 at
// rank 1.
INSTANTIATE_TEST_SUITE_P(
    Levels, RequiredXpTest,
    ::testing::Values(LevelCase{0, 0, 1, {35, 0}}, LevelCase{1, 0, 1, {37, 0}},
                      LevelCase{11, 0, 1, {38880, 0}}, LevelCase{12, 0, 1, {54, 1}},
                      LevelCase{20, 0, 1, {2105, 2}}, LevelCase{40, 0, 1, {8574, 4}},
                      LevelCase{19, 0, 1, {2139, 1}}, LevelCase{59, 0, 1, {524, 6}},
                      LevelCase{100, 0, 1, {57409, 10}}, LevelCase{239, 0, 1, {17234, 24}},
                      // Past twelve bands the table stops growing but the rank does not.
                      LevelCase{259, 0, 1, {20694, 26}}, LevelCase{260, 0, 1, {457, 26}},
                      // Neither the city nor a coefficient at 1 changes it; T above 1 inflates.
                      LevelCase{20, 9, 1, {2105, 2}}, LevelCase{0, 0, 1.5f, {38, 0}},
                      LevelCase{12, 0, 1.5f, {59, 1}}, LevelCase{20, 0, 1.5f, {2316, 2}},
                      // A negative level has no table value.
                      LevelCase{-1, 0, 1, {0, 0}}, LevelCase{-25, 0, 1, {0, -1}}));

class LevelUpBonusTest : public EconomyTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelUpBonusTest, ScalesTheTableByTheCityFromTheSecondBandOn) {
    FreshCities(GetParam().city, GetParam().profit);
    EXPECT_EQ(CostsData::LevelUpBonus(GetParam().level), GetParam().amount);
}

// Two pairs of rows show what does not matter: level 13 gives 105 at rank 1 in cities 0 and 8, and
// level 25 in city 2 gives 632700 at rank 1 for T = 1 and T = 3. A negative level gives zero at
// rank 0 even in city 4.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelUpBonusTest,
    ::testing::Values(LevelCase{1, 0, 1, {150, 0}}, LevelCase{25, 2, 1, {632700, 1}},
                      LevelCase{13, 0, 1, {105, 1}}, LevelCase{0, 0, 1, {100, 0}},
                      LevelCase{239, 11, 1, {1728, 13}}, LevelCase{220, 11, 1, {508200, 11}},
                      LevelCase{45, 3, 1, {1847, 3}}, LevelCase{100, 5, 1, {123800, 5}},
                      // Below level 20 the city does not enter; T never does.
                      LevelCase{13, 8, 1, {105, 1}}, LevelCase{25, 2, 3, {632700, 1}},
                      LevelCase{-3, 4, 1, {0, 0}}));

// The draw is passed in as r, so each reward can be checked without any randomness.
struct GoldenCase {
    int level;
    int city;
    int r;
    RankedAmount amount;
};

class GoldenRewardTest : public EconomyTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenRewardTest, DependsOnThePlaceInTheCitysBand) {
    FreshCities(GetParam().city);
    // The reward takes the level from this static and the city from the state set above, so both
    // must be in place before the call.
    LevelSystem::Level = GetParam().level;
    EXPECT_EQ(CostsData::GoldenMetroRewardFor(GetParam().r), GetParam().amount);
}

// The place runs from 0 to 19 within the city's twenty levels, so level 25 in city 1 is place 5
// and level 239 in city 11 is place 19. A larger r pays more, and a large value moves up a rank:
// at level 239, r = 0 gives 868030 at rank 12 and r = 16 gives 1210 at rank 13, which is 1 210 000
// at rank 12.
INSTANTIATE_TEST_SUITE_P(
    Draws, GoldenRewardTest,
    ::testing::Values(GoldenCase{0, 0, 0, {8, 0}}, GoldenCase{25, 1, 0, {135700, 1}},
                      GoldenCase{25, 1, 8, {146084, 1}}, GoldenCase{239, 11, 16, {1210, 13}},
                      GoldenCase{239, 11, 0, {868030, 12}}, GoldenCase{30, 1, 13, {1039, 2}},
                      GoldenCase{5, 0, 3, {2366, 0}}, GoldenCase{100, 3, 2, {67840, 4}},
                      GoldenCase{219, 10, 16, {999600, 11}},
                      // Below the city's first level the place is 0, past its band 19.
                      GoldenCase{3, 2, 0, {1888, 2}}, GoldenCase{90, 1, 0, {7198, 2}}));

TEST_F(EconomyTest, GoldenDrawIsRareAndHighOnlyLateInTheBand) {
    struct Case {
        int level;
        bool late;
    };
    // The fixed seed makes the counts the same on every run.
    engine::Random random(7);
    // Levels 28 and 29 sit on both sides of the switch, so an off-by-one in the late part of the
    // band fails here.
    for (const Case& c : {Case{0, false}, Case{28, false}, Case{29, true}, Case{39, true}}) {
        LevelSystem::Level = c.level;
        std::map<int, int> seen;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) ++seen[CostsData::GoldenMetroDraw(random)];
        int high = 0;
        for (auto [r, n] : seen) {
            // Values 9 to 12 must not appear at any level, and 13 to 16 only late in the band.
            EXPECT_TRUE((r >= 0 && r <= 8) || (c.late && r >= 13 && r <= 16)) << r;
            if (r >= 13) high += n;
        }
        // The map's index operator gives 0 for a value that was not drawn, so a missing one fails
        // instead of being skipped.
        for (int r = 0; r <= 8; ++r) EXPECT_GT(seen[r], 0) << r;
        if (c.late) {
            for (int r = 13; r <= 16; ++r) EXPECT_GT(seen[r], 0) << r;
            // A tenth of 20000 draws is 2000; the tolerance of 0.015 allows 300 either way, far
            // beyond the normal scatter of about 42.
            EXPECT_NEAR(static_cast<double>(high) / draws, 0.1, 0.015);
        }
    }
}

TEST(WorldUnlockPriceTest, EveryCityHasItsFixedPrice) {
    const std::map<int, RankedAmount> prices = {
        {1, {830, 1}}, {2, {91, 3}},  {3, {350, 4}}, {4, {2, 6}},    {5, {4, 7}},    {6, {5, 8}},
        {7, {9, 9}},   {8, {17, 10}}, {9, {30, 11}}, {10, {67, 12}}, {11, {140, 13}}};
    // The loop runs one past both ends, so cities -1, 0 and 12, which have no entry, must give the
    // default amount.
    for (int city = -1; city <= 12; ++city) {
        auto it = prices.find(city);
        EXPECT_EQ(CostsData::WorldUnlockPrice(city),
                  it == prices.end() ? RankedAmount{} : it->second)
            << city;
    }
    EXPECT_EQ(CostsData::MoneyToString(CostsData::WorldUnlockPrice(10)), "67hh");
}

struct EarningsLine {
    int trains, stations, prestige;
};
// Each entry of lines is one open line of the city, from its first line up; the number of entries
// becomes the city's open track count.
struct EarningsCase {
    int city;
    std::vector<EarningsLine> lines;
    int ticket;
    float speed;
    float profit;
    RankedAmount amount;
};

class WorldEarningsTest : public EconomyTest, public ::testing::WithParamInterface<EarningsCase> {
  protected:
    void SetCity(const EarningsCase& c, bool unlocked) {
        // City 0 stays the selected one whatever city is tested, so the earnings must follow the
        // city passed as argument.
        FreshCities(0, c.profit);
        // The unlock flag lives in the store while the other inputs are statics, which is why the
        // earnings call needs both.
        store->SetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, c.city), unlocked ? 1 : 0);
        GameData::TracksAmountInCity[c.city] = static_cast<int>(c.lines.size());
        GameData::TicketPriceCoefficient[c.city] = c.ticket;
        GameData::TrainSpeedUpgradeCoefficients[c.city] = c.speed;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            // Each city owns five consecutive line indices, so the third line of city 3 is 2 + 5 ×
            // 3 = 17.
            const int line = static_cast<int>(i) + 5 * c.city;
            GameData::TrainsAmount[line] = c.lines[i].trains;
            GameData::StationsAmount[line] = c.lines[i].stations;
            GameData::PrestigeLevel[line] = c.lines[i].prestige;
        }
    }
};

TEST_P(WorldEarningsTest, SumsTheOpenLinesOfAnUnlockedCity) {
    SetCity(GetParam(), true);
    EXPECT_EQ(CostsData::WorldSecEarnings(*store, GetParam().city), GetParam().amount);
}

// The lines are filled exactly as in the unlocked case, so the flag alone makes the zero. It keeps
// the city as rank, and comparing it with {0, 0} would fail for every city but 0.
TEST_P(WorldEarningsTest, ALockedCityEarnsNothingAtItsOwnRank) {
    SetCity(GetParam(), false);
    EXPECT_EQ(CostsData::WorldSecEarnings(*store, GetParam().city),
              (RankedAmount{0, GetParam().city}));
}

// The first row shows that a tiny earning is lifted to 1 instead of vanishing as 0.
INSTANTIATE_TEST_SUITE_P(
    Cities, WorldEarningsTest,
    ::testing::Values(
        // v = 1, 1 ÷ 15.618 ≈ 0.064.
        EarningsCase{0, {{1, 1, 0}}, 1, 1.0f, 1, {1, 0}},
        EarningsCase{3, {{5, 4, 2}, {3, 3, 0}, {2, 6, 1}}, 17, 6.5f, 1.04f, {96, 4}},
        EarningsCase{11,
                     {{5, 8, 10}, {5, 8, 10}, {5, 8, 10}, {5, 8, 10}, {5, 8, 60}},
                     25,
                     12.0f,
                     6.24f,
                     {2, 14}},
        EarningsCase{1, {{2, 3, 0}, {1, 1, 0}}, 4, 2.5f, 1, {106, 1}}));

TEST_F(EconomyTest, ACityWithoutAnOpenLineEarnsNothing) {
    FreshCities();
    store->SetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, 4), 1);
    GameData::TracksAmountInCity[4] = 0;
    EXPECT_EQ(CostsData::WorldSecEarnings(*store, 4), (RankedAmount{0, 4}));
    // Opening one line turns the zero into earnings, which proves that the open line count caused
    // it and not the lock.
    GameData::TracksAmountInCity[4] = 1;
    EXPECT_GT(CostsData::WorldSecEarnings(*store, 4).value, 0);
}

}  // namespace

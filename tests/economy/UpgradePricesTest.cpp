// The upgrade prices: the three city-wide curves, the stations and trains of each line, and the
// gem price of a prestige, in the selected city and under the profit coefficient.
#include <cmath>

#include "EconomyTestSupport.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"

namespace {

using economy_test::EconomyTest;

enum class Curve { Ticket, Speed, Tracks };

RankedAmount CurvePrice(Curve c, int n) {
    switch (c) {
        case Curve::Ticket:
            return CostsData::PriceUpgPrice(n);
        case Curve::Speed:
            return CostsData::SpeedUpgPrice(n);
        default:
            return CostsData::TracksUpgPrice(n);
    }
}

struct CityWideCase {
    Curve curve;
    int city;
    int level;
    float profit;
    RankedAmount price;
};

class CityWidePriceTest : public EconomyTest, public ::testing::WithParamInterface<CityWideCase> {};

TEST_P(CityWidePriceTest, FollowsTheCurveOfTheSelectedCity) {
    const CityWideCase& c = GetParam();
    FreshCities(c.city, c.profit);
    EXPECT_EQ(CurvePrice(c.curve, c.level), c.price);
}

INSTANTIATE_TEST_SUITE_P(Curves, CityWidePriceTest,
                         ::testing::Values(
                             // 13 × 1.08 = 14.04, and with T = 2 13 × 1.08 × 1.2 = 16.848.
                             CityWideCase{Curve::Ticket, 0, 1, 1, {15, 0}},
                             CityWideCase{Curve::Ticket, 0, 1, 2, {17, 0}},
                             CityWideCase{Curve::Ticket, 0, 0, 1, {10, 0}},
                             // The top level's table value 1 and the levels past the table.
                             CityWideCase{Curve::Ticket, 0, 25, 1, {2, 0}},
                             CityWideCase{Curve::Ticket, 0, 26, 1, {0, 0}},
                             CityWideCase{Curve::Ticket, 4, -1, 1, {0, 4}},
                             CityWideCase{Curve::Ticket, 11, 10, 1, {117, 13}},
                             CityWideCase{Curve::Ticket, 11, 24, 1, {5842, 13}},
                             CityWideCase{Curve::Ticket, 5, 16, 1.5f, {188, 7}},
                             CityWideCase{Curve::Ticket, 11, 23, 3, {6971, 13}},
                             // A coefficient at or below 1 does not deflate.
                             CityWideCase{Curve::Ticket, 0, 1, 0.5f, {15, 0}},
                             CityWideCase{Curve::Speed, 0, 1, 1, {24, 0}},
                             CityWideCase{Curve::Speed, 0, 23, 1, {2, 0}},
                             CityWideCase{Curve::Speed, 0, 24, 1, {0, 0}},
                             CityWideCase{Curve::Speed, 11, 22, 1, {5960, 13}},
                             CityWideCase{Curve::Speed, 7, 12, 2.04f, {192, 9}},
                             CityWideCase{Curve::Speed, 3, 0, 1, {7582, 3}},
                             // 270 000 is one rank up: 270 × 1.08 = 291.6.
                             CityWideCase{Curve::Tracks, 0, 4, 1, {292, 1}},
                             CityWideCase{Curve::Tracks, 0, 1, 1, {179, 0}},
                             CityWideCase{Curve::Tracks, 0, 0, 1, {0, 0}},
                             CityWideCase{Curve::Tracks, 2, 6, 1, {0, 2}},
                             CityWideCase{Curve::Tracks, 11, 3, 1, {309, 13}},
                             CityWideCase{Curve::Tracks, 11, 4, 1, {2118, 13}},
                             CityWideCase{Curve::Tracks, 6, 2, 1.1f, {7548, 7}}));

struct LineCase {
    int track;
    bool trains;
    int city;
    int count;  // stations or trains on the line
    int prestige;
    float profit;
    RankedAmount price;
};

class LinePriceTest : public EconomyTest, public ::testing::WithParamInterface<LineCase> {
  protected:
    RankedAmount Price(const LineCase& c, int count, int prestige) {
        FreshCities(c.city, c.profit);
        const int line = c.track + 5 * c.city;
        (c.trains ? GameData::TrainsAmount : GameData::StationsAmount)[line] = count;
        GameData::PrestigeLevel[line] = prestige;
        return c.trains ? CostsData::MetrosUpgPrice(c.track) : CostsData::StationUpgPrice(c.track);
    }
};

TEST_P(LinePriceTest, FollowsTheLinesOwnCurve) {
    const LineCase& c = GetParam();
    EXPECT_EQ(Price(c, c.count, c.prestige), c.price);
}

// Each prestige level doubles the price at the same rank.
TEST_P(LinePriceTest, EachPrestigeLevelDoublesThePrice) {
    const LineCase& c = GetParam();
    // The second train of city 0's first line is a fixed (1, 0) until its first prestige.
    const int from = c.trains && c.track == 0 && c.city == 0 && c.count == 1 ? 1 : 0;
    const RankedAmount base = Price(c, c.count, from);
    for (int p = from + 1; p <= 14; ++p) {
        const RankedAmount raised = Price(c, c.count, p);
        EXPECT_EQ(raised.rank, base.rank) << p;
        EXPECT_EQ(raised.value, base.value << (p - from)) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LinePriceTest,
    ::testing::Values(
        // 1.4 × 300 000 = 420 000 → 420 at rank 1, × 1.08 = 453.6.
        LineCase{4, false, 0, 1, 0, 1, {454, 1}}, LineCase{0, false, 0, 1, 0, 1, {2, 0}},
        LineCase{0, true, 0, 1, 0, 1, {1, 0}}, LineCase{0, true, 0, 2, 0, 1, {5, 0}},
        LineCase{1, false, 0, 1, 0, 1, {551, 0}}, LineCase{2, true, 3, 4, 0, 1, {15671, 4}},
        LineCase{3, false, 11, 5, 0, 1, {2185, 13}},
        // The trains of the last line carry no city rank.
        LineCase{4, true, 11, 3, 0, 1, {4824, 2}}, LineCase{4, false, 11, 5, 0, 1, {12651, 13}},
        LineCase{1, false, 2, 3, 0, 1, {383, 3}}, LineCase{1, false, 2, 3, 2, 1, {1532, 3}},
        LineCase{0, false, 5, 5, 0, 2, {414, 6}}, LineCase{0, true, 5, 1, 0, 1, {2754, 5}},
        LineCase{3, true, 7, 2, 1, 1.3f, {670, 9}},
        // The first prestige of city 0's first line already makes its second train dearer.
        LineCase{0, true, 0, 1, 1, 1, {4, 0}}, LineCase{2, false, 0, 5, 14, 1, {760725504, 0}}));

TEST_F(EconomyTest, LinePricesOutsideTheFiveTracksAreZeroAtRankZero) {
    FreshCities(6);
    for (int track : {-1, 5, 6, -2147483647 - 1}) {
        EXPECT_EQ(CostsData::StationUpgPrice(track), (RankedAmount{0, 0})) << track;
        EXPECT_EQ(CostsData::MetrosUpgPrice(track), (RankedAmount{0, 0})) << track;
    }
}

TEST_F(EconomyTest, PrestigeCostsFiftyGemsPerLevelAndTheFirstIsFree) {
    FreshCities();
    struct Case {
        int line, prestige, gems;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{7, 1, 50}, Case{59, 3, 150}, Case{30, 12, 600}}) {
        GameData::PrestigeLevel[c.line] = c.prestige;
        EXPECT_EQ(CostsData::PrestigeUpgPrice(c.line), c.gems) << c.line;
    }
    // The price of a line index depends on no selected city.
    LevelSystem::SelectedCity = 11;
    EXPECT_EQ(CostsData::PrestigeUpgPrice(7), 50);
}

// The cached prices of the load and of the two line updates are the formulas' prices of the
// selected city and line.
TEST_F(EconomyTest, CostUpdatesCacheThePricesOfTheSelectedCityAndLine) {
    FreshCities(3);
    GameData::TicketPriceCoefficient[3] = 7;
    GameData::TracksAmountInCity[3] = 2;
    GameData::TrainSpeedUpgradeCoefficients[3] = 4.5f;
    GameData::TrainsAmount[3 * 5 + 2] = 3;
    GameData::StationsAmount[3 * 5 + 4] = 2;
    GameData::TicketPriceCostUpdate();
    GameData::TrackAmountCostUpdate();
    GameData::TrainSpeedCostUpdate();
    GameData::TrainAmountCostUpdate(2);
    GameData::StationsAmountCostUpdate(4);
    EXPECT_EQ(GameData::TicketPriceUpgCost, CostsData::PriceUpgPrice(7));
    EXPECT_EQ(GameData::TracksAmountUpgCost, CostsData::TracksUpgPrice(2));
    EXPECT_EQ(GameData::TrainSpeedUpgCost, CostsData::SpeedUpgPrice(8));
    EXPECT_EQ(GameData::TrainsAmountUpgCost, CostsData::MetrosUpgPrice(2));
    EXPECT_EQ(GameData::StationsAmountUpgCost, CostsData::StationUpgPrice(4));
    EXPECT_NE(GameData::TicketPriceUpgCost, CostsData::PriceUpgPrice(1));
}

TEST(SpeedLevelTest, EveryHalfStepOfSpeedIsOneLevel) {
    struct Case {
        float factor;
        int level;
    };
    for (const Case& c :
         {Case{1.0f, 1}, Case{1.5f, 2}, Case{6.0f, 11}, Case{11.5f, 22}, Case{12.0f, 23},
          Case{0.5f, 0}, Case{0.74f, 0}, Case{0.2f, 0}, Case{-3.5f, -8}})
        EXPECT_EQ(GameData::SpeedLevelNumber(c.factor), c.level) << c.factor;
}

}  // namespace

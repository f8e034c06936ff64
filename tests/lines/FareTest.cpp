// Fares: what a train earns when it leaves a station of its own line, and when it earns nothing.
#include <gtest/gtest.h>

#include "LineFixture.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "progress/LevelSystem.h"

namespace lines_test {
namespace {

// One station 20 units along a 160-unit loop: the first pass ends about 1.7 s in, the next
// ones every 10.7 s at the base speed.
constexpr float kSide = 40, kStationAt = 20;

struct FareCase {
    const char* name;
    int city, ticket, track, prestige;
    float coefficient;
    RankedAmount fare;
};

class FareTest : public LineWorld, public ::testing::WithParamInterface<FareCase> {};

TEST_P(FareTest, OneStationPassPaysTheFareIntoTheCash) {
    const FareCase& c = GetParam();
    AddProgress();
    LevelSystem::SelectedCity = c.city;
    const int city = GameData::IsCity(c.city) ? c.city : 0;
    GameData::TicketPriceCoefficient[city] = c.ticket;
    GameData::PrestigeLevel[c.track + 5 * city] = c.prestige;
    GameData::TotalProfitCoefficient = c.coefficient;

    SquareLine line = AddSquareLine("Line", kSide, {kStationAt}, false);
    TrainFor(line, c.track, city);
    line.spawner->StartSpawn();
    Seconds(3);

    EXPECT_EQ(TrainController::Fare(c.track), c.fare);
    for (int g = 0; g < 6; ++g)
        EXPECT_EQ(CashGroup(g), g == c.fare.rank ? c.fare.value : 0) << "cash group " << g;
}

INSTANTIATE_TEST_SUITE_P(
    Fares, FareTest,
    ::testing::Values(FareCase{"FirstCity", 0, 1, 0, 0, 1.0f, {1, 0}},
                      FareCase{"CityThreeRanksUp", 3, 10, 4, 2, 1.5f, {225, 3}},
                      FareCase{"SmallCoefficientTruncatesOne", 0, 1, 0, 0, 1.02f, {1, 0}},
                      FareCase{"SmallCoefficientTruncates49", 0, 7, 0, 6, 1.02f, {49, 0}},
                      // A damaged stored city reads as the first city instead of past the tables.
                      FareCase{"CityOutsideTheGame", 42, 1, 2, 0, 1.0f, {3, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

using FareRulesTest = LineWorld;

TEST_F(FareRulesTest, FareFloatsUpOverTheStationAndGoes) {
    AddProgress();
    GameData::TicketPriceCoefficient[0] = 20;
    GameData::PrestigeLevel[0] = 60;  // 20 x 1 x 61 = 1220: shown in thousands
    SquareLine line = AddSquareLine("Line", kSide, {kStationAt}, false);
    TrainFor(line, 0);
    line.spawner->StartSpawn();

    int frames = 0;
    while (Named("AddedMoney").empty() && frames++ < 600) Frames(1);
    auto texts = Named("AddedMoney");
    ASSERT_EQ(texts.size(), 1u);
    engine::GameObject& text = *texts[0];
    const engine::Vec3 station = line.stations[0]->position();
    EXPECT_FLOAT_EQ(text.position().x, station.x);
    EXPECT_FLOAT_EQ(text.position().z, station.z);
    auto* label = text.GetChild(0)->GetComponent<engine::WorldText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, CostsData::MoneyToString({1220, 0}));
    EXPECT_EQ(label->sortingOrder, 10);

    Seconds(0.5);
    EXPECT_NEAR(text.position().y, station.y + 25, 1e-3);
    // The station pulsed up and is on its way back.
    Seconds(0.05);
    EXPECT_EQ(Named("AddedMoney").size(), 1u);
    Seconds(0.1);
    EXPECT_TRUE(Named("AddedMoney").empty());
    EXPECT_FLOAT_EQ(line.stations[0]->localScale.x, 1.0f);
}

TEST_F(FareRulesTest, StationPulseGrowsAndShrinksBack) {
    SquareLine line = AddSquareLine("Line", kSide, {kStationAt}, false);
    TrainFor(line, 0);
    line.spawner->StartSpawn();
    engine::GameObject& station = *line.stations[0];
    float largest = 1;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        largest = std::max(largest, station.localScale.x);
    }
    EXPECT_NEAR(largest, 1.15f, 1e-4);
    EXPECT_FLOAT_EQ(station.localScale.x, 1.0f);
}

TEST_F(FareRulesTest, StationOfAnotherLineOnTheWayPaysNothing) {
    AddProgress();
    SquareLine own = AddSquareLine("Own", kSide, {kStationAt}, false);
    // The other line lies far away, but one of its station points stands on this line's path.
    SquareLine other = AddSquareLine("Other", kSide, {0}, false, {500, 0, 500});
    other.stations[0]->SetPosition(own.path->GetPointAtDistance(60));
    TrainFor(own, 0);
    own.spawner->StartSpawn();

    Seconds(6);  // past both points
    EXPECT_EQ(Cash(), 1);
}

TEST_F(FareRulesTest, TrainOfSeveralBodiesPaysOncePerPass) {
    AddProgress();
    SquareLine line = AddSquareLine("Line", kSide, {kStationAt}, false);
    engine::GameObject& tmpl = TrainFor(line, 0);
    // Front and back bodies further apart than the zone is wide: the train leaves the zone,
    // its back enters and leaves it again, and the physics reports two exits.
    std::vector<engine::Collider*> bodies;
    tmpl.GetComponentsInChildren(bodies);
    int moved = 0;
    for (engine::Collider* body : bodies)
        if (&body->gameObject() == &tmpl) {
            body->radius = 0.5f;
            body->center = {0, 0, moved++ == 0 ? 4.0f : -4.0f};
        }
    ASSERT_EQ(moved, 2);
    line.spawner->StartSpawn();

    Seconds(3);
    EXPECT_EQ(Cash(), 1);
}

TEST_F(FareRulesTest, SingleStationPaysOncePerLap) {
    AddProgress();
    SquareLine line = AddSquareLine("Line", kSide, {kStationAt}, false);
    TrainFor(line, 0);
    line.spawner->StartSpawn();

    // Passes end near 1.7 s, 12.4 s and 23.0 s.
    Seconds(12);
    EXPECT_EQ(Cash(), 1);
    Seconds(13);
    EXPECT_EQ(Cash(), 3);
}

TEST_F(FareRulesTest, GoldenTrainPaysNothing) {
    AddProgress();
    SquareLine line = AddSquareLine("Line", kSide, {20, 60, 100, 140}, false);
    line.spawner->StartSpawn();  // no train template: the line runs only the golden train
    line.spawner->SpawnGoldTrain(*shared.goldTrain);
    Seconds(4);
    EXPECT_TRUE(Trains(true).empty());  // it has run its course
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(Named("AddedMoney").empty());
}

}  // namespace
}  // namespace lines_test

// The golden train: its schedule within a visit, its speed in real time and its end.
#include <gtest/gtest.h>

#include <cmath>

#include "LineFixture.h"
#include "economy/GameData.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "scenes/Looks.h"

namespace lines_test {
namespace {

// The length is the loop's perimeter, 4 * 40 = 160 units.
constexpr float kSide = 40, kLength = 4 * kSide;
// Units per real second: the base speed of 15 times three, so 45, with the city's speed upgrade
// left out.
constexpr float kGoldSpeed = 15 * 3;

class GoldTrainTest : public LineWorld {
  protected:
    // The controller returned sits on the instantiated copy, not on the template it was made from.
    LevelController& OpenCity() {
        engine::GameObject& tmpl = BuildCityTemplate(scene(), SmallCity(0), shared);
        return *scene().Instantiate(tmpl).GetComponent<LevelController>();
    }
};

TEST_F(GoldTrainTest, ScheduleKeepsOneIntervalFromTheStartOfTheVisit) {
    GameData::TracksAmountInCity[0] = 5;
    LevelController& city = OpenCity();
    std::vector<double> appeared;
    // A train stays in the scene for many frames, so it is counted only when its serial exceeds
    // the last one seen.
    long lastSerial = 0;
    // 400 seconds leave room for four trains even at the longest wait: 4 * 90 = 360.
    while (engine().time().time < 400) {
        Frames(1);
        for (TrainController* gold : Trains(true))
            if (gold->gameObject().serial() > lastSerial) {
                lastSerial = gold->gameObject().serial();
                appeared.push_back(engine().time().time);
            }
    }
    const double wait = city.goldTrainWait;
    EXPECT_GE(wait, 60);
    EXPECT_LE(wait, 90);
    ASSERT_GE(appeared.size(), 4u);
    EXPECT_GE(appeared[0], 60);
    // The first one leaves at the wait after the first frame; the next ones one wait apart.
    EXPECT_NEAR(appeared[0], wait, 2.0 / 60);
    for (size_t i = 1; i < appeared.size(); ++i)
        EXPECT_NEAR(appeared[i] - appeared[i - 1], wait, 1.5 / 60) << "golden train " << i;
}

TEST_F(GoldTrainTest, NoneBeforeAMinuteOfGameTime) {
    LevelController& city = OpenCity();
    engine().SetTimeScale(4);  // game time runs ahead of real time
    // At scale 4 a frame adds 4/60, about 0.067, of game time, so the last pass, entered below
    // 59.9, still checks just before 60.
    while (engine().time().time < 59.9) {
        Frames(1);
        ASSERT_TRUE(Trains(true).empty()) << "at " << engine().time().time;
    }
    while (engine().time().time < city.goldTrainWait + 0.1) Frames(1);
    EXPECT_EQ(Trains(true).size(), 1u);
}

TEST_F(GoldTrainTest, GoldenTrainLooksGoldenAndIsTappedOnItsOwnLayer) {
    // Looks at the shared template itself, so no train has to be spawned; the look sits on child
    // 0.
    const engine::GameObject& gold = *shared.goldTrain;
    EXPECT_EQ(gold.layer, city_layout::kGoldTapLayer);
    EXPECT_NE(gold.GetComponent<engine::Collider>(), nullptr);
    EXPECT_TRUE(gold.GetComponent<TrainController>()->Gold);
    ASSERT_NE(gold.GetChild(0), nullptr);
    EXPECT_TRUE(gold.GetChild(0)->GetComponent<TrainLook>()->gold);
}

class GoldRunTest : public LineWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(GoldRunTest, RunsAtThreeTimesTheBaseSpeedInRealTimeAndEndsAtThePathEnd) {
    const bool reversed = GetParam();
    GameData::TrainSpeedUpgradeCoefficients[0] = 4;  // ordinary trains only
    SquareLine line = AddSquareLine("Line", kSide, {20, 100}, reversed);
    TrainFor(line, 0);
    line.spawner->StartSpawn();
    line.spawner->SpawnGoldTrain(*shared.goldTrain);
    // Halving game time separates the two clocks: the golden train must keep its full speed while
    // the ordinary one slows down.
    engine().SetTimeScale(0.5f);
    ASSERT_EQ(Trains(true).size(), 1u);
    TrainController& gold = *Trains(true)[0];
    TrainController& ordinary = *line.spawner->trains.at(0);
    // Checked before any frame runs: the golden train is placed at its starting end at once, while
    // an ordinary reversed train wraps there in its first frame.
    EXPECT_FLOAT_EQ(gold.distanceTravelled, reversed ? kLength : 0);
    EXPECT_EQ(gold.MoveDirection, reversed ? -1 : 1);

    Frames(60);
    const float goldRun = std::fabs(gold.distanceTravelled - (reversed ? kLength : 0));
    EXPECT_NEAR(goldRun, kGoldSpeed, 0.01f);
    // The ordinary train goes by game time and the city's speed level.
    const float run =
        reversed ? kLength - 1 - ordinary.distanceTravelled : ordinary.distanceTravelled;
    // Sixty frames at half time give 30 units. A reversed train spends its first frame on the wrap
    // to 159, so it runs one frame's 0.5 less, 29.5.
    EXPECT_NEAR(run, 15 * 4 * 0.5f - (reversed ? 15 * 4 * 0.5f / 60 : 0), 0.05f);
    EXPECT_TRUE(gold.move);

    // Not in the list: the ordinary trains do not wait for it.
    EXPECT_EQ(line.spawner->trains.size(), 1u);
    // With 115 units left at 0.75 a frame this is ceil(153.3) = 154. After 152 more frames the
    // train has run about 159 of 160 units; the next three carry it past the end.
    const int framesLeft = static_cast<int>(std::ceil((kLength - goldRun) / (kGoldSpeed / 60)));
    Frames(framesLeft - 2);
    EXPECT_EQ(Trains(true).size(), 1u);
    Frames(3);
    EXPECT_TRUE(Trains(true).empty());
    EXPECT_EQ(Trains(false).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Directions, GoldRunTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reversed" : "Forward"; });

}  // namespace
}  // namespace lines_test

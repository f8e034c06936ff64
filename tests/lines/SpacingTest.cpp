// Trains of one line: their spacing, the order of the list, a bought train, and the start of a
// reversed line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LineFixture.h"
#include "economy/GameData.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "missions/MissionsSystem.h"

namespace lines_test {
namespace {

constexpr float kSide = 40, kLength = 4 * kSide, kGap = kLength / 5;

// Distances along the path of every train, ahead of one another in running direction, and the
// gaps between neighbours all the way round.
std::vector<float> CyclicGaps(const TrainSpawner& spawner, float length) {
    std::vector<float> d;
    for (const TrainController* t : spawner.trains) d.push_back(t->distanceTravelled);
    std::sort(d.begin(), d.end());
    std::vector<float> gaps;
    for (size_t i = 0; i + 1 < d.size(); ++i) gaps.push_back(d[i + 1] - d[i]);
    gaps.push_back(length - d.back() + d.front());
    return gaps;
}

class SpacingTest : public LineWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(SpacingTest, FiveTrainsKeepAFifthOfTheLineApart) {
    const bool reversed = GetParam();
    GameData::TrainsAmount[0] = 5;
    SquareLine line = AddSquareLine("Line", kSide, {20, 100}, reversed);
    TrainFor(line, 0);
    line.spawner->StartSpawn();
    EXPECT_FLOAT_EQ(line.spawner->distanceBtwTrains, kGap);
    EXPECT_FLOAT_EQ(line.spawner->spawnDist, reversed ? kLength - 1 : 0);

    for (int check = 0; check < 6; ++check) {
        Seconds(7);  // 45 s in all: the line fills, then runs four laps
        if (check < 2) continue;
        ASSERT_EQ(line.spawner->trains.size(), 5u);
        for (float gap : CyclicGaps(*line.spawner, kLength)) EXPECT_NEAR(gap, kGap, 2.0f);
        // Entry 0 is the train furthest ahead; each entry trails the one before by a gap.
        const auto& list = line.spawner->trains;
        for (size_t i = 1; i < list.size(); ++i) {
            const float ahead = list[i - 1]->distanceTravelled, behind = list[i]->distanceTravelled;
            EXPECT_TRUE(reversed ? ahead <= behind : ahead >= behind) << "entry " << i;
        }
    }
    // Each train stands where its distance says.
    for (const TrainController* t : line.spawner->trains) {
        engine::Vec3 expected = line.path->GetPointAtDistance(t->distanceTravelled);
        EXPECT_LT(engine::Vec3::Distance(t->gameObject().position(), expected), 0.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, SpacingTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reversed" : "Forward"; });

using LineTrainsTest = LineWorld;

TEST_F(LineTrainsTest, BoughtTrainJoinsBehindTheHindmostAndWaits) {
    SquareLine line = AddSquareLine("Line", kSide, {20}, false);
    TrainFor(line, 0);
    line.spawner->StartSpawn();
    Seconds(1);  // the only train is 15 units along, half a gap
    TrainController* first = line.spawner->trains.at(0);
    ASSERT_LT(first->distanceTravelled, kGap);

    GameData::TrainsAmount[0] = 2;  // the trains purchase
    line.spawner->AddTrain();
    ASSERT_EQ(line.spawner->trains.size(), 2u);
    TrainController* bought = line.spawner->trains[1];
    EXPECT_EQ(line.spawner->trains[0], first);
    EXPECT_EQ(bought->TrainID, 1);
    EXPECT_FLOAT_EQ(bought->distanceTravelled, 0);

    // It waits at the start until the train ahead is a gap away, then follows at that gap.
    for (;;) {
        Frames(1);
        if (first->distanceTravelled >= kGap) break;
        EXPECT_FLOAT_EQ(bought->distanceTravelled, 0);
        EXPECT_FALSE(bought->move);
        EXPECT_LT(engine::Vec3::Distance(bought->gameObject().position(),
                                         line.path->GetPointAtDistance(0)),
                  1e-4f);
    }
    Frames(1);
    EXPECT_GT(bought->distanceTravelled, 0);
    Seconds(5);
    EXPECT_NEAR(first->distanceTravelled - bought->distanceTravelled, kGap, 0.5f);
    // A third call finds the line full.
    line.spawner->AddTrain();
    EXPECT_EQ(line.spawner->trains.size(), 2u);
}

struct FirstFrameCase {
    const char* name;
    bool reversed;
    float distance;  // after the first frame
    int laps;
};

class FirstFrameTest : public LineWorld, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(FirstFrameTest, ReversedLineWrapsItsFirstTrainAndCountsALap) {
    const FirstFrameCase& c = GetParam();
    scene().Create("MissionsSystem").AddComponent<MissionsSystem>();
    Frames(1);  // the missions load
    MissionsSystem::selectedMissions = {TrainController::kMetrosMission, 1, 2};
    MissionsSystem::CurrentValues.at(TrainController::kMetrosMission) = 0;

    SquareLine line = AddSquareLine("Line", kSide, {20}, c.reversed);
    TrainFor(line, 0);
    line.spawner->StartSpawn();
    TrainController* train = line.spawner->trains.at(0);
    EXPECT_FLOAT_EQ(train->distanceTravelled, 0);
    EXPECT_EQ(train->MoveDirection, c.reversed ? -1 : 1);

    Frames(1);
    EXPECT_NEAR(train->distanceTravelled, c.distance, 1e-3);
    EXPECT_EQ(MissionsSystem::CurrentValues[TrainController::kMetrosMission], c.laps);
    // The model of a reversed train faces back along the path.
    EXPECT_FLOAT_EQ(train->gameObject().GetChild(0)->localEulerAngles.y, c.reversed ? 270 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, FirstFrameTest,
                         ::testing::Values(FirstFrameCase{"Reversed", true, kLength - 1, 1},
                                           FirstFrameCase{"Forward", false, 15.0f / 60, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineTrainsTest, EveryLapAdvancesTheMetrosMission) {
    scene().Create("MissionsSystem").AddComponent<MissionsSystem>();
    Frames(1);
    MissionsSystem::selectedMissions = {TrainController::kMetrosMission, 1, 2};
    MissionsSystem::CurrentValues.at(TrainController::kMetrosMission) = 0;
    SquareLine line = AddSquareLine("Line", kSide, {20}, false);
    TrainFor(line, 0);
    line.spawner->StartSpawn();
    Seconds(3 * kLength / 15 + 1);  // three laps
    EXPECT_EQ(MissionsSystem::CurrentValues[TrainController::kMetrosMission], 3);
}

TEST_F(LineTrainsTest, ResetTrackRemovesTheTrainsAndStartsAgain) {
    GameData::TrainsAmount[0] = 3;
    SquareLine line = AddSquareLine("Line", kSide, {20, 60, 100}, false);
    TrainFor(line, 0);
    line.spawner->StartSpawn();
    Seconds(10);
    ASSERT_EQ(line.spawner->trains.size(), 3u);
    const auto old = line.spawner->trains;

    GameData::TrainsAmount[0] = 1;  // the prestige puts the line back to one train
    GameData::StationsAmount[0] = 1;
    line.spawner->ResetTrack();
    Frames(1);
    auto alive = Trains(false);
    for (TrainController* t : old) EXPECT_EQ(std::find(alive.begin(), alive.end(), t), alive.end());
    ASSERT_EQ(line.spawner->trains.size(), 1u);
    EXPECT_NEAR(line.spawner->trains[0]->distanceTravelled, 15.0f / 60, 1e-3);
    EXPECT_TRUE(line.stations[0]->activeSelf());
    EXPECT_FALSE(line.stations[1]->activeSelf());
}

TEST_F(LineTrainsTest, BoostEffectSwitchesForTheTrainsOfTheList) {
    GameData::TrainsAmount[0] = 2;
    SquareLine line = AddSquareLine("Line", kSide, {20}, false);
    TrainFor(line, 0);
    line.spawner->StartSpawn();
    Seconds(5);
    ASSERT_EQ(line.spawner->trains.size(), 2u);
    for (TrainController* t : line.spawner->trains)
        EXPECT_FALSE(t->gameObject().GetChild(2)->activeSelf());
    line.spawner->SetBoostParticleOnOff(true);
    for (TrainController* t : line.spawner->trains) {
        ASSERT_NE(t->boostParticle, nullptr);
        EXPECT_TRUE(t->boostParticle->gameObject().activeSelf());
        EXPECT_EQ(t->boostParticle->kind, "boost");
    }
    line.spawner->SetBoostParticleOnOff(false);
    for (TrainController* t : line.spawner->trains)
        EXPECT_FALSE(t->gameObject().GetChild(2)->activeSelf());
}

TEST_F(LineTrainsTest, RemoveTrainTakesItOutOfTheList) {
    GameData::TrainsAmount[0] = 2;
    SquareLine line = AddSquareLine("Line", kSide, {20}, false);
    TrainFor(line, 0);
    line.spawner->StartSpawn();
    Seconds(5);
    ASSERT_EQ(line.spawner->trains.size(), 2u);
    TrainController* gone = line.spawner->trains[0];
    line.spawner->RemoveTrain(gone->gameObject());
    EXPECT_EQ(line.spawner->trains.size(), 1u);
    Frames(1);
    EXPECT_EQ(Trains(false).size(), 1u);
    Seconds(2);  // the train left runs on as the head of the line
    EXPECT_TRUE(line.spawner->trains[0]->move);
}

}  // namespace
}  // namespace lines_test

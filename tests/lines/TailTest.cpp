// Carriages: the chain that follows each locomotive along its trail.
#include <gtest/gtest.h>

#include <cmath>

#include "LineFixture.h"
#include "economy/GameData.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "lines/TrainTail.h"
#include "scenes/Looks.h"

namespace lines_test {
namespace {

// A long straight first side, so that a chain of five fits on it.
constexpr float kSide = 120;

class TailTest : public LineWorld {
  protected:
    TrainTail& StartTrain() {
        line_ = AddSquareLine("Line", kSide, {}, false);
        TrainFor(line_, 0);
        line_.spawner->StartSpawn();
        Frames(1);
        TrainTail* tail = line_.spawner->trains.at(0)->gameObject().GetComponent<TrainTail>();
        EXPECT_NE(tail, nullptr);
        return *tail;
    }
    SquareLine line_;
};

TEST_F(TailTest, ChainStartsStackedAndSpreadsAfterFiveCarriageLengths) {
    TrainTail& tail = StartTrain();
    ASSERT_EQ(tail.carriageList.size(), 5u);
    ASSERT_EQ(tail.positions.size(), 6u);
    const engine::Vec3 start = tail.positions[0];
    for (engine::GameObject* c : tail.carriageList) {
        EXPECT_EQ(c->parent(), nullptr);  // top-level: the locomotive's turns do not carry it
        EXPECT_LT(engine::Vec3::Distance(c->position(), start), 1e-4f);
        ASSERT_NE(c->GetComponent<TrainLook>(), nullptr);
        EXPECT_TRUE(c->GetComponent<TrainLook>()->carriage);
    }

    const float diameter = tail.CharacterDiameter;
    Seconds(6 * diameter / GameData::TrainSpeed);
    const engine::Vec3 head = tail.TailStartPos->position();
    // Each carriage one spacing behind the one ahead, the first one spacing behind the head.
    engine::Vec3 ahead = head;
    for (engine::GameObject* c : tail.carriageList) {
        EXPECT_NEAR(engine::Vec3::Distance(c->position(), ahead), diameter, 0.05f);
        EXPECT_LT(c->position().z, ahead.z);  // behind, on the straight first side
        EXPECT_NEAR(c->position().x, 0, 1e-3);
        ahead = c->position();
    }
    EXPECT_EQ(tail.positions.size(), 6u);
}

TEST_F(TailTest, LongJumpAddsOneTrailPointAFrame) {
    TrainTail& tail = StartTrain();
    Seconds(1);
    const std::vector<engine::Vec3> before = tail.positions;
    TrainController& train = *line_.spawner->trains[0];

    // Four carriage lengths in one frame.
    GameData::TrainSpeedAcceleration[0] = 4 * tail.CharacterDiameter / (GameData::TrainSpeed / 60);
    Frames(1);
    GameData::TrainSpeedAcceleration[0] = 1;
    GameData::TrainSpeed = 0;  // and it stands
    ASSERT_EQ(tail.positions.size(), 6u);
    EXPECT_EQ(tail.positions[1], before[0]);
    EXPECT_EQ(tail.positions[2], before[1]);
    EXPECT_NEAR(engine::Vec3::Distance(tail.positions[0], before[0]), tail.CharacterDiameter, 1e-3);

    // The chain catches up over the next frames, one point each.
    for (int frame = 0; frame < 3; ++frame) {
        const engine::Vec3 front = tail.positions[0];
        Frames(1);
        EXPECT_NEAR(engine::Vec3::Distance(tail.positions[0], front), tail.CharacterDiameter, 1e-3)
            << "frame " << frame;
    }
    Frames(1);
    EXPECT_LT(engine::Vec3::Distance(tail.positions[0], tail.TailStartPos->position()),
              tail.CharacterDiameter);
    EXPECT_EQ(tail.positions.size(), 6u);
    EXPECT_FALSE(train.gameObject().removed());
}

TEST_F(TailTest, StandingTrainLeavesItsCarriagesInPlaceFacingAhead) {
    TrainTail& tail = StartTrain();
    // Into the first corner, so that the carriages face different ways.
    Seconds((kSide + 10) / GameData::TrainSpeed);
    GameData::TrainSpeed = 0;
    Seconds(1);  // the turns settle
    std::vector<engine::Vec3> where;
    for (engine::GameObject* c : tail.carriageList) where.push_back(c->position());

    Seconds(3);
    for (size_t i = 0; i < tail.carriageList.size(); ++i) {
        engine::GameObject& c = *tail.carriageList[i];
        EXPECT_EQ(c.position(), where[i]) << "carriage " << i;
        const engine::Vec3 forward = tail.positions[i] - c.position();
        const float facing = engine::YawOf(forward);
        EXPECT_NEAR(std::remainder(c.yaw() - facing, 360.0f), 0, 0.5f) << "carriage " << i;
    }
    // The first carriages have turned the corner, the last not yet.
    EXPECT_GT(std::fabs(std::remainder(tail.carriageList[0]->yaw() - tail.carriageList[4]->yaw(),
                                       360.0f)),
              45);
}

TEST_F(TailTest, HideShowTailSwitchesEveryCarriage) {
    TrainTail& tail = StartTrain();
    tail.HideShowTail(false);
    for (engine::GameObject* c : tail.carriageList) EXPECT_FALSE(c->activeSelf());
    tail.HideShowTail(true);
    for (engine::GameObject* c : tail.carriageList) EXPECT_TRUE(c->activeSelf());
}

}  // namespace
}  // namespace lines_test

// Which buildings the renderer keeps out of its cached city while they move: those under a tween,
// until they have stood still three frames, folded back one a frame.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "render/MovingStatics.h"
#include "scenes/Looks.h"
#include "support/TestWorld.h"

namespace {

class MovingStaticsTest : public ::testing::Test {
  protected:
    engine::GameObject& Building(const char* name) {
        auto& o = w.scene().Create(name);
        o.AddComponent<BuildingLook>();
        return o;
    }
    // A frame of the game, then the renderer's look at it.
    void Frame() {
        w.RunFrames(1);
        moving.Update(w.scene());
    }
    void Pop(engine::GameObject& o) {
        o.localScale = {0, 0, 0};
        w.engine().tweens().Scale(o, 1.0f, 0.1f);
    }
    testing_support::TestWorld w;
    MovingStatics moving;
};

TEST_F(MovingStaticsTest, ABuildingIsHeldBackWhileItMovesAndThreeFramesAfter) {
    engine::GameObject& a = Building("A");
    engine::GameObject& b = Building("B");
    Frame();
    EXPECT_FALSE(moving.HeldBack(a));
    Pop(a);
    int heldFrames = 0, movingFrames = 0;
    for (int f = 0; f < 20; ++f) {
        Frame();
        if (moving.HeldBack(a)) ++heldFrames;
        if (w.engine().tweens().Count(a) > 0) ++movingFrames;
        EXPECT_FALSE(moving.HeldBack(b)) << "a building that stands still is never held back";
    }
    // It joins the cache in its third still frame.
    EXPECT_EQ(movingFrames, 5) << "0.1 s of tween: six frames, the last of which ends it";
    EXPECT_EQ(heldFrames, movingFrames + MovingStatics::kStillFrames - 1);
    EXPECT_FLOAT_EQ(a.localScale.x, 1);
    EXPECT_TRUE(moving.shown().empty());
}

TEST_F(MovingStaticsTest, BuildingsThatSettleTogetherJoinTheCacheOneAFrame) {
    engine::GameObject* all[] = {&Building("A"), &Building("B"), &Building("C")};
    Frame();
    for (engine::GameObject* o : all) Pop(*o);
    Frame();
    ASSERT_EQ(moving.shown().size(), 3u);
    EXPECT_EQ(moving.shown()[0], all[0]) << "in the scene's order";
    std::vector<size_t> counts;
    for (int f = 0; f < 12; ++f) {
        Frame();
        counts.push_back(moving.shown().size());
    }
    // Moving through the 5th frame, still from the 6th: the first joins the cache in its third
    // still frame, the others one a frame after it.
    EXPECT_EQ(counts, (std::vector<size_t>{3, 3, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0}));
}

TEST_F(MovingStaticsTest, AHiddenOrRemovedBuildingIsNotDrawnOverTheCache) {
    engine::GameObject& a = Building("A");
    engine::GameObject& b = Building("B");
    Frame();
    Pop(a);
    Pop(b);
    a.SetActive(false);
    Frame();
    EXPECT_TRUE(moving.HeldBack(a));
    ASSERT_EQ(moving.shown().size(), 1u);
    EXPECT_EQ(moving.shown()[0], &b);
    w.scene().Remove(b);
    Frame();
    EXPECT_FALSE(moving.HeldBack(b));
    EXPECT_TRUE(moving.shown().empty());
}

}  // namespace

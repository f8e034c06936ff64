// Movement steps: a frame longer than the engine's movement step moves in equal parts, every
// mover in lock step and the timed routines ending between the parts, as a run of frames one
// step long would.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Runs at its speed; a follower notes its gap to the one ahead at every step.
struct Runner : ComponentOf<Runner> {
    Runner* ahead = nullptr;
    float at = 0, speed = 10;
    std::vector<float> gaps;
    int updates = 0;
    void MoveUpdate(float dt) override {
        if (ahead) gaps.push_back(ahead->at - at);
        at += speed * dt;
    }
    void Update() override { ++updates; }
    Routine SlowDownAfter(double seconds) {
        co_await WaitSeconds{seconds};
        speed = 2;
    }
};

struct Moves {
    float leaderAt = 0, followerAt = 0;
    std::vector<float> gaps;
    int updates = 0;
};

// Two runners, the follower starting behind; the leader slows down after 0.1 s.
Moves Play(float movementStep, float frame, int frames) {
    TestWorld w;
    w.engine().RegisterScene("S", [](Scene& s) {
        s.Create("Leader").AddComponent<Runner>();
        s.Create("Follower").AddComponent<Runner>();
    });
    w.engine().LoadScene("S");
    auto& leader = *w.scene().Lookup("Leader").GetComponent<Runner>();
    auto& follower = *w.scene().Lookup("Follower").GetComponent<Runner>();
    follower.ahead = &leader;
    follower.at = -1;
    w.RunFrames(1, 0);  // everything started, nothing moved
    follower.gaps.clear();
    follower.updates = 0;
    leader.StartRoutine(leader.SlowDownAfter(0.1));
    w.engine().SetMovementStep(movementStep);
    w.RunFrames(frames, frame);
    return {leader.at, follower.at, follower.gaps, follower.updates};
}

}  // namespace

TEST(MovementStep, ALongFrameMovesAsARunOfShortFramesWould) {
    struct Case {
        const char* what;
        float step, frame;
        int frames, parts;  // parts a frame
    };
    const Case cases[] = {
        {"a frame of ten steps", 0.025f, 0.25f, 4, 10},
        {"a frame of four steps", 0.025f, 0.1f, 10, 4},
        {"a frame as long as the step", 0.025f, 0.025f, 40, 1},
        {"a frame shorter than the step", 0.025f, 1.0f / 60, 60, 1},
        {"no movement step: one a frame", 0, 0.25f, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float part = c.frame / static_cast<float>(c.parts);
        const int parts = c.frames * c.parts;
        const Moves shortFrames = Play(0, part, parts);
        const Moves run = Play(c.step, c.frame, c.frames);
        EXPECT_EQ(run.updates, c.frames);  // Update stays once a frame
        ASSERT_EQ(run.gaps.size(), static_cast<size_t>(parts));
        for (size_t i = 0; i < run.gaps.size(); ++i)
            EXPECT_NEAR(run.gaps[i], shortFrames.gaps[i], 1e-4f) << "step " << i;
        EXPECT_NEAR(run.leaderAt, shortFrames.leaderAt, 1e-4f);
        EXPECT_NEAR(run.followerAt, shortFrames.followerAt, 1e-4f);
    }
    // The slow-down after 0.1 s lands between the steps: 0.1 s at 10 and 0.9 s at 2.
    EXPECT_NEAR(Play(0.025f, 0.25f, 4).leaderAt, 0.1f * 10 + 0.9f * 2, 1e-4f);
}

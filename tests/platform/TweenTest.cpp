// Tweens on world objects and UI nodes, with game or real time, eases, kills and chains.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Gives each test its own TestWorld with the empty scene "S" loaded. A test creates objects,
// starts tweens on them through tweens() and lets time pass with Run, whose frames move the tweens
// on.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.engine().RegisterScene("S", [](Scene&) {});
        w.engine().LoadScene("S");
    }
    Tweens& tweens() { return w.engine().tweens(); }
    // Frames of a quarter second: sums of them are exact in binary.
    void Run(double seconds) { w.RunSeconds(seconds, 0.25f); }

    TestWorld w;
};

// A tolerance of 0 is allowed: EXPECT_NEAR then passes on exact equality alone, which the
// end-point checks rely on.
void ExpectNear(Vec3 got, Vec3 want, const std::string& what, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

}  // namespace

TEST(TweenEase, EasesRunFromZeroToOneWithTheirOwnShape) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // OutQuad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375; the second half of InOutQuad
    // gives 1 - 2 * 0.25^2 = 0.875 at 0.75. OutBack rises above 1 before settling. The last two
    // rows pass a t outside 0 to 1, which must be clamped to the nearer end.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::Linear, -1, 0},
        {Ease::OutBack, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5) << static_cast<int>(c.ease) << " " << c.t;
    // Whatever the shape between, a tween must begin at its start and finish at its target, so the
    // ends are held to a tighter tolerance.
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6);
    }
}

// Each kind of tween, halfway (linear) and at its end, under a time scale of one half.
TEST_F(TweenTest, EveryKindReachesItsTargetAtItsDurationInScaledTime) {
    // The members start and read are plain function pointers, so the lambdas below may capture
    // nothing; the object and the options reach them as arguments.
    struct Case {
        const char* what;
        void (*start)(Tweens&, GameObject&, TweenOptions);
        Vec3 (*read)(const GameObject&);
        Vec3 halfway, end;
    };
    using O = TweenOptions;
    auto move = [](Tweens& t, GameObject& o, O p) { t.Move(o, {4, 2, -8}, 1, p); };
    auto moveX = [](Tweens& t, GameObject& o, O p) { t.MoveX(o, 6, 1, p); };
    auto moveZ = [](Tweens& t, GameObject& o, O p) { t.MoveZ(o, -2, 1, p); };
    auto scale = [](Tweens& t, GameObject& o, O p) { t.Scale(o, 3, 1, p); };
    auto rotate = [](Tweens& t, GameObject& o, O p) { t.Rotate(o, {0, 90, 40}, 1, p); };
    auto pos = [](const GameObject& o) { return o.position(); };
    auto size = [](const GameObject& o) { return o.localScale; };
    auto turn = [](const GameObject& o) { return o.localEulerAngles; };
    // Halfway values are the midpoint from the start (2, 0, 2): the move to (4, 2, -8) passes (3,
    // 1, -3). Scale begins at 1 and passes 2. The single-axis moves must leave the other axes
    // alone.
    const Case cases[] = {
        {"move", move, pos, {3, 1, -3}, {4, 2, -8}},
        {"move x", moveX, pos, {4, 0, 2}, {6, 0, 2}},
        {"move z", moveZ, pos, {2, 0, 0}, {2, 0, -2}},
        {"scale", scale, size, {2, 2, 2}, {3, 3, 3}},
        {"rotate", rotate, turn, {0, 45, 20}, {0, 90, 40}},
    };
    // Set once for the whole loop: a tween of one game second now takes two seconds of Run.
    w.engine().SetTimeScale(0.5f);
    for (const auto& c : cases) {
        auto& o = w.scene().Create(c.what);
        o.localPosition = {2, 0, 2};
        int completed = 0;
        TweenOptions opt;
        opt.ease = Ease::Linear;
        // The callback refers to a counter local to this iteration, so the tween has to be over
        // before the iteration ends.
        opt.onComplete = [&] { ++completed; };
        c.start(tweens(), o, opt);
        Run(1);  // half a game second
        ExpectNear(c.read(o), c.halfway, std::string(c.what) + " halfway");
        EXPECT_EQ(completed, 0) << c.what;
        EXPECT_EQ(tweens().Count(o), 1) << c.what;
        Run(1);
        // Zero tolerance: the last frame must place the object on the target itself, not on an
        // interpolated value close to it.
        ExpectNear(c.read(o), c.end, std::string(c.what) + " at the end", 0);
        EXPECT_EQ(completed, 1) << c.what;
        EXPECT_EQ(tweens().Count(o), 0) << c.what;
        Run(1);
        EXPECT_EQ(completed, 1) << c.what << ": completes once";
    }
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    auto& game = w.scene().Create("game");
    auto& real = w.scene().Create("real");
    TweenOptions unscaled;
    unscaled.realtime = true;
    tweens().MoveX(game, 10, 1);
    tweens().MoveX(real, 10, 1, unscaled);
    // The scale changes after both tweens were made, so it has to be read as frames pass and not
    // stored when a tween starts.
    w.engine().SetTimeScale(0);  // paused game
    Run(1);
    EXPECT_EQ(game.position().x, 0);
    EXPECT_EQ(real.position().x, 10);
}

TEST_F(TweenTest, KillLeavesTheObjectWhereItStandsWithoutCompleting) {
    auto& o = w.scene().Create("o");
    bool completed = false;
    TweenOptions opt;
    opt.onComplete = [&] { completed = true; };
    tweens().Move(o, {8, 0, 0}, 1, opt);
    // A second tween on the same object, so that Kill is seen to drop both and not just the
    // latest.
    tweens().Scale(o, 2, 1);
    Run(0.5);
    Vec3 where = o.position(), size = o.localScale;
    // The default ease is in use here, so the test asks only that the object is under way, not for
    // an exact point.
    EXPECT_GT(where.x, 0);
    EXPECT_LT(where.x, 8);
    tweens().Kill(o);
    EXPECT_EQ(tweens().Count(o), 0);
    // Long enough for both one-second tweens to have finished, had either survived.
    Run(2);
    EXPECT_EQ(o.position(), where);
    EXPECT_EQ(o.localScale, size);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, AUiNodeMovesOnTheCanvasAndByItsAnchoredPosition) {
    auto& canvas = w.scene().Create("Canvas");
    canvas.AddComponent<UiCanvas>();
    auto& panel = w.scene().Create("Panel", &canvas);
    panel.AddComponent<UiRect>().At({0, 0}, {100, 200}, {50, 50});
    auto& badge = w.scene().Create("Badge", &panel);
    UiRect& rect = badge.AddComponent<UiRect>().At({1, 1}, {0, 0}, {10, 10});

    // For a UI node, Move takes a canvas position: the tween has to work out the anchored offset
    // that puts the badge there, and leave localPosition at zero.
    tweens().Move(badge, {300, 400, 0}, 1);
    Run(1);
    EXPECT_NEAR(rect.CanvasPosition().x, 300, 1e-3);
    EXPECT_NEAR(rect.CanvasPosition().y, 400, 1e-3);
    EXPECT_EQ(badge.localPosition, Vec3{}) << "the world transform is not the canvas";

    tweens().MoveAnchored(badge, {-20, 30}, 1);
    Run(1);
    // MoveAnchored aims at the offset from the anchor instead, so the same node ends at 125 - 20 =
    // 105 and 225 + 30 = 255 on the canvas.
    EXPECT_EQ(rect.anchoredPosition, (Vec2{-20, 30}));
    // The anchor is the panel's bottom right corner, (125, 225) on the canvas.
    EXPECT_NEAR(rect.CanvasPosition().x, 105, 1e-3);
    EXPECT_NEAR(rect.CanvasPosition().y, 255, 1e-3);
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
    struct Case {
        float from, to, halfway;  // yaw in degrees, halfway as an angle modulo 360
    };
    // From 350 to 10 the turn is +20 through 360, so halfway reads 0 and not 180. From 0 to 270 it
    // is -90, halfway -45, which is 315 modulo 360.
    const Case cases[] = {{350, 10, 0}, {10, 350, 0}, {-170, 170, 180}, {0, 270, 315}, {0, 90, 45}};
    for (const auto& c : cases) {
        auto& o = w.scene().Create("o");
        o.localEulerAngles.y = c.from;
        TweenOptions linear;
        linear.ease = Ease::Linear;
        tweens().Rotate(o, {0, c.to, 0}, 1, linear);
        Run(0.5);
        // Adding two full turns keeps the argument of fmod positive, since fmod keeps the sign of
        // its input and the yaw may pass below zero.
        float mid = std::fmod(o.localEulerAngles.y + 720, 360.0f);
        // Compares around the circle: 359.9995 and 0 are 0.0005 apart, not almost 360.
        EXPECT_NEAR(std::min(std::fabs(mid - c.halfway), 360 - std::fabs(mid - c.halfway)), 0, 1e-3)
            << c.from << " -> " << c.to;
        Run(0.5);
        // The yaw must end as the number asked for, not an equal angle: 350 to 10 may pass 360 but
        // may not stay at 370.
        EXPECT_EQ(o.localEulerAngles.y, c.to);
    }
}

TEST_F(TweenTest, ATweenStartsFromWhereTheObjectIsWhenItFirstAdvances) {
    auto& o = w.scene().Create("o");
    TweenOptions linear;
    linear.ease = Ease::Linear;
    tweens().MoveX(o, 10, 1, linear);
    o.localPosition.x = 6;  // moved after the tween was made, before the frame
    Run(0.5);
    // Halfway from 6 to 10 is 8; a start taken when the tween was made would give 5.
    EXPECT_NEAR(o.position().x, 8, 1e-4);
}

TEST_F(TweenTest, ACompletionCanChainTheNextTweenFromTheEndPoint) {
    auto& o = w.scene().Create("o");
    std::vector<float> ends;
    // Declared before the first tween's options because their callback refers to it when it runs,
    // a game second later.
    TweenOptions second;
    second.ease = Ease::Linear;
    second.onComplete = [&] { ends.push_back(o.position().x); };
    TweenOptions first;
    first.ease = Ease::Linear;
    first.onComplete = [&] {
        ends.push_back(o.position().x);
        tweens().MoveX(o, 0, 1, second);
    };
    tweens().MoveX(o, 4, 1, first);
    Run(1);
    EXPECT_EQ(ends, (std::vector<float>{4}));
    Run(0.5);
    // Reads 2 only if the chained tween starts from 4 and uses none of the frame that created it.
    EXPECT_NEAR(o.position().x, 2, 1e-3);
    Run(0.5);
    EXPECT_EQ(ends, (std::vector<float>{4, 0}));
}

TEST_F(TweenTest, TweensOfARemovedObjectAreDroppedUnfinished) {
    auto& doomed = w.scene().Create("doomed");
    auto& other = w.scene().Create("other");
    int completed = 0;
    TweenOptions opt;
    opt.onComplete = [&] { ++completed; };
    tweens().Move(doomed, {5, 0, 0}, 1, opt);
    tweens().Move(other, {5, 0, 0}, 1, opt);
    // One frame lets both tweens begin, so the removal hits a tween already in progress.
    Run(0.25);
    w.scene().Remove(doomed);
    Run(2);
    // Both tweens share the counter, so 1 means that the surviving object's tween completed and
    // the removed one's did not.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(other.position().x, 5);
}

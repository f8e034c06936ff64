// Routines: waits on game time, real time and frames; handles; dying with their object.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Drives routines on a test world and checks when each one resumes. The two waits stamp the
// engine's real time into doneAt as they end, and Count adds one to steps each time it runs, so a
// test reads a routine's progress from these fields after running frames or seconds. The scene has
// to be loaded before a component can be found in it and given a routine.
struct Clocked : ComponentOf<Clocked> {
    double doneAt = -1;
    int steps = 0;
    Routine WaitGame(double s) {
        co_await WaitSeconds{s};
        doneAt = engine().time().realtime;
    }
    Routine WaitReal(double s) {
        co_await WaitRealtime{s};
        doneAt = engine().time().realtime;
    }
    Routine Count() {
        // The loop has no end of its own: the routine goes on until something outside stops it.
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
};

}  // namespace

TEST(Routine, GameTimeWaitStretchesWithTimeScaleButRealTimeDoesNot) {
    TestWorld w;
    w.engine().RegisterScene("S", [](Scene& s) { s.Create("a").AddComponent<Clocked>(); });
    w.engine().LoadScene("S");
    w.RunFrames(1);
    auto* c = w.scene().FindObjectOfType<Clocked>();
    // A second component, because both waits write doneAt and would overwrite each other on a
    // shared one.
    auto* r = &w.scene().Create("b").AddComponent<Clocked>();
    w.engine().SetTimeScale(0.5f);
    double start = w.engine().time().realtime;
    c->StartRoutine(c->WaitGame(1));
    r->StartRoutine(r->WaitReal(1));
    w.RunSeconds(3);
    // One game second at scale 0.5 takes 1 / 0.5 = 2 real seconds. The tolerance of 1/60 s allows
    // for a wait that ends on a frame's edge.
    EXPECT_NEAR(c->doneAt - start, 2.0, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(r->doneAt - start, 1.0, 1.0 / 60 + 1e-6);
}

TEST(Routine, RunsToItsFirstWaitAtOnceThenOncePerFrame) {
    TestWorld w;
    w.engine().RegisterScene("S", [](Scene& s) { s.Create("a").AddComponent<Clocked>(); });
    w.engine().LoadScene("S");
    auto* c = w.scene().FindObjectOfType<Clocked>();
    c->StartRoutine(c->Count());
    EXPECT_EQ(c->steps, 1);
    w.RunFrames(5);
    // One step at the start plus one in each of 5 frames.
    EXPECT_EQ(c->steps, 6);
}

TEST(Routine, StartingAgainThroughTheHandleStopsTheFirst) {
    TestWorld w;
    w.engine().RegisterScene("S", [](Scene& s) { s.Create("a").AddComponent<Clocked>(); });
    w.engine().LoadScene("S");
    auto* c = w.scene().FindObjectOfType<Clocked>();
    RoutineHandle slot;
    c->StartRoutine(slot, c->Count());
    w.RunFrames(3);
    int before = c->steps;  // 4
    auto* other = &w.scene().Create("b").AddComponent<Clocked>();
    c->StartRoutine(slot, other->Count());  // the same slot: the first counter stops
    w.RunFrames(3);
    EXPECT_EQ(c->steps, before);
    // Its own first step at the start plus 3 frames.
    EXPECT_EQ(other->steps, 4);
    EXPECT_TRUE(slot.Running());
    slot.Stop();
    w.RunFrames(2);
    EXPECT_EQ(other->steps, 4);
    EXPECT_FALSE(slot.Running());
}

TEST(Routine, RoutineOfARemovedObjectNeverResumes) {
    TestWorld w;
    w.engine().RegisterScene("S", [](Scene& s) { s.Create("a").AddComponent<Clocked>(); });
    w.engine().LoadScene("S");
    auto& obj = w.scene().Create("doomed");
    auto& c = obj.AddComponent<Clocked>();
    RoutineHandle h = c.StartRoutine(c.WaitGame(0.5));
    w.scene().Remove(obj);
    w.RunSeconds(1);
    EXPECT_FALSE(h.Running());
    // The engine's own count must drop too, not only the handle's answer.
    EXPECT_EQ(w.engine().routines().running(), 0);
}

TEST(Routine, DelayedCallsByNameRunOnceAndCanBeCancelled) {
    TestWorld w;
    w.engine().RegisterScene("S", [](Scene& s) { s.Create("a").AddComponent<Clocked>(); });
    w.engine().LoadScene("S");
    auto* c = w.scene().FindObjectOfType<Clocked>();
    int calls = 0;
    c->Invokable("Ring", [&] { ++calls; });
    c->Invoke("Ring", 0.5f);
    EXPECT_TRUE(c->IsInvoking("Ring"));
    w.RunSeconds(0.4);
    EXPECT_EQ(calls, 0);
    // 0.4 + 0.2 s passes the delay of 0.5 s.
    w.RunSeconds(0.2);
    EXPECT_EQ(calls, 1);
    c->Invoke("Ring", 0.5f);
    c->CancelInvoke("Ring");
    // Well past 0.5 s: a call that outlived the cancel would make calls 2.
    w.RunSeconds(1);
    EXPECT_EQ(calls, 1);
}

// Collider shapes, trigger exits of bodies leaving zones, pick rays and the top-down camera.
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Writes every exit it hears of as "<listener> left <other object>".
std::vector<std::string>* journal = nullptr;

// Sits on zones and bodies alike, so one exit can write two lines, one from each side. It writes
// through the journal pointer without checking it, so it may only run while a fixture has set that
// pointer.
struct ExitRecorder : ComponentOf<ExitRecorder> {
    void OnTriggerExit(Collider& other) override {
        journal->push_back(gameObject().name + " left " + other.gameObject().name);
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the first frame runs, because a recorder needs it at the first exit. It
        // points into this fixture, which is why TearDown clears it again.
        journal = &exits;
        w.engine().RegisterScene("S", [](Scene&) {});
        w.engine().LoadScene("S");
    }
    void TearDown() override { journal = nullptr; }

    // The last argument of Sphere makes the collider a trigger. The zone listens too, so a test
    // sees the zone's side of each exit as well as the body's.
    GameObject& Zone(const std::string& name, Vec3 at, float radius) {
        auto& o = w.scene().Create(name);
        o.localPosition = at;
        Collider::Sphere(o, radius, true);
        o.AddComponent<ExitRecorder>();
        return o;
    }
    // Comes without a collider: each test adds the shapes it needs, and until then the body cannot
    // enter a zone.
    GameObject& Body(const std::string& name, Vec3 at) {
        auto& o = w.scene().Create(name);
        o.localPosition = at;
        o.AddComponent<ExitRecorder>();
        return o;
    }
    // One frame with the body at `x` on the x axis.
    void At(GameObject& body, float x) {
        // Only x changes, so a body set up at another y or z stays on its own line. The frame then
        // runs one physics pass, which compares the new place with that of the pass before.
        body.localPosition.x = x;
        w.RunFrames(1);
    }

    // Declared before the world, so it is destroyed after it.
    std::vector<std::string> exits;
    TestWorld w;
};

using Lines = std::vector<std::string>;

std::string Numbered(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

}  // namespace

// ---- Shapes -------------------------------------------------------------------------------

struct OverlapCase {
    const char* what;
    Collider::Shape a;
    Vec3 aSize;  // radius in x for a sphere, half extents for a box
    float aYaw;
    Collider::Shape b;
    Vec3 bSize;
    // The first shape stands at the origin, so this is also the offset between the two.
    Vec3 bAt;
    float bYaw;
    bool overlap;
};

TEST_F(PhysicsTest, ShapesOverlapByTheirTrueFormNotTheirBoundingBoxes) {
    using S = Collider::Shape;
    const Vec3 one{1, 1, 1}, slab{2, 1, 0.5f}, ball{0.5f, 0, 0};
    // The turned cases sit where a bounding box would give the wrong answer. A unit box turned by
    // 45 degrees reaches 1.41 along x, so it meets its neighbour up to 2.41: 2.3 touches and 2.5
    // does not. In the diagonal case the centres are 2.69 apart, and the reaches along that line
    // are 1 and 1.41, which leaves a gap. A unit sphere at (1.8, 1.8) is 1.13 from the corner (1,
    // 1), and at (1.5, 1.5) only 0.71.
    const OverlapCase cases[] = {
        {"spheres close", S::Sphere, one, 0, S::Sphere, one, {1.9f, 0, 0}, 0, true},
        {"spheres apart", S::Sphere, one, 0, S::Sphere, one, {2.1f, 0, 0}, 0, false},
        {"spheres apart in height", S::Sphere, one, 0, S::Sphere, one, {1.5f, 1.5f, 0}, 0, false},
        {"box reaches a turned box", S::Box, one, 0, S::Box, one, {2.3f, 0, 0}, 45, true},
        {"turned box out of reach", S::Box, one, 0, S::Box, one, {2.5f, 0, 0}, 45, false},
        {"diagonal gap between boxes", S::Box, one, 45, S::Box, one, {1.9f, 0, 1.9f}, 0, false},
        {"box above box", S::Box, one, 0, S::Box, one, {0, 2.5f, 0}, 0, false},
        {"sphere off a box corner", S::Box, one, 0, S::Sphere, one, {1.8f, 0, 1.8f}, 0, false},
        {"sphere over a box corner", S::Box, one, 0, S::Sphere, one, {1.5f, 0, 1.5f}, 0, true},
        {"sphere at the long side", S::Box, slab, 90, S::Sphere, ball, {0, 0, 2.3f}, 0, true},
        {"sphere at the short side", S::Box, slab, 90, S::Sphere, ball, {2.3f, 0, 0}, 0, false},
    };
    for (const auto& c : cases) {
        // The objects of earlier cases stay in the scene. That does no harm, as Overlaps is asked
        // of one pair directly and no frame is run.
        auto make = [&](const char* name, S shape, Vec3 size, Vec3 at, float yaw) -> Collider& {
            auto& o = w.scene().Create(name);
            o.localPosition = at;
            o.localEulerAngles.y = yaw;
            return shape == S::Sphere ? Collider::Sphere(o, size.x) : Collider::Box(o, size);
        };
        Collider& a = make("a", c.a, c.aSize, {}, c.aYaw);
        Collider& b = make("b", c.b, c.bSize, c.bAt, c.bYaw);
        EXPECT_EQ(a.Overlaps(b), c.overlap) << c.what;
        // Asked both ways because the two shapes may differ, and a sphere against a box must agree
        // with the box against the sphere.
        EXPECT_EQ(b.Overlaps(a), c.overlap) << c.what << " (the other way)";
    }
}

TEST_F(PhysicsTest, CollidersTakeTheirObjectsPositionTurnAndScale) {
    auto& parent = w.scene().Create("parent");
    parent.localPosition = {10, 0, 0};
    parent.localEulerAngles.y = 90;
    parent.localScale = {2, 2, 2};
    auto& child = w.scene().Create("child", &parent);
    Collider& c = Collider::Sphere(child, 1);
    // The child has no position, turn or scale of its own, so what is seen here comes from its
    // parent: (0, 0, 1) turns to (1, 0, 0), doubles to 2 and lands at x = 10 + 2.
    c.center = {0, 0, 1};  // turned by 90 degrees: towards +x, doubled by the scale

    Vec3 centre = c.WorldCenter();
    EXPECT_NEAR(centre.x, 12, 1e-4);
    EXPECT_NEAR(centre.z, 0, 1e-4);
    auto& probe = w.scene().Create("probe");
    probe.localPosition = {14.9f, 0, 0};  // 2.9 from the centre: inside only at radius 2
    Collider& p = Collider::Sphere(probe, 1);
    EXPECT_TRUE(c.Overlaps(p));
    // Now 3.1 from the centre, just beyond the doubled radius of 2 plus the probe's 1.
    probe.localPosition.x = 15.1f;
    EXPECT_FALSE(c.Overlaps(p));
}

// ---- Trigger exits ------------------------------------------------------------------------

TEST_F(PhysicsTest, ATriggerExitFiresOncePerExitEvenWhenTheLeavingObjectHasSeveralColliders) {
    Zone("Station", {0, 0, 0}, 2);
    auto& train = Body("Train", {0, 0, 0});
    // Three spheres in a row along x, at -1, 0 and 1 from the train's middle; the offset goes into
    // x despite its name.
    for (float dz : {-1.0f, 0.0f, 1.0f}) Collider::Sphere(train, 0.5f).center = {dz, 0, 0};

    At(train, 0);
    // The spheres stand at 1, 2 and 3, and the zone reaches them up to 2 + 0.5. The front one is
    // already out, but the object has not left while another one is inside.
    At(train, 2.0f);  // the rear collider still reaches the zone
    EXPECT_TRUE(exits.empty());
    At(train, 5);
    // Both sides hear of the exit, the body first and then the zone. Later expectations rely on
    // this order too.
    EXPECT_EQ(exits, (Lines{"Train left Station", "Station left Train"}));
    At(train, 9);
    EXPECT_EQ(exits.size(), 2u) << "no second report while outside";
}

TEST_F(PhysicsTest, EveryPassThroughAZoneReportsAgainAndEachZoneSpeaksForItself) {
    Zone("A", {0, 0, 0}, 1);
    Zone("B", {10, 0, 0}, 1);
    auto& train = Body("Train", {-5, 0, 0});
    Collider::Box(train, {0.5f, 0.5f, 0.5f});
    // Zones reach 1 + 0.5, so of these stops only 0 and 10 are inside one. Between the laps the
    // train jumps from 15 back to -5 over both zones, and that must add no lines.
    for (int lap = 0; lap < 2; ++lap)
        for (float x : {-5.0f, 0.0f, 5.0f, 10.0f, 15.0f}) At(train, x);
    EXPECT_EQ(exits, (Lines{"Train left A", "A left Train", "Train left B", "B left Train",
                            "Train left A", "A left Train", "Train left B", "B left Train"}));
}

TEST_F(PhysicsTest, AZoneIsMetWhereItStandsNowAfterItOrItsParentsMoveTurnOrScale) {
    // A station under a line under a city, and a train standing still in it: whatever moves
    // the station between two passes, the next pass finds it where it now is.
    auto& city = w.scene().Create("City");
    auto& line = w.scene().Create("Line", &city);
    auto& away = w.scene().Create("Away");
    away.localPosition = {200, 0, 0};
    auto& station = w.scene().Create("Station", &line);
    Collider& zone = Collider::Sphere(station, 1, true);
    station.AddComponent<ExitRecorder>();
    // 0.8 from the station's centre: inside its 1 + 0.5, outside once the zone is 0.2 across.
    const Vec3 standing{5.8f, 0, 3};
    auto& train = Body("Train", standing);
    Collider::Sphere(train, 0.5f);
    // Parents are put back first and local values after, so whatever the change of parent left in
    // them is overwritten. The line's own parent needs no reset, since no case changes it. Add to
    // this whatever a new case alters, or it will leak into the cases after it.
    auto reset = [&] {
        city.SetParent(nullptr, false);
        station.SetParent(&line, false);
        for (GameObject* o : {&city, &line, &station}) {
            o->localPosition = {};
            o->localEulerAngles = {};
            o->localScale = Vec3::One();
        }
        // Must follow the loop, which sets the line's position to zero. It puts the station at (5,
        // 0, 3), which is 0.8 from the train.
        line.localPosition = {5, 0, 3};
        zone.center = {};
        zone.radius = 1;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Each change takes the station out of reach without moving the train. Turning the city by 90
    // degrees, for example, carries the station from (5, 3) to (3, -5) in x and z, and scaling the
    // station by 0.2 cuts the reach to 0.2 + 0.5 = 0.7, less than the 0.8 between them.
    const std::vector<Case> cases = {
        {"the city moves", [&] { city.localPosition.x = 10; }},
        {"the city turns the line away", [&] { city.localEulerAngles.y = 90; }},
        {"the city shrinks",
         [&] {
             city.localScale = {0.1f, 0.1f, 0.1f};
         }},
        {"the line moves", [&] { line.localPosition.z = -3; }},
        {"the station shrinks",
         [&] {
             station.localScale = {0.2f, 0.2f, 0.2f};
         }},
        {"the station's zone moves off its centre",
         [&] {
             zone.center = {0, 0, 4};
         }},
        {"the station's zone shrinks",
         [&] {
             zone.radius = 0.2f;
             // The value it already has: the train is written to but does not move, so the exit
             // must come from the smaller radius alone.
             train.localPosition.x = 5.8f;
         }},
        {"the station moves under another parent", [&] { station.SetParent(&away, false); }},
        {"the city moves under another parent", [&] { city.SetParent(&away, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        train.localPosition = standing;
        // The train must be noted as inside before the change, or there would be no exit to
        // report.
        w.RunFrames(2);
        exits.clear();
        c.change();
        w.RunFrames(1);
        EXPECT_EQ(exits, (Lines{"Train left Station", "Station left Train"}));
        exits.clear();
        // Putting the station back makes the train enter again, and entering writes nothing.
        reset();
        train.localPosition = standing;
        w.RunFrames(1);
        EXPECT_TRUE(exits.empty()) << "back inside";
    }
}

// Zones and bodies strewn over a strip, bodies stepping, jumping, hiding and showing, zones
// hiding and showing: every pass reports exactly the pairs that overlapped the pass before and
// do not now, zones in their order, then bodies, with each shape compared as the pass does.
TEST_F(PhysicsTest, ExitsAreThoseOfAPlainModelWhateverTheCrowdDoes) {
    // A fixed seed, and a generator whose sequence the C++ standard lays down, so a failing pass
    // can be run again exactly.
    std::mt19937 rng(20261224);
    auto uniform = [&rng](float lo, float hi) {
        // Takes the remainder by hand because the library's distributions may give different
        // numbers on different platforms. The result runs from lo to just below hi.
        return lo + (hi - lo) * static_cast<float>(rng() % 100000) / 100000.0f;
    };
    struct Thing {
        GameObject* o;
        float radius;
    };
    std::vector<Thing> zones, bodies;
    for (int i = 0; i < 12; ++i) {
        // Drawn once and used twice, so that the real zone and its entry in the model have the
        // same radius.
        const float r = uniform(2, 6);
        zones.push_back({&Zone(Numbered("z", i), {uniform(0, 100), 0, uniform(-3, 3)}, r), r});
    }
    for (int i = 0; i < 30; ++i) {
        auto& b = Body(Numbered("b", i), {uniform(0, 100), 0, uniform(-3, 3)});
        Collider::Sphere(b, 1);
        bodies.push_back({&b, 1});
    }
    // Local positions serve as world positions here because these objects have no parents, and
    // they are never turned or scaled. Shapes that just touch count as overlapping.
    auto overlaps = [](const Thing& z, const Thing& b) {
        const Vec3 d = z.o->localPosition - b.o->localPosition;
        const float r = z.radius + b.radius;
        return d.x * d.x + d.y * d.y + d.z * d.z <= r * r;
    };
    // What the model remembers from the pass before, by zone and then body. It starts all false,
    // so the first pass can report no exit.
    std::vector<std::vector<bool>> inside(zones.size(), std::vector<bool>(bodies.size(), false));
    for (int pass = 0; pass < 400; ++pass) {
        for (Thing& b : bodies) {
            // Of 100 rolls, 70 take a small step, 10 jump anywhere on the strip, 4 hide or show
            // the body and the remaining 16 leave it alone.
            const unsigned roll = rng() % 100;
            if (roll < 70)
                b.o->localPosition.x += uniform(-1.5f, 1.5f);
            else if (roll < 80)
                b.o->localPosition = {uniform(0, 100), 0, uniform(-3, 3)};
            else if (roll < 84)
                b.o->SetActive(!b.o->activeSelf());
        }
        if (rng() % 10 == 0) {
            GameObject& z = *zones[rng() % zones.size()].o;
            z.SetActive(!z.activeSelf());
        }
        Lines want;
        for (size_t zi = 0; zi < zones.size(); ++zi)
            for (size_t bi = 0; bi < bodies.size(); ++bi) {
                // Hiding either side ends the overlap, so it counts as an exit in the same pass.
                // Showing it again on the same spot only sets the pair back to inside.
                const bool now = zones[zi].o->activeSelf() && bodies[bi].o->activeSelf() &&
                                 overlaps(zones[zi], bodies[bi]);
                if (inside[zi][bi] && !now) {
                    want.push_back(bodies[bi].o->name + " left " + zones[zi].o->name);
                    want.push_back(zones[zi].o->name + " left " + bodies[bi].o->name);
                }
                inside[zi][bi] = now;
            }
        exits.clear();
        // Runs after the moves and after the model has been worked out, so both judge the same
        // positions.
        w.RunFrames(1);
        // Stops at the first difference, where the cause is still easy to see, rather than going
        // on for up to 400 passes.
        ASSERT_EQ(exits, want) << "pass " << pass;
    }
}

TEST_F(PhysicsTest, HidingABodyOrItsZoneCountsAsLeaving) {
    auto& station = Zone("Station", {0, 0, 0}, 2);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each takes the
        // same three arguments and uses only one.
        void (*hide)(GameObject& body, Collider& c, GameObject& zone);
    };
    const Case cases[] = {
        {"object hidden", [](GameObject& b, Collider&, GameObject&) { b.SetActive(false); }},
        {"parent hidden",
         [](GameObject& b, Collider&, GameObject&) { b.parent()->SetActive(false); }},
        {"collider disabled", [](GameObject&, Collider& c, GameObject&) { c.enabled = false; }},
        {"zone hidden", [](GameObject&, Collider&, GameObject& z) { z.SetActive(false); }},
    };
    for (const auto& c : cases) {
        exits.clear();
        auto& holder = w.scene().Create("holder");
        auto& train = Body("Train", {});
        // The holder stands at the origin, so the train stays in the middle of the station. The
        // "parent hidden" case needs it, since it hides the train through its parent.
        train.SetParent(&holder);
        Collider& col = Collider::Sphere(train, 0.5f);
        w.RunFrames(2);
        c.hide(train, col, station);
        w.RunFrames(1);
        EXPECT_EQ(exits, (Lines{"Train left Station", "Station left Train"})) << c.what;
        w.scene().Remove(holder);
        // Only the last case hides the station, but it is shown after each one so that a new case
        // can be added anywhere.
        station.SetActive(true);
        w.RunFrames(1);
    }
}

TEST_F(PhysicsTest, HiddenCollidersNeverEnterAndRemovedObjectsLeaveWithoutAWord) {
    auto& zone = Zone("Station", {0, 0, 0}, 2);
    auto& ghost = Body("Ghost", {-5, 0, 0});
    // Switched off before the first frame, so the ghost goes through the station below without
    // being counted as inside or reported as leaving.
    Collider::Sphere(ghost, 0.5f).enabled = false;
    auto& doomed = Body("Doomed", {0, 0, 0});
    Collider::Sphere(doomed, 0.5f);
    auto& sleeper = Body("Sleeper", {0, 0, 0});
    Collider::Sphere(sleeper, 0.5f);
    for (float x : {-5.0f, 0.0f, 5.0f}) At(ghost, x);
    // Doomed and Sleeper; the ghost's stop at x = 0 added nothing.
    EXPECT_EQ(w.engine().physics().insideCount(), 2);

    w.scene().Remove(doomed);
    w.RunFrames(2);
    // Neither kind of removal may write a line, whether the body goes or the zone does, yet both
    // must drop their pairs, so the count below falls to 0.
    w.scene().Remove(zone);  // the sleeper's zone goes away under it
    w.RunFrames(2);
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(w.engine().physics().insideCount(), 0);
}

TEST_F(PhysicsTest, AnObjectIsNeverInsideItsOwnZoneAndDisabledListenersHearNothing) {
    auto& station = Zone("Station", {0, 0, 0}, 2);
    // Overlaps the station's zone from the start, but both sit on the same object, and such a pair
    // must not count.
    Collider& platform = Collider::Sphere(station, 0.5f);  // a solid part of the station itself
    auto& train = Body("Train", {0, 0, 0});
    Collider::Sphere(train, 0.5f);
    // Silences the train's recorder only. The exit itself still happens, so the station's line is
    // expected below.
    train.GetComponent<ExitRecorder>()->enabled = false;
    At(train, 0);
    At(train, 6);
    platform.enabled = false;  // would report "Station left Station" if it had counted
    w.RunFrames(1);
    EXPECT_EQ(exits, (Lines{"Station left Train"}));
}

TEST_F(PhysicsTest, AHandlerThatRemovesTheOtherZoneStopsItsPendingReport) {
    // Both zones see the train leave in the same pass; the first report removes the second zone.
    struct Remover : ComponentOf<Remover> {
        GameObject* victim = nullptr;
        void OnTriggerExit(Collider&) override {
            if (victim) scene().Remove(*victim);
            // Cleared so that a later exit cannot remove the same zone twice.
            victim = nullptr;
        }
    };
    Zone("A", {0, 0, 0}, 1);
    Zone("B", {0, 0, 0}, 1);
    auto& train = Body("Train", {0, 0, 0});
    Collider::Sphere(train, 0.5f);
    // Added next to the recorder that Body already put there, so the exit from A both writes its
    // line and removes B. The lookup needs B to exist by now.
    train.AddComponent<Remover>().victim = w.scene().FindByName("B");
    At(train, 0);
    At(train, 5);
    // The report in progress is finished, so A still hears of it, but neither line for B is
    // written: its zone went away before its turn came.
    EXPECT_EQ(exits, (Lines{"Train left A", "A left Train"}));
}

TEST_F(PhysicsTest, BodiesRunningDownARowOfZonesEachReportEveryZoneInTurn) {
    // Many zones and bodies spread along x, so that the sweep keeps several of each in play.
    const int zones = 10, bodies = 5;
    for (int z = 0; z < zones; ++z) Zone(Numbered("Z", z), {z * 10.0f, 0, 0}, 1.5f);
    std::vector<GameObject*> trains;
    for (int b = 0; b < bodies; ++b) {
        // The trains start 7 apart and shifted sideways by up to 1.2, still within the zones'
        // reach, so they pass different zones at the same time.
        auto& t = Body(Numbered("T", b), {-5.0f - 7 * b, 0, b * 0.3f});
        Collider::Sphere(t, 0.5f);
        // Trails one unit behind the sphere, so the two shapes leave a zone in different frames
        // and must still give a single report.
        Collider::Box(t, {0.5f, 0.5f, 0.5f}).center = {-1, 0, 0};
        trains.push_back(&t);
    }
    // Long enough for the last train, which starts at -33 and ends at 107, well past the last zone
    // at 90. Steps of 1 are shorter than a zone is wide, so no zone is jumped over.
    for (int frame = 0; frame < 140; ++frame) {
        for (GameObject* t : trains) t->localPosition.x += 1;
        w.RunFrames(1);
    }
    for (int b = 0; b < bodies; ++b) {
        Lines heard, expected;
        // Picks the lines in which this train is the listener; those written by the zones start
        // with Z and are counted only in the total.
        for (const auto& line : exits)
            if (line.rfind(Numbered("T", b) + " ", 0) == 0) heard.push_back(line);
        for (int z = 0; z < zones; ++z)
            expected.push_back(Numbered("T", b) + " left " + Numbered("Z", z));
        EXPECT_EQ(heard, expected);
    }
    // Ten zones, five trains and two lines for each exit make 100, so a doubled or stray report
    // would show here.
    EXPECT_EQ(exits.size(), 2u * zones * bodies);
}

// ---- Pick rays and the camera -------------------------------------------------------------

// A body that jumps further than a zone is deep names the poses it passed on the way.
TEST_F(PhysicsTest, ZonesGoneThroughBetweenTwoFramesReportOnceAsIfTheBodyHadStoppedThere) {
    struct Case {
        const char* what;
        float from, to;
        std::vector<float> via;  // x of the poses passed, in order
        Lines exits;
    };
    // With radii 2 and 0.5, a pose is inside A up to 2.5 from x = 0 and inside B from 17.5 to
    // 22.5. Poses at 5, 6 and 7 therefore touch neither zone, and a train that ends at 20 has left
    // A but still stands in B.
    const Case cases[] = {
        {"jump with no poses passed", -10, 30, {}, {}},
        {"through both zones",
         -10,
         30,
         {-5, 0, 5, 10, 15, 20, 25},
         {"Train left A", "A left Train", "Train left B", "B left Train"}},
        {"poses between the zones only", -10, 30, {5, 6, 7}, {}},
        {"into a zone and standing in it",
         -10,
         20,
         {0, 5, 10, 15},
         {"Train left A", "A left Train"}},
        {"out of a zone it stood in, through the next",
         0,
         30,
         {10, 20},
         {"Train left A", "A left Train", "Train left B", "B left Train"}},
        {"a pose in the zone it stays in", 0, 1, {0.5f}, {}},
    };
    Zone("A", {0, 0, 0}, 2);
    Zone("B", {20, 0, 0}, 2);
    auto& train = Body("Train", {});
    Collider::Sphere(train, 0.5f);
    for (const Case& c : cases) {
        At(train, c.from);
        // Drops what the moves between the cases wrote: the train that ended in B, for one,
        // reports leaving it on its way to -50.
        exits.clear();
        train.localPosition.x = c.to;
        // Told before the frame runs, because the next pass is the one that uses the poses. The
        // last argument is the body's heading in degrees.
        for (float x : c.via) w.engine().physics().Passed(train, {x, 0, 0}, 0);
        w.RunFrames(1);
        EXPECT_EQ(exits, c.exits) << c.what;
        At(train, -50);  // out of everything before the next case
    }
}

// A frame of several movement steps: a body may tell its poses in two goes, another body's in
// between. Each still hears of every zone on its way, in the order of the zones.
TEST_F(PhysicsTest, PosesToldInTwoGoesWithAnothersBetweenAreAllPassed) {
    Zone("A", {0, 0, 0}, 2);
    Zone("B", {20, 0, 0}, 2);
    Zone("C", {0, 0, 40}, 2);
    auto& first = Body("First", {});
    Collider::Sphere(first, 0.5f);
    auto& second = Body("Second", {});
    Collider::Sphere(second, 0.5f);
    At(first, -10);
    second.localPosition = {-10, 0, 40};
    w.RunFrames(1);
    exits.clear();
    // Both bodies end outside the zones, and both began outside them, so the exits below can only
    // come from the poses told in between.
    first.localPosition.x = 30;
    second.localPosition.x = 10;
    Physics& ph = w.engine().physics();
    ph.Passed(first, {0, 0, 0}, 0);     // through A in the first go
    ph.Passed(second, {0, 0, 40}, 0);   // through C
    ph.Passed(first, {20, 0, 0}, 0);    // through B in the second
    ph.Passed(second, {5, 0, 40}, 0);   // out of reach of any zone
    w.RunFrames(1);
    // Sorted by zone, not by the order in which the poses were told: Second went through C before
    // First went through B, yet B comes first.
    EXPECT_EQ(exits, (Lines{"First left A", "A left First", "First left B", "B left First",
                            "Second left C", "C left Second"}));
}

TEST_F(PhysicsTest, PosesPassedTurnTheBodyAndAreForgottenAfterOnePass) {
    Zone("A", {0, 0, 3}, 1);
    auto& train = Body("Train", {});
    // A long thin box along its own z: turned by 90 degrees it lies along x instead.
    Collider::Box(train, {0.2f, 0.2f, 4});
    At(train, -10);
    train.localPosition.x = 10;
    // A begins at z = 2. Turned by 90 degrees, the box reaches only 0.2 in z; unturned, as in the
    // second try, it reaches 4.
    w.engine().physics().Passed(train, {0, 0, 0}, 90);  // lying along x: misses A at z 3
    w.RunFrames(1);
    EXPECT_TRUE(exits.empty());
    // Goes back without naming any poses, so this return past the zone reports nothing.
    At(train, -10);
    train.localPosition.x = 10;
    w.engine().physics().Passed(train, {0, 0, 0}, 0);  // along z: reaches A
    w.RunFrames(1);
    EXPECT_EQ(exits, (Lines{"Train left A", "A left Train"}));
    exits.clear();
    // The train stays where it is. Had the old pose been kept, it would report leaving A a second
    // time.
    At(train, 10);  // the poses were this pass's alone
    EXPECT_TRUE(exits.empty());
}

TEST_F(PhysicsTest, APickAgainstLayer9IgnoresANearerColliderOnLayer10) {
    auto& roof = w.scene().Create("Roof");
    roof.layer = 10;
    roof.localPosition = {0, 20, 0};
    Collider::Box(roof, {5, 1, 5});
    auto& target = w.scene().Create("Target");
    target.layer = 9;
    Collider::Sphere(target, 1);
    Ray down{{0, 50, 0}, {0, -1, 0}};
    Physics& ph = w.engine().physics();

    // The mask has one bit for each layer. The roof's top at y = 21 is only 29 from the ray's
    // start, but its bit is not set, so the ray goes on to the sphere's top at y = 1, which is 49
    // away.
    auto hit = ph.Raycast(w.scene(), down, 1000, 1 << 9);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &target);
    EXPECT_NEAR(hit->distance, 49, 1e-4);
    EXPECT_NEAR(hit->point.y, 1, 1e-4);
    auto both = ph.Raycast(w.scene(), down, 1000, (1 << 9) | (1 << 10));
    ASSERT_TRUE(both);
    EXPECT_EQ(&both->collider->gameObject(), &roof);
    EXPECT_NEAR(both->distance, 29, 1e-4);
    EXPECT_FALSE(ph.Raycast(w.scene(), down, 1000, 1 << 3));
}

TEST_F(PhysicsTest, PicksStopAtTheirLengthAndPassHiddenColliders) {
    auto& high = w.scene().Create("High");
    high.localPosition = {0, 10, 0};
    Collider& highCollider = Collider::Sphere(high, 1);
    auto& low = w.scene().Create("Low");
    Collider::Sphere(low, 1);
    Ray down{{0, 50, 0}, {0, -2, 0}};  // the length of the direction does not matter
    Physics& ph = w.engine().physics();
    // Names the object that was hit, or "-" for none, with all layers allowed. The top of High is
    // at y = 11, so 39 from the start just reaches it and 38 does not; the top of Low is 49 away.
    auto pick = [&](float maxDistance) -> std::string {
        auto h = ph.Raycast(w.scene(), down, maxDistance, ~0);
        return h ? h->collider->gameObject().name : "-";
    };

    EXPECT_EQ(pick(38), "-");
    EXPECT_EQ(pick(39), "High");
    high.SetActive(false);
    EXPECT_EQ(pick(48.5f), "-");
    EXPECT_EQ(pick(1000), "Low");
    high.SetActive(true);
    // The object is active again and only its collider is off, which must be enough to let the ray
    // through.
    highCollider.enabled = false;
    EXPECT_EQ(pick(1000), "Low");
}

struct RayCase {
    const char* what;
    Collider::Shape shape;
    float yaw;
    Vec3 origin, dir;
    float distance;  // < 0: a miss
};

TEST_F(PhysicsTest, RaysMeetSpheresAndTurnedBoxesAtTheirSurface) {
    using S = Collider::Shape;
    // The distance runs to the surface, not to the centre. At x = 1.9 the sphere of radius 2 is
    // only sqrt(4 - 3.61) = 0.62 high, so the ray travels 9.38. The turned box reaches 2 sqrt(2) =
    // 2.83 along x, so a ray at 2.5 meets its top at y = 1 after 9, and one at 2.9 goes past.
    const RayCase cases[] = {
        {"sphere from above", S::Sphere, 0, {0, 10, 0}, {0, -1, 0}, 8},
        {"sphere grazed", S::Sphere, 0, {1.9f, 10, 0}, {0, -1, 0}, 10 - std::sqrt(4 - 3.61f)},
        {"sphere missed", S::Sphere, 0, {2.1f, 10, 0}, {0, -1, 0}, -1},
        {"sphere behind", S::Sphere, 0, {0, 10, 0}, {0, 1, 0}, -1},
        {"inside the sphere", S::Sphere, 0, {0, 0.5f, 0}, {0, -1, 0}, 0},
        {"box from the side", S::Box, 0, {-10, 0, 0}, {1, 0, 0}, 8},
        {"box corner region", S::Box, 0, {2.5f, 10, 0}, {0, -1, 0}, -1},
        {"turned box corner", S::Box, 45, {2.5f, 10, 0}, {0, -1, 0}, 9},
        {"turned box missed", S::Box, 45, {2.9f, 10, 0}, {0, -1, 0}, -1},
        {"turned box side on", S::Box, 45, {-10, 0, 0}, {1, 0, 0}, 10 - 2 * std::sqrt(2.0f)},
    };
    for (const auto& c : cases) {
        auto& o = w.scene().Create(c.what);
        o.localEulerAngles.y = c.yaw;
        // Sphere of radius 2; box 2 x 2 across, 1 high (half 2, 1, 2), both at the origin.
        Collider& col = c.shape == S::Sphere ? Collider::Sphere(o, 2) : Collider::Box(o, {2, 1, 2});
        auto d = col.Raycast(c.origin, c.dir);
        // The table marks a miss with a negative distance. Zero is a real hit: it is the answer
        // for a ray that starts inside the shape.
        if (c.distance < 0) {
            EXPECT_FALSE(d) << c.what;
        } else {
            ASSERT_TRUE(d) << c.what;
            EXPECT_NEAR(*d, c.distance, 1e-3) << c.what;
        }
        o.SetActive(false);
    }
}

TEST_F(PhysicsTest, TheCameraMapsTheCanvasOntoTheGroundAroundItsPoint) {
    auto& eye = w.scene().Create("Camera");
    eye.localPosition = {100, 80, 200};
    Camera& cam = eye.AddComponent<Camera>();
    cam.unitsPerPixel = 0.1f;

    struct Case {
        Vec2 canvas;
        Vec3 ground;
    };
    // Each pixel is 0.1 units, counted from the canvas centre (540, 960). Canvas y grows downwards
    // while z grows up the screen, so (0, 0) lies 54 units west and 96 north: x = 46 and z = 296.
    const Case cases[] = {
        {{540, 960}, {100, 0, 200}},    // centre
        {{0, 0}, {46, 0, 296}},         // top left: west and up the screen
        {{1080, 1920}, {154, 0, 104}},  // bottom right
        {{540, 860}, {100, 0, 210}},    // 100 pixels up is 10 units north
    };
    for (const auto& c : cases) {
        Vec3 g = cam.CanvasToGround(c.canvas);
        EXPECT_NEAR(g.x, c.ground.x, 1e-3);
        EXPECT_NEAR(g.z, c.ground.z, 1e-3);
        Vec2 back = cam.WorldToCanvas(c.ground);
        // Ten times looser than the ground check, because 0.001 units are 0.01 pixels at this
        // scale.
        EXPECT_NEAR(back.x, c.canvas.x, 1e-2);
        EXPECT_NEAR(back.y, c.canvas.y, 1e-2);
    }

    // A tap where an object is drawn picks that object.
    auto& house = w.scene().Create("House");
    house.localPosition = {120, 0, 170};
    Collider::Box(house, {3, 5, 3});
    // The house is drawn at (740, 1260), 200 pixels right of the centre and 300 below it. The ray
    // starts at the camera's height of 80 and meets the roof at y = 5, hence 75.
    Ray r = cam.ScreenPointToRay(cam.WorldToCanvas(house.position()));
    EXPECT_NEAR(r.origin.y, 80, 1e-4);
    auto hit = w.engine().physics().Raycast(w.scene(), r, 1000, ~0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &house);
    EXPECT_NEAR(hit->distance, 75, 1e-3);
}

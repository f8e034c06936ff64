// Where along a path a train may touch a zone: near every zone (with room to spare), nowhere
// else, and measured again when a zone wakes or goes.
#include <gtest/gtest.h>

#include "lines/StationReach.h"
#include "platform/Engine.h"
#include "platform/Path.h"
#include "platform/Physics.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(StationReach, APathIsNearItsZonesOnlyAndFollowsZonesThatComeAndGo) {
    TestWorld w;
    w.engine().RegisterScene("S", [](Scene&) {});
    w.engine().LoadScene("S");
    Scene& scene = w.scene();
    Path& path = scene.Create("Line").AddComponent<Path>();
    path.SetPoints({{0, 0, 0}, {100, 0, 0}}, false);
    Collider::Sphere(scene.Create("Station"), 2.5f, true).gameObject().localPosition = {50, 0, 0};
    GameObject& train = scene.Create("Train");
    Collider::Sphere(train, 1.5f).center = {0, 0, 1.5f};
    Collider::Sphere(train, 1.5f).center = {0, 0, -1.5f};
    w.RunFrames(1);

    StationReach reach;
    const float body = StationReach::BodyReach(train);
    struct Case {
        float distance;
        bool near;
    };
    // Touching needs the centres 5.5 apart; a few more still count as near.
    const Case cases[] = {{50, true}, {45, true}, {56, true}, {10, false}, {30, false},
                          {90, false}, {-1, true}, {100, true}};
    for (const Case& c : cases)
        EXPECT_EQ(reach.MayMeet(w.engine(), path, body, c.distance), c.near) << c.distance;

    GameObject& stop = scene.Create("Stop");
    stop.localPosition = {10, 0, 3};
    Collider::Sphere(stop, 2.5f, true);
    w.RunFrames(1);
    EXPECT_TRUE(reach.MayMeet(w.engine(), path, body, 10)) << "a zone that woke";
    scene.Remove(stop);
    w.RunFrames(1);
    EXPECT_FALSE(reach.MayMeet(w.engine(), path, body, 10)) << "a zone that went";
}

}  // namespace

// The map's decorations: batches of birds and ships, birds that fly in from the sides and are gone
// after twenty seconds, ships that keep to routes of their own and leave at the route's end,
// landmarks that pop up as the cities revealed them, and the trees of a bought city one by one
// with a light tap each when vibration is on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/Path.h"
#include "worldmap/BirdController.h"
#include "worldmap/MapScene.h"
#include "worldmap/ShipController.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/WorldMapSpawner.h"

namespace {

using map_test::MapScene;

// Watches the map's spawner and the birds and ships it makes, by calling the spawner directly or
// by letting frames run, and then follows landmarks and trees as they pop up. The helpers search
// the current scene on every call, so the map must be open first. Objects that may vanish during a
// test are followed by serial number rather than by reference. Timings assume about sixty frames a
// second, so 0.15 s is nine frames.
class DecorationsTest : public MapScene {
  protected:
    WorldMapSpawner& Spawner() { return *w.scene().FindObjectOfType<WorldMapSpawner>(); }
    std::vector<BirdController*> Birds() { return w.scene().FindObjectsOfType<BirdController>(); }
    std::vector<ShipController*> Ships() { return w.scene().FindObjectsOfType<ShipController>(); }
    // Counts direct children by their own flag; each true adds 1.
    int ShownChildren(const engine::GameObject& group) {
        int n = 0;
        for (const auto& c : group.children()) n += c->activeSelf();
        return n;
    }
};

TEST_F(DecorationsTest, ABatchHoldsOneTwoOrThreeInTheirOdds) {
    OpenMap();
    std::map<int, int> sizes;
    // With 18'000 draws the standard deviation of a share near 4/9 is about 0.0037, so the
    // tolerance of 0.015 is some four deviations wide.
    constexpr int kBatches = 18'000;
    // The callback is empty, so only the returned size matters and no birds or ships pile up.
    for (int i = 0; i < kBatches; ++i) ++sizes[Spawner().SpawnBatch([] {})];
    // Checked before the lookups below, since indexing a map adds missing keys and would hide an
    // absent size.
    EXPECT_EQ(sizes.size(), 3u);
    EXPECT_NEAR(sizes[1] / double(kBatches), 1.0 / 3, 0.015);
    EXPECT_NEAR(sizes[2] / double(kBatches), 4.0 / 9, 0.015);
    EXPECT_NEAR(sizes[3] / double(kBatches), 2.0 / 9, 0.015);
}

TEST_F(DecorationsTest, BirdsFlyInOverTheMapFromEitherSide) {
    OpenMap();
    const float camera = Spawner().cam->position().z;
    const float height = Spawner().Bird->localPosition.y;
    std::set<float> sides;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& bird = *Spawner().SpawnBird();
        const engine::Vec3 p = bird.position();
        sides.insert(p.x);
        EXPECT_EQ(p.y, height);
        EXPECT_GE(p.z, camera - 90);
        EXPECT_LE(p.z, camera + 290);
        const float yaw = bird.yaw();
        // A bird on the right heads left and one on the left heads right, each within 45 degrees
        // of straight across: -90 or 90 is the middle of the range.
        if (p.x > 0) {
            EXPECT_GE(yaw, -135);
            EXPECT_LE(yaw, -45);
        } else {
            EXPECT_GE(yaw, 45);
            EXPECT_LE(yaw, 135);
        }
    }
    // Exact values: both sides must turn up in 200 birds, and no third starting x.
    EXPECT_EQ(sides, (std::set<float>{-100, 100}));
}

TEST_F(DecorationsTest, ABirdLivesTwentySecondsAtItsOwnSpeedAndSize) {
    OpenMap();
    engine::GameObject& bird = *Spawner().SpawnBird();
    w.RunFrames(1);
    const BirdController& b = *bird.GetComponent<BirdController>();
    EXPECT_GE(b.Speed, 10);
    EXPECT_LE(b.Speed, 25);
    EXPECT_GE(bird.localScale.x, 0.9f);
    EXPECT_LE(bird.localScale.x, 1.5f);
    EXPECT_EQ(bird.localScale.x, bird.localScale.z);
    // Flying straight ahead until its first turn, at least two seconds in.
    const engine::Vec3 from = bird.position();
    w.RunSeconds(1);
    EXPECT_NEAR(engine::Vec3::Distance(from, bird.position()), b.Speed * 1, 0.05);
    // The serial is copied while the bird exists, because the references to it must not be used
    // once its time is up.
    const long id = bird.serial();
    auto alive = [&] {
        for (auto* c : Birds())
            if (c->gameObject().serial() == id) return true;
        return false;
    };
    // One frame, 1 s and 18.8 s make an age of about 19.8 s; the 0.3 s after that carries it past
    // twenty.
    w.RunSeconds(18.8);
    EXPECT_TRUE(alive());
    w.RunSeconds(0.3);
    EXPECT_FALSE(alive());
}

TEST_F(DecorationsTest, NoTwoShipsOfABatchShareARoute) {
    OpenMap();
    WorldMapSpawner& s = Spawner();
    ASSERT_GE(s.Paths.size(), 3u);
    // Three routes only: a batch of three ships takes each of them once.
    s.Paths.resize(3);
    // Three independent picks among three routes would all differ in 2 of 9 batches, so fifty good
    // batches in a row are not luck.
    for (int batch = 0; batch < 50; ++batch) {
        std::set<engine::Path*> routes;
        for (int k = 0; k < 3; ++k)
            routes.insert(s.SpawnShip()->GetComponent<ShipController>()->route);
        EXPECT_EQ(routes.size(), 3u);
        EXPECT_EQ(s.SpawnShip(), nullptr) << "a fourth ship of the batch has no route left";
        // Frees the routes for the next batch; otherwise its first SpawnShip would return null and
        // the loop would dereference it.
        s.usedPaths.clear();
    }
}

TEST_F(DecorationsTest, AShipSailsItsRouteBowFirstAndLeavesAtItsEnd) {
    OpenMap();
    engine::GameObject& ship = *Spawner().SpawnShip();
    ShipController& sailing = *ship.GetComponent<ShipController>();
    const engine::Path& route = *sailing.route;
    EXPECT_LT(engine::Vec3::Distance(ship.position(), route.GetPointAtDistance(0)), 1e-3f);
    w.RunSeconds(2);
    // Two seconds at 15 units a second.
    EXPECT_NEAR(sailing.distanceTravelled, 30, 0.1);
    EXPECT_LT(engine::Vec3::Distance(ship.position(), route.GetPointAtDistance(30)), 1e-3f);
    // The model faces against its route's yaw, so half a turn is taken off. Wrapping makes equal
    // headings compare equal: -160 - 20 - 180 is -360, which counts as 0.
    EXPECT_NEAR(engine::WrapDegrees(ship.yaw() - route.GetYawAtDistance(30) - 180), 0, 1e-3);
    const long id = ship.serial();
    auto alive = [&] {
        for (auto* c : Ships())
            if (c->gameObject().serial() == id) return true;
        return false;
    };
    // The time for what is left of the route after the first 30 units. The two checks below fall
    // 0.1 s before and 0.1 s after the end.
    const double left = (route.length() - 30) / ShipController::kSpeed;
    w.RunSeconds(left - 0.1);
    EXPECT_TRUE(alive());
    w.RunSeconds(0.2);
    EXPECT_FALSE(alive());
}

TEST_F(DecorationsTest, BirdsAndShipsKeepComingWhileTheMapIsUp) {
    OpenMap();
    // Sets of serials count each bird or ship once, though it is seen in many of the one-second
    // samples.
    std::set<long> birds, ships;
    for (int s = 0; s < 60; ++s) {
        w.RunSeconds(1);
        for (auto* b : Birds()) birds.insert(b->gameObject().serial());
        for (auto* sh : Ships()) ships.insert(sh->gameObject().serial());
    }
    // A batch every 2 to 6 s, and every 4 to 7 s: about 25 birds and 16 ships in a minute.
    EXPECT_GT(birds.size(), 12u);
    // Both limits are about half the expected number, which leaves room for a minute of long waits
    // and small batches.
    EXPECT_GT(ships.size(), 8u);
}

TEST_F(DecorationsTest, LandmarksPopUpAsEachCityRevealedThem) {
    SetLevel(240);
    const int revealed[12] = {0, 1, 2, 2, 3, 0, 2, 0, 1, 0, 3, 2};
    for (int c = 0; c < 12; ++c)
        w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::WorldMapBuildings, c), revealed[c]);
    // The city scene reads the counts; the map shows them as it left them.
    OpenCityThenMap();
    const WorldMapView& v = Map().view;
    // Nothing shows on arrival, so the landmarks found after 0.4 s appeared while the map was up.
    for (int c = 0; c < 12; ++c) EXPECT_EQ(ShownChildren(*v.Buildings[c]), 0) << c;
    engine::GameObject& first = *v.Buildings[4]->GetChild(0);
    const float normal = 1;
    w.RunSeconds(0.4);
    for (int c = 0; c < 12; ++c) {
        ASSERT_GE(v.Buildings[c]->childCount(), revealed[c]) << "room for every landmark";
        // The count and the loop below together mean that exactly the first revealed[c] children
        // show, in child order.
        EXPECT_EQ(ShownChildren(*v.Buildings[c]), revealed[c]) << c;
        for (int i = 0; i < revealed[c]; ++i)
            EXPECT_TRUE(v.Buildings[c]->GetChild(i)->activeSelf());
    }
    // The pop: up to 1.3 times its size, then back.
    float largest = 0;
    // Forty frames must cover both the peak and the return to normal size. The peak may fall
    // between two frames, hence the looser 0.02 on it.
    for (int f = 0; f < 40; ++f) {
        w.RunFrames(1);
        largest = std::max(largest, first.localScale.x);
    }
    EXPECT_NEAR(largest, 1.3f * normal, 0.02);
    EXPECT_NEAR(first.localScale.x, normal, 1e-4);
}

TEST_F(DecorationsTest, ABoughtCitysTreesPopOneByOneWithATapEachWhenVibrationIsOn) {
    const struct {
        int vibro;
        int taps;
    } cases[] = {{1, 8}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vibro);
        w.prefs().DeleteAll();
        SetLevel(20);
        // 1 with rank 2 is 1M, enough for the city's 830K.
        SetCash(1, 2);
        w.prefs().SetInt(PrefKeys::Vibro, c.vibro);
        OpenMap();
        engine::GameObject& trees = *Map().view.TreesParents[1];
        ASSERT_EQ(trees.childCount(), 8);
        // The engine and its tap counter serve both cases, so only the difference counts.
        const int tapsBefore = w.engine().services().haptics.taps();
        Press("CityButton1/BuyCityBut");
        // One shows straight away, then one every 0.15 s.
        int shownAt[8] = {};
        // A tree's entry stays 0 until it shows, so the frame is stored plus one; otherwise a tree
        // seen at frame 0 would look unseen and be stamped again.
        for (int f = 0; f < 120; ++f) {
            for (int i = 0; i < 8; ++i)
                if (!shownAt[i] && trees.GetChild(i)->activeSelf()) shownAt[i] = f + 1;
            w.RunFrames(1);
        }
        for (int i = 1; i < 8; ++i) EXPECT_NEAR(shownAt[i] - shownAt[i - 1], 9, 1) << i;
        // Seven gaps of nine frames. The last tree shows near frame 64 of 120, which leaves time
        // for its pop to end before the sizes are checked.
        EXPECT_NEAR(shownAt[7] - shownAt[0], 63, 2) << "about 1.05 s from the first to the last";
        EXPECT_EQ(w.engine().services().haptics.taps() - tapsBefore, c.taps);
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(trees.GetChild(i)->localScale.x, 1, 1e-4);
    }
}

}  // namespace

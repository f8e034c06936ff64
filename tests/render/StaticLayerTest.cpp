// The cached ground, roads and buildings brought up to date in part: after a line opens or
// closes, or a building shows, hides or moves, the bitmap matches a fresh full draw of the same
// scene, pixel for pixel but for the rounding of blends, while only the tiles of the change
// were drawn again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "economy/GameData.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "platform/Camera.h"
#include "platform/Path.h"
#include "render/StaticLayer.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/GameScenes.h"
#include "scenes/Looks.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;

// A road put down from its own bitmap is blended once where its strokes blend four times:
// the 8-bit rounding of those blends tells a few pixels apart, by a few levels.
constexpr int kRounding = 3;
constexpr int kMostRounding = 8;
constexpr long kRoundedPixels = 20;

struct Difference {
    int most = 0;      // the largest difference of a channel
    long pixels = 0;   // pixels with any channel more than kRounding apart
    long changed = 0;  // pixels more than a quarter of the range apart
};

Difference Compare(const Canvas& a, const Canvas& b) {
    const auto& ca = dynamic_cast<const CairoCanvas&>(a);
    const auto& cb = dynamic_cast<const CairoCanvas&>(b);
    Difference d;
    if (ca.width() != cb.width() || ca.height() != cb.height()) {
        d.most = 255;
        return d;
    }
    for (int y = 0; y < ca.height(); ++y) {
        const uint8_t* ra = ca.data() + static_cast<size_t>(y) * ca.stride();
        const uint8_t* rb = cb.data() + static_cast<size_t>(y) * cb.stride();
        for (int x = 0; x < ca.width() * 4; x += 4) {
            int most = 0;
            for (int k = 0; k < 4; ++k) most = std::max(most, std::abs(ra[x + k] - rb[x + k]));
            d.most = std::max(d.most, most);
            d.pixels += most > kRounding;
            d.changed += most > 64;
        }
    }
    return d;
}

std::unique_ptr<Canvas> CopyOf(const Canvas& c) {
    auto copy = c.createLayer(c.width(), c.height());
    copy->drawLayer(c, 0, 0);
    return copy;
}

class StaticLayerTest : public ::testing::Test {
  public:
    StaticLayerTest() {
        ResetGameWideState();
        RegisterGameScenes(world.engine(), {testing_support::ContentDir()});
        world.engine().LoadScene("Game");
        world.RunSeconds(1);
        city = world.scene().FindObjectOfType<LevelController>();
        camera = world.scene().FindObjectOfType<engine::Camera>();
    }
    ~StaticLayerTest() override { ResetGameWideState(); }

    // As the tracks purchase does it.
    void OpenLines(int count) {
        GameData::TracksAmountInCity[city->CityID] = count;
        city->SetTracks();
    }
    GameObject& Building(size_t i) { return *city->Buildings.at(i); }
    void Update(StaticLayer& layer, float scale) {
        layer.Update(like, world.scene(), *camera, scale);
    }
    // Quiet frames until every road has its own bitmap, as after the first frames of a game.
    void Settle(StaticLayer& layer, float scale) {
        for (int i = 0; i < 10; ++i) Update(layer, scale);
    }

    testing_support::TestWorld world;
    LevelController* city = nullptr;
    engine::Camera* camera = nullptr;
    CairoCanvas like{1, 1};
};

struct Change {
    const char* name;
    int linesBefore;
    std::function<void(StaticLayerTest&)> apply;
    double mostTiles;  // the share of tiles a partial redraw may take, at most
};

TEST_F(StaticLayerTest, APartialRedrawMatchesAFreshFullDraw) {
    ASSERT_NE(city, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_GE(city->Buildings.size(), 3u);
    const Change changes[] = {
        {"the second line opens", 1, [](StaticLayerTest& t) { t.OpenLines(2); }, 0.25},
        {"the fifth line opens", 4, [](StaticLayerTest& t) { t.OpenLines(5); }, 0.25},
        {"two lines open at once", 1, [](StaticLayerTest& t) { t.OpenLines(3); }, 0.45},
        {"a line closes", 3, [](StaticLayerTest& t) { t.OpenLines(2); }, 0.25},
        {"a building hides", 5, [](StaticLayerTest& t) { t.Building(0).SetActive(false); }, 0.05},
        {"a building shows", 5, [](StaticLayerTest& t) { t.Building(2).SetActive(true); }, 0.05},
        {"a building grows", 5,
         [](StaticLayerTest& t) { t.Building(1).localScale = engine::Vec3::One() * 1.6f; }, 0.08},
        {"a building moves across a road", 5,
         [](StaticLayerTest& t) {
             const auto* road = t.city->trainSpawners[0]->gameObject().Find("Path");
             t.Building(1).SetPosition(
                 road->GetComponent<engine::RoadStrip>()->centerLine().front());
         },
         0.12},
    };
    for (float scale : {1.0f, 0.5f})
        for (bool ready : {true, false})
            for (const Change& change : changes) {
                SCOPED_TRACE(std::string(change.name) + " at " + std::to_string(scale) +
                             (ready ? ", roads ready" : ", roads not drawn ahead"));
                OpenLines(change.linesBefore);
                // Two buildings standing and one still to come, whatever the city has built.
                GameObject& b0 = Building(0);
                GameObject& b1 = Building(1);
                GameObject& b2 = Building(2);
                const bool shown[] = {b0.activeSelf(), b1.activeSelf(), b2.activeSelf()};
                const engine::Vec3 at1 = b1.position(), scale1 = b1.localScale;
                b0.SetActive(true);
                b1.SetActive(true);
                b2.SetActive(false);

                StaticLayer live;
                Update(live, scale);
                if (ready) Settle(live, scale);
                ASSERT_EQ(live.roadsReady(), ready ? GameData::kTracksPerCity : 0);
                auto before = CopyOf(*live.bitmap());
                change.apply(*this);
                Update(live, scale);
                EXPECT_EQ(live.fullBuilds(), 1);
                EXPECT_EQ(live.partialBuilds(), 1);
                EXPECT_GT(live.lastRedrawnTiles(), 0);
                EXPECT_LE(live.lastRedrawnTiles(), change.mostTiles * live.tileCount());

                StaticLayer fresh;
                Update(fresh, scale);
                Difference d = Compare(*live.bitmap(), *fresh.bitmap());
                EXPECT_LE(d.most, kMostRounding);
                EXPECT_LE(d.pixels, kRoundedPixels);
                // The change itself shows: this compares two different pictures.
                EXPECT_GT(Compare(*before, *fresh.bitmap()).changed, 100 * scale * scale);

                b0.SetActive(shown[0]);
                b1.SetActive(shown[1]);
                b2.SetActive(shown[2]);
                b1.SetPosition(at1);
                b1.localScale = scale1;
            }
}

// Changes that move everything are not patched: a camera that moved, a new pixel size, a
// ground of another colour.
TEST_F(StaticLayerTest, WhatMovesEverythingIsDrawnAfresh) {
    ASSERT_NE(city, nullptr);
    const struct {
        const char* name;
        std::function<void(StaticLayerTest&)> apply;
        float scaleAfter;
    } changes[] = {
        {"the camera moves",
         [](StaticLayerTest& t) {
             GameObject& eye = t.camera->gameObject();
             eye.SetPosition(eye.position() + engine::Vec3{3, 0, 0});
         },
         1},
        {"the camera zooms", [](StaticLayerTest& t) { t.camera->unitsPerPixel *= 1.1f; }, 1},
        {"the window shrinks", [](StaticLayerTest&) {}, 0.5f},
        {"the ground changes colour",
         [](StaticLayerTest& t) {
             t.world.scene().FindObjectOfType<CityGround>()->ground.r *= 0.5f;
         },
         1},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        StaticLayer live;
        Update(live, 1);
        change.apply(*this);
        Update(live, change.scaleAfter);
        EXPECT_EQ(live.fullBuilds(), 2);
        EXPECT_EQ(live.partialBuilds(), 0);
        StaticLayer fresh;
        Update(fresh, change.scaleAfter);
        EXPECT_EQ(Compare(*live.bitmap(), *fresh.bitmap()).most, 0);
    }
}

// Frames with nothing to redraw draw the roads ahead, one a frame, the closed lines' first;
// frames that change nothing else draw nothing.
TEST_F(StaticLayerTest, RoadsAreDrawnAheadOneAFrameClosedLinesFirst) {
    ASSERT_NE(city, nullptr);
    OpenLines(2);
    StaticLayer live;
    Update(live, 1);
    EXPECT_EQ(live.roadsDrawn(), 0);  // the full draw strokes the open roads directly
    for (int frame = 1; frame <= GameData::kTracksPerCity; ++frame) {
        Update(live, 1);
        EXPECT_EQ(live.roadsDrawn(), frame);
        EXPECT_EQ(live.roadsReady(), frame);
    }
    // The three closed lines went first: opening the next one strokes nothing.
    Settle(live, 1);
    EXPECT_EQ(live.roadsDrawn(), GameData::kTracksPerCity);
    OpenLines(3);
    Update(live, 1);
    EXPECT_EQ(live.roadsDrawn(), GameData::kTracksPerCity);
    EXPECT_EQ(live.partialBuilds(), 1);
    EXPECT_EQ(live.fullBuilds(), 1);
}

}  // namespace

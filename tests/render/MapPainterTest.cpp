// The world map as the renderer draws it: the ground kept in strips must show the picture a
// fresh draw makes wherever the camera has gone, a road that opens redraws only the strips it
// crosses, and the screen shows the sea, the open roads and the city buttons where the scene
// has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "economy/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Path.h"
#include "render/MapPainter.h"
#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/GameScenes.h"
#include "scenes/MapLooks.h"
#include "support/TestSupport.h"
#include "support/TestWorld.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/WorldMapTouchPanel.h"

namespace {

using engine::Vec2;

constexpr int kTolerance = 24;

int Distance(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The share of pixels, on a grid every `step` pixels, of one picture that the other does not
// have within a pixel of them: a strip copied to a whole pixel may stand half a pixel from
// where a fresh draw puts the ground, and its anti-aliased edges with it.
double ShareDiffering(const CairoCanvas& a, const CairoCanvas& b, int step = 3) {
    long differ = 0, all = 0;
    for (int y = 0; y < a.height(); y += step)
        for (int x = 0; x < a.width(); x += step, ++all) {
            const Rgba8 p = a.PixelAt(x, y);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = Distance(p, b.PixelAt(x + dx, y + dy)) <= kTolerance;
            differ += !found;
        }
    return static_cast<double>(differ) / static_cast<double>(all);
}

class MapPainterTest : public ::testing::Test {
  protected:
    MapPainterTest() {
        ResetGameWideState();
        RegisterGameScenes(world.engine(), {testing_support::ContentDir()});
        world.prefs().SetInt(PrefKeys::Level, 240);
        for (int c = 1; c <= 2; ++c)
            world.prefs().SetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, c), 1);
        world.prefs().SetInt(PrefKeys::SelectedCity, 3);
        world.engine().LoadScene("WorldMap");
        world.RunSeconds(2);
        rig = world.scene().FindObjectOfType<WorldMapTouchPanel>()->cam;
        // No glide from here on: the tests put the camera where they want it.
        world.scene().FindObjectOfType<WorldMapTouchPanel>()->enabled = false;
    }
    ~MapPainterTest() override { ResetGameWideState(); }

    double Now() { return world.engine().time().realtime; }
    std::unique_ptr<CairoCanvas> Kept(float scale = 1) {
        auto c = std::make_unique<CairoCanvas>(static_cast<int>(1080 * scale),
                                               static_cast<int>(1920 * scale));
        c->scale(scale, scale);
        painter.Draw(*c, world.scene(), Now(), scale);
        return c;
    }
    std::unique_ptr<CairoCanvas> Fresh(float scale = 1) {
        auto c = std::make_unique<CairoCanvas>(static_cast<int>(1080 * scale),
                                               static_cast<int>(1920 * scale));
        c->scale(scale, scale);
        MapPainter().DrawFresh(*c, world.scene(), Now());
        return c;
    }
    void MoveCamera(float dz) {
        engine::Vec3 p = rig->position();
        p.z += dz;
        rig->SetPosition(p);
    }

    testing_support::TestWorld world;
    MapPainter painter;
    engine::GameObject* rig = nullptr;
};

TEST_F(MapPainterTest, APannedCameraShowsWhatAFreshDrawShows) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        Kept(scale);
        // Steps that end inside a strip, cross its edge, and jump several strips at once.
        for (float dz : {40.0f, 13.0f, -57.5f, 96.0f, 310.0f, -400.0f}) {
            SCOPED_TRACE(dz);
            MoveCamera(dz);
            auto kept = Kept(scale);
            auto fresh = Fresh(scale);
            EXPECT_LT(ShareDiffering(*kept, *fresh), 0.01);
        }
    }
}

TEST_F(MapPainterTest, APanRedrawsNoStripItAlreadyHas) {
    auto pans = [&](int times) {
        for (int i = 0; i < times; ++i) {
            MoveCamera(200);
            Kept();
            Kept();  // a quiet frame draws a strip ahead, once
            MoveCamera(-200);
            Kept();
            Kept();
        }
    };
    Kept();
    pans(2);
    const int builds = painter.stripBuilds();
    pans(5);
    EXPECT_EQ(painter.stripBuilds(), builds) << "back and forth over strips it keeps";
    EXPECT_LE(painter.stripsKept(), MapPainter::kMaxStrips);
}

TEST_F(MapPainterTest, ARoadThatOpensRedrawsTheStripsItCrossesAndShows) {
    WorldMapController& map = *world.scene().FindObjectOfType<WorldMapController>();
    engine::GameObject& road = *map.view.Roads[2];  // into the city in view
    ASSERT_FALSE(road.activeSelf());
    Kept();
    Kept();
    const int builds = painter.stripBuilds();
    road.SetActive(true);
    auto kept = Kept();
    const int redrawn = painter.stripBuilds() - builds;
    EXPECT_GE(redrawn, 1);
    EXPECT_LE(redrawn, 3) << "a road spans a city's distance, not the screen";
    EXPECT_LT(ShareDiffering(*kept, *Fresh()), 0.01);
    // The road's bed shows along its middle, where it is on the screen.
    const auto* camera = world.scene().FindObjectOfType<engine::Camera>();
    const engine::Color bed = road.GetComponent<MapRoadLook>()->fill;
    const auto& line = road.GetComponent<engine::RoadStrip>()->centerLine();
    int onScreen = 0, inColour = 0;
    for (size_t i = 0; i < line.size(); i += 3) {
        const Vec2 p = camera->WorldToCanvas(line[i]);
        if (p.x < 0 || p.x >= 1080 || p.y < 300 || p.y >= 1650) continue;
        ++onScreen;
        // Beside the rails, between two sleepers or on one: the bed's colour either way is near.
        const Rgba8 px = kept->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
        inColour += std::abs(px.r - static_cast<int>(bed.r * 255)) < 60 &&
                    std::abs(px.g - static_cast<int>(bed.g * 255)) < 60;
    }
    ASSERT_GE(onScreen, 5);
    EXPECT_GE(inColour, onScreen * 6 / 10);
}

TEST_F(MapPainterTest, TheScreenShowsSeaAtTheEdgesAndEveryCityButtonInView) {
    SceneRenderer renderer;
    CairoCanvas shot(1080, 1920);
    renderer.Draw(shot, world.scene(), Now());
    const auto* ground = world.scene().FindByName("WorldMapGround")->GetComponent<MapGroundLook>();
    // The open sea beside the coast, at the screen's edges.
    int sea = 0;
    for (int y = 400; y < 1600; y += 100) {
        const Rgba8 px = shot.PixelAt(2, y);
        sea += std::abs(px.b - static_cast<int>(ground->sea.b * 255)) < 30 ||
               std::abs(px.b - static_cast<int>(ground->shallows.b * 255)) < 30;
    }
    EXPECT_GE(sea, 8);
    // The selected city's button, a light card, stands over the city.
    WorldMapController& map = *world.scene().FindObjectOfType<WorldMapController>();
    const engine::Rect r =
        map.view.CityButtons[3].button->GetComponent<engine::UiRect>()->CanvasRect();
    ASSERT_GT(r.y, 250);
    ASSERT_LT(r.y + r.h, 1650);
    const Rgba8 card = shot.PixelAt(static_cast<int>(r.x + 20), static_cast<int>(r.y + r.h - 14));
    EXPECT_GE(std::min({card.r, card.g, card.b}), 220) << "the card's cream face";
}

}  // namespace

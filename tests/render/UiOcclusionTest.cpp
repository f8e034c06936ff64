// The UI painter leaves out what an opaque picture drawn later hides: on every screen of the
// city the picture is the one drawn with nothing left out, and under the line panel's card the
// line buttons are not drawn at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "progress/UIManager.h"
#include "render/UiPainter.h"
#include "render/WorldPainter.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

namespace {

struct Difference {
    int most = 0;
    long pixels = 0;  // pixels with a channel more than a level or two apart
};

Difference Compare(const CairoCanvas& a, const CairoCanvas& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const uint8_t* ra = a.data() + static_cast<size_t>(y) * a.stride();
        const uint8_t* rb = b.data() + static_cast<size_t>(y) * b.stride();
        for (int x = 0; x < a.width() * 4; x += 4) {
            int most = 0;
            for (int k = 0; k < 4; ++k) most = std::max(most, std::abs(ra[x + k] - rb[x + k]));
            d.most = std::max(d.most, most);
            d.pixels += most > 2;
        }
    }
    return d;
}

class UiOcclusionTest : public ::testing::Test {
  public:
    UiOcclusionTest() {
        ResetGameWideState();
        RegisterGameScenes(world.engine(), {testing_support::ContentDir()});
        // Five full lines and cash for anything: every badge lit, the city-wide buttons green.
        world.prefs().SetInt(PrefKeys::Indexed(PrefKeys::TracksAmountInCity, 0), 5);
        world.prefs().SetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, 0), 5);
        world.prefs().SetInt(PrefKeys::MoneyGroup(6), 1);
        world.engine().LoadScene("Game");
        world.RunSeconds(3);
    }
    ~UiOcclusionTest() override { ResetGameWideState(); }

    void Press(const std::string& path) {
        engine::GameObject& o = world.scene().Lookup(path);
        ASSERT_TRUE(o.activeInHierarchy()) << path;
        o.GetComponent<engine::Button>()->Click();
        world.RunFrames(30);
    }
    // The world, then the UI, as the renderer draws them; `ui` decides what is left out.
    std::unique_ptr<CairoCanvas> Shoot(UiPainter& ui, int w, int h) {
        auto canvas = std::make_unique<CairoCanvas>(w, h);
        const float s = static_cast<float>(w) / engine::kCanvasWidth;
        canvas->scale(s, s);
        WorldPainter worldPainter;
        worldPainter.Draw(*canvas, world.scene(), 0, s);
        ui.Draw(*canvas, world.scene(), 0, s);
        return canvas;
    }

    testing_support::TestWorld world;
};

TEST_F(UiOcclusionTest, EveryScreenLooksTheSameWithHiddenPartsLeftOut) {
    const struct {
        const char* name;
        std::function<void(UiOcclusionTest&)> open;
        bool hidesSomething;
    } screens[] = {
        {"the city screen", [](UiOcclusionTest&) {}, false},
        {"the line panel", [](UiOcclusionTest& t) { t.Press("TrackUpgButt1"); }, true},
        {"the line panel's prestige section", [](UiOcclusionTest& t) { t.Press("TrackUpgButt0"); },
         true},
        {"the missions window", [](UiOcclusionTest& t) { t.Press("MissionsBut"); }, true},
        {"the golden-metro panel",
         [](UiOcclusionTest& t) {
             UIManager::instance->GoldenMetroPanelOpen();
             t.world.RunFrames(30);
         },
         false},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.open(*this);
        for (int w : {1080, 540}) {
            SCOPED_TRACE(w);
            UiPainter culled, whole;
            whole.SetOcclusion(false);
            auto a = Shoot(culled, w, w * 16 / 9);
            auto b = Shoot(whole, w, w * 16 / 9);
            // Drawn twice: the second time every picture comes from the painters' caches.
            a = Shoot(culled, w, w * 16 / 9);
            b = Shoot(whole, w, w * 16 / 9);
            Difference d = Compare(*a, *b);
            // Pulsing texts drawn in part keep their outline's rounding apart by a few levels.
            EXPECT_LE(d.most, 8);
            EXPECT_LE(d.pixels, 40);
            EXPECT_EQ(whole.hiddenNodes(), 0u);
            if (screen.hidesSomething) {
                EXPECT_GT(culled.hiddenNodes(), 5u);
            }
        }
        // Back to the city screen for the next one.
        for (const char* close : {"TrackUpgPanelCloseBut", "MissionsWindowCloseBut"})
            if (engine::GameObject* o = world.scene().TryLookup(close); o && o->activeInHierarchy())
                Press(close);
    }
}

}  // namespace

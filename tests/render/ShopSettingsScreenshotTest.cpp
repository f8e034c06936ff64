// Screenshots of the shop, the settings and the offline bonus drawn by the real renderer, checked
// where a fault would show: each switch's track in its value's colour with the white knob at its
// value's end, the shop's buttons yellow or grey by what the gems cover, and the bonus panel's
// plain take turned grey beside an offered advertisement.
// With LOOPLINE_SHOT_DIR set, every picture is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "ColourDistance.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;
using engine::Vec2;

class ShopSettingsShot : public ::testing::Test {
  protected:
    ShopSettingsShot() {
        ResetGameWideState();
        RegisterGameScenes(world.engine(), {testing_support::ContentDir()});
    }
    ~ShopSettingsShot() override { ResetGameWideState(); }

    void Open() {
        world.engine().LoadScene("Game");
        do world.RunFrames(1);
        while (world.engine().loadPending() || world.engine().sceneFrames() < 1);
    }
    void Press(const std::string& name) {
        world.scene().Lookup(name).GetComponent<engine::Button>()->Click();
        world.RunFrames(1);
    }
    std::unique_ptr<CairoCanvas> Shoot(const std::string& name) {
        auto canvas = std::make_unique<CairoCanvas>(1080, 1920);
        renderer.Draw(*canvas, world.scene(), world.engine().time().realtime);
        if (const char* dir = std::getenv("LOOPLINE_SHOT_DIR"))
            canvas->WritePng(std::string(dir) + "/" + name + ".png");
        return canvas;
    }
    engine::Rect RectOf(const std::string& name) {
        return world.scene().Lookup(name).GetComponent<engine::UiRect>()->CanvasRect();
    }
    static Rgba8 At(const CairoCanvas& c, Vec2 p) {
        return c.PixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }

    testing_support::TestWorld world;
    SceneRenderer renderer;
};

TEST_F(ShopSettingsShot, EachSwitchShowsItsValuesColourWithTheKnobAtItsEnd) {
    Open();
    Press("SettingsBut");
    Press("MusicSwitch");
    world.RunSeconds(0.3);  // the knob has slid across
    auto shot = Shoot("settings_music_off");
    const Color on = Color::Rgba8(255, 120, 0), off = Color::Rgba8(100, 100, 100);
    const Color white{1, 1, 1, 1};
    for (const char* name : {"Sounds", "Music", "Vibro"}) {
        SCOPED_TRACE(name);
        const bool isOn = std::string(name) != "Music";
        const engine::Rect r = RectOf(std::string(name) + "Switch");
        // A quarter in from each end, halfway down the lower half (below the track's shade).
        const Vec2 left{r.x + r.w * 0.25f, r.y + r.h * 0.6f},
            right{r.x + r.w * 0.75f, r.y + r.h * 0.6f};
        const Vec2 knob = isOn ? right : left, bare = isOn ? left : right;
        EXPECT_LE(Distance(At(*shot, knob), white), 40);
        EXPECT_LE(Distance(At(*shot, bare), isOn ? on : off), 30);
    }
}

TEST_F(ShopSettingsShot, TheShopsButtonsAreYellowWhatTheGemsCoverAndGreyTheRest) {
    world.prefs().SetInt(PrefKeys::Gems, 1200);
    Open();
    Press("ShopBut");
    auto shot = Shoot("shop_1200_gems");
    struct Case {
        const char* button;
        bool afford;
    };
    for (const Case& c : {Case{"CashOfferBut0", true}, Case{"CashOfferBut1", false},
                          Case{"CashOfferBut2", false}, Case{"MultiplierBut0", true},
                          Case{"MultiplierBut1", true}, Case{"MultiplierBut2", false}}) {
        SCOPED_TRACE(c.button);
        const engine::Rect r = RectOf(c.button);
        // Left of the price, below the gloss: the button's face.
        const Rgba8 p = At(*shot, {r.x + r.w * 0.1f, r.y + r.h * 0.6f});
        if (c.afford) {
            EXPECT_GT(p.r, 200);
            EXPECT_GT(p.g, 180);
            EXPECT_LT(p.b, 80);
        } else {
            EXPECT_LT(std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}), 24);
        }
    }
}

TEST_F(ShopSettingsShot, TheBonusPanelGreysItsPlainTakeBesideAnOfferedAdvertisement) {
    world.prefs().SetString(PrefKeys::LastSession, "2000-01-01T00:00:00+00:00");
    Open();
    world.RunSeconds(2.5);  // an advertisement has loaded
    auto shot = Shoot("offline_bonus_with_ad");
    const engine::Rect take = RectOf("GetEarnButton"), ad = RectOf("AdButton");
    EXPECT_LT(take.x + take.w, ad.x) << "the plain take moved left of the advertisement's";
    const Rgba8 grey = At(*shot, {take.x + take.w * 0.15f, take.y + take.h * 0.6f});
    EXPECT_LT(std::max({grey.r, grey.g, grey.b}) - std::min({grey.r, grey.g, grey.b}), 30);
    // Below the amount, between the play sign and the coin.
    const Rgba8 green = At(*shot, {ad.x + ad.w * 0.3f, ad.y + ad.h * 0.8f});
    EXPECT_GT(green.g, green.r + 50);
}

}  // namespace

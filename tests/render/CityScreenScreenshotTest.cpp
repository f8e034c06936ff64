// Screenshots of the city screen drawn by the real renderer, checked where a fault would show:
// the line panel in its line's colour, a badge red or grey by what the cash covers, the maximum
// plate at a limit, the golden-metro panel's take button greyed beside an offered ad, the prestige
// medals told apart without colour, and long texts that wrap instead of shrinking.
// With LOOPLINE_SHOT_DIR set, every picture is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ColourDistance.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "progress/AvailabelUpgradesCounter.h"
#include "progress/GameProgress.h"
#include "progress/UIManager.h"
#include "render/SceneRenderer.h"
#include "render/Sprites.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;
using engine::Vec2;

bool Greyish(Rgba8 p) {
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 24;
}

class CityScreenShot : public ::testing::Test {
  protected:
    CityScreenShot() {
        ResetGameWideState();
        RegisterGameScenes(world.engine(), {testing_support::ContentDir()});
    }
    ~CityScreenShot() override { ResetGameWideState(); }

    void Open() {
        world.engine().LoadScene("Game");
        do world.RunFrames(1);
        while (world.engine().loadPending() || world.engine().sceneFrames() < 1);
    }
    void SetCash(int amount, int rank) {
        for (int g = 0; g < 20; ++g) world.prefs().SetInt(PrefKeys::MoneyGroup(g), 0);
        world.prefs().SetInt(PrefKeys::MoneyGroup(rank), amount);
    }
    UIManager& ui() { return *UIManager::instance; }
    engine::StandInAds& Ads() {
        return *dynamic_cast<engine::StandInAds*>(world.engine().services().ads.get());
    }

    std::unique_ptr<CairoCanvas> Shoot(const std::string& name) {
        auto canvas = std::make_unique<CairoCanvas>(1080, 1920);
        renderer.Draw(*canvas, world.scene(), world.engine().time().realtime);
        if (const char* dir = std::getenv("LOOPLINE_SHOT_DIR"))
            canvas->WritePng(std::string(dir) + "/" + name + ".png");
        return canvas;
    }
    static Rgba8 At(const CairoCanvas& c, Vec2 p) {
        return c.PixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }
    static engine::Rect RectOf(const engine::GameObject& o) {
        return o.GetComponent<engine::UiRect>()->CanvasRect();
    }
    // The share of the rectangle's pixels, on a grid, near a colour.
    static float ShareNear(const CairoCanvas& c, engine::Rect r, Color colour, int tolerance = 40) {
        int near = 0, all = 0;
        for (float y = r.y + 2; y < r.y + r.h - 2; y += 4)
            for (float x = r.x + 2; x < r.x + r.w - 2; x += 4) {
                ++all;
                near += Distance(At(c, {x, y}), colour) <= tolerance;
            }
        return all ? static_cast<float>(near) / static_cast<float>(all) : 0;
    }

    testing_support::TestWorld world;
    SceneRenderer renderer;
};

TEST_F(CityScreenShot, TheLinePanelIsDrawnInTheColourOfTheLineItWasOpenedOn) {
    world.prefs().SetInt("TracksAmountInCity0", 2);
    SetCash(999, 5);
    Open();
    for (int t : {0, 1}) {
        SCOPED_TRACE(t);
        ui().SetLineName(ui().TrackNames[0][t]);
        ui().TrackUpgPanelOpen(t);
        world.RunFrames(1);
        auto shot = Shoot("line_panel_" + std::to_string(t));
        const Color colour = ui().LineColor(t);
        EXPECT_GE(ShareNear(*shot, RectOf(world.scene().Lookup("LineStripe")), colour, 12), 0.8f);
        // The line's name is written in its colour on the light card.
        EXPECT_GE(ShareNear(*shot, RectOf(ui().linePanel.LineName->gameObject()), colour, 30),
                  0.08f);
        // The trains button's face too, while the next train is affordable: between its rows.
        engine::Rect face = RectOf(world.scene().Lookup("TrainsAmountUpgBut"));
        EXPECT_GE(
            ShareNear(*shot, {face.x, face.y + face.h * 0.46f, face.w, face.h * 0.08f}, colour, 30),
            0.6f);
    }
}

// Red and ringed in white while the cash covers an upgrade of the line; with nothing to buy, a
// quiet disc: a darker shade of the button's own colour, no ring, far from the red.
TEST_F(CityScreenShot, ABadgeIsRedWhileItsLineHasSomethingAffordableAndQuietOtherwise) {
    Open();
    AvailabelUpgradesCounter& badge = *ui().upgradeBar.TrackUpgButts.badges[0];
    engine::Rect r = RectOf(badge.gameObject());
    // Below the count, inside the disc even while it pulses; below that the white ring's place,
    // where the quiet disc leaves the face to show.
    const Vec2 spot{r.x + r.w * 0.5f, r.y + r.h * 0.82f};
    const Vec2 ring{r.x + r.w * 0.5f, r.y + r.h * 0.93f};
    auto light = [](Rgba8 p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; };
    Rgba8 red{};
    for (bool rich : {true, false}) {
        SCOPED_TRACE(rich ? "rich" : "poor");
        SetCash(rich ? 999 : 0, 5);
        GameProgress::instance->CheckAllButtons();
        world.RunFrames(1);
        auto shot = Shoot(rich ? "badge_red" : "badge_quiet");
        const Rgba8 p = At(*shot, spot), around = At(*shot, ring);
        if (rich) {
            EXPECT_GT(p.r, 180);
            EXPECT_LT(p.g, 90);
            EXPECT_GT(light(around), 220) << "the white ring";
            red = p;
            continue;
        }
        EXPECT_LT(light(p), light(around) * 0.75f) << "darker than the face it sits on";
        EXPECT_GT(p.r, p.b) << "the red line's own hue";
        EXPECT_GT(std::abs(int(p.r) - int(red.r)) + std::abs(int(p.g) - int(red.g)) +
                      std::abs(int(p.b) - int(red.b)),
                  100)
            << "far from the red badge";
        EXPECT_LT(light(around), 200) << "no white ring";
    }
}

TEST_F(CityScreenShot, AnUpgradeAtItsLimitShowsTheGreenMaximumPlate) {
    world.prefs().SetInt("TicketPriceCoefficient0", 25);
    Open();
    world.RunFrames(1);
    auto shot = Shoot("ticket_max");
    engine::Rect ticket = RectOf(world.scene().Lookup("TicketPriceUpgBut"));
    engine::Rect speed = RectOf(world.scene().Lookup("TrainSpeedUpgBut"));
    const Color green{0x37 / 255.0f, 0xb2 / 255.0f, 0x4d / 255.0f, 1};
    auto lowBand = [](engine::Rect r) { return engine::Rect{r.x, r.y + r.h * 0.72f, r.w, 20}; };
    EXPECT_GE(ShareNear(*shot, lowBand(ticket), green, 40), 0.5f);
    EXPECT_LE(ShareNear(*shot, lowBand(speed), green, 40), 0.05f) << "below its limit";
}

TEST_F(CityScreenShot, TheGoldenMetroPanelGreysItsTakeButtonBesideAnOfferedAd) {
    Open();
    for (bool adReady : {false, true}) {
        SCOPED_TRACE(adReady ? "ad ready" : "no ad");
        if (adReady) {
            Ads().Load();
            world.RunSeconds(Ads().loadSeconds + 0.5);
            ASSERT_TRUE(Ads().IsReady());
        } else {
            Ads().mode = engine::StandInAds::Mode::NeverFills;
        }
        ui().GoldenMetroPanelOpen();
        world.RunFrames(1);
        auto shot = Shoot(adReady ? "gold_metro_ad" : "gold_metro");
        engine::Rect take = RectOf(*ui().goldMetro.offer.take);
        Rgba8 face = At(*shot, {take.x + take.w * 0.12f, take.y + take.h * 0.5f});
        if (adReady) {
            EXPECT_TRUE(Greyish(face)) << int(face.r) << " " << int(face.g) << " " << int(face.b);
            engine::Rect ad = RectOf(*ui().goldMetro.offer.ad);
            EXPECT_GE(take.x + take.w, 0);
            EXPECT_LT(take.x + take.w, ad.x) << "side by side, not on top of each other";
        } else {
            EXPECT_GT(face.r, 200);
            EXPECT_LT(face.b, 120) << "yellow";
        }
        ui().goldMetro.GoldMetroPanel->SetActive(false);
        Ads().mode = engine::StandInAds::Mode::Fills;
    }
}

// Each medal alone, as grey levels: what is left once colour is taken away.
std::vector<int> GreyMedal(int level) {
    CairoCanvas c(120, 120);
    DrawSprite(c, "Prestige" + std::to_string(level), 0, 0, 120, 120);
    std::vector<int> grey;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            Rgba8 p = c.PixelAt(x, y);
            grey.push_back(p.a == 0 ? -1 : (p.r * 30 + p.g * 59 + p.b * 11) / 100);
        }
    return grey;
}

TEST(PrestigeMedals, EveryLevelDiffersFromEveryOtherWithoutItsColours) {
    std::vector<std::vector<int>> medals;
    for (int level = 1; level <= 13; ++level) {
        ASSERT_TRUE(HasSprite("Prestige" + std::to_string(level))) << level;
        medals.push_back(GreyMedal(level));
    }
    for (size_t a = 0; a < medals.size(); ++a)
        for (size_t b = a + 1; b < medals.size(); ++b) {
            int differ = 0;
            for (size_t i = 0; i < medals[a].size(); ++i)
                differ += std::abs(medals[a][i] - medals[b][i]) > 60;
            EXPECT_GE(differ, 120) << "levels " << a + 1 << " and " << b + 1;
        }
    // Tiers differ by their outline alone: where ink is at all.
    auto outline = [&medals](int level) {
        std::vector<bool> o;
        for (int v : medals[level - 1]) o.push_back(v >= 0);
        return o;
    };
    const int firsts[] = {1, 4, 7, 10, 13};
    for (size_t k = 0; k + 1 < std::size(firsts); ++k)
        EXPECT_NE(outline(firsts[k]), outline(firsts[k + 1]))
            << "levels " << firsts[k] << " and " << firsts[k + 1] << " share an outline";
}

// Ink rows and right edge of one text node drawn alone.
struct Ink {
    int rows = 0, right = -1;
};

Ink DrawTextAlone(const std::string& text, float size, Vec2 box) {
    testing_support::TestWorld world;
    engine::Scene& scene = world.scene();
    auto& root = scene.Create("Canvas");
    root.AddComponent<engine::UiCanvas>();
    auto& node = scene.Create("Text", &root);
    node.AddComponent<engine::UiRect>().At({0, 0}, {20 + box.x / 2, 20 + box.y / 2}, box);
    auto& t = node.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = {1, 0, 0, 1};  // no rim: the ink is the glyphs alone
    t.align = engine::TextAlign::Left;
    CairoCanvas c(1080, 1920);
    SceneRenderer renderer;
    renderer.Draw(c, scene, 0);
    const Rgba8 ground = c.PixelAt(1000, 1000);
    auto inked = [ground](Rgba8 p) {
        return std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b) > 90;
    };
    Ink ink;
    for (int y = 0; y < 300; ++y) {
        bool any = false;
        for (int x = 0; x < 700; ++x)
            if (inked(c.PixelAt(x, y))) {
                any = true;
                ink.right = std::max(ink.right, x);
            }
        ink.rows += any;
    }
    return ink;
}

TEST(TextFitting, ALongTextTakesASecondLineAtItsSizeAndStaysInsideItsBox) {
    const Vec2 box{390, 124};  // a mission text's box
    const Ink one = DrawTextAlone("Tap 51 times", 40, box);
    const Ink two = DrawTextAlone("Tap the metros 51 times", 40, box);
    EXPECT_GT(two.rows, one.rows * 3 / 2) << "two lines of the same size, not one smaller line";
    EXPECT_LE(two.right, 20 + static_cast<int>(box.x));
    // A box too low for two lines still shrinks the text onto one.
    const Ink low = DrawTextAlone("Tap the metros 51 times", 40, {390, 60});
    EXPECT_LE(low.rows, one.rows);
    EXPECT_LE(low.right, 20 + static_cast<int>(box.x));
}

}  // namespace

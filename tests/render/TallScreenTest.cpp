// Phones of every shape from 9:16 to 9:21: the canvas grows as tall as the screen, the top bar
// keeps to its top edge and the upgrade bar to its bottom one, and no band shows above or below
// the city or the map; a screen wider than 9:16 keeps the bands at its sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "economy/GameData.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "platform/Camera.h"
#include "platform/CanvasFit.h"
#include "platform/Path.h"
#include "platform/ScreenShape.h"
#include "platform/Ui.h"
#include "progress/UIManager.h"
#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

namespace {

// The letterbox bands' colour, as the scene renderer paints them.
bool Band(Rgba8 p) {
    return std::abs(p.r - 18) <= 2 && std::abs(p.g - 20) <= 2 && std::abs(p.b - 31) <= 2;
}

TEST(ScreenShape, TheCanvasFollowsTheScreenFromNineBySixteenToNineByTwentyOne) {
    struct Case {
        const char* screen;
        float w, h, height;
    };
    const Case cases[] = {
        {"9:16 window", 540, 960, 1920},        {"9:19.5 phone", 1080, 2340, 2340},
        {"390 x 844 page", 390, 844, 2337.23f}, {"9:21 phone", 1080, 2520, 2520},
        {"taller than 9:21", 1080, 3000, 2520}, {"landscape", 1920, 1080, 1920},
        {"no surface yet", 0, 0, 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_NEAR(engine::CanvasHeightFor(c.w, c.h), c.height, 0.01f);
    }
}

class TallScreenTest : public ::testing::Test {
  protected:
    TallScreenTest() {
        ResetGameWideState();
        RegisterGameScenes(world.engine(), {testing_support::ContentDir()});
    }
    ~TallScreenTest() override { ResetGameWideState(); }

    void Load(const char* scene) {
        world.engine().LoadScene(scene);
        world.RunSeconds(3);
    }
    std::unique_ptr<CairoCanvas> Shoot(int w, int h) {
        engine::FitCanvasTo(static_cast<float>(w), static_cast<float>(h));
        auto canvas = std::make_unique<CairoCanvas>(w, h);
        renderer.Draw(*canvas, world.scene(), world.engine().time().realtime);
        return canvas;
    }
    engine::Rect RectOf(const char* name) {
        return world.scene().Lookup(name).GetComponent<engine::UiRect>()->CanvasRect();
    }

    testing_support::TestWorld world;
    SceneRenderer renderer;
};

TEST_F(TallScreenTest, TheBarsKeepToTheEdgesAndTheCityFillsWhatIsBetween) {
    Load("Game");
    for (int h : {1920, 2160, 2340, 2520}) {
        SCOPED_TRACE(h);
        auto shot = Shoot(1080, h);
        EXPECT_EQ(engine::CanvasHeight(), static_cast<float>(h));
        EXPECT_EQ(RectOf("TopBar").y, 0);
        const engine::Rect bottom = RectOf("BottomBar");
        EXPECT_EQ(bottom.y + bottom.h, static_cast<float>(h));
        for (int x : {2, 540, 1077}) {
            EXPECT_FALSE(Band(shot->PixelAt(x, 1))) << "top, x " << x;
            EXPECT_FALSE(Band(shot->PixelAt(x, h - 2))) << "bottom, x " << x;
            EXPECT_FALSE(Band(shot->PixelAt(x, h / 2))) << "middle, x " << x;
        }
    }
}

TEST_F(TallScreenTest, TheMapShowsMoreOfItselfAndItsCityButtonsStayOnTheirCities) {
    Load("WorldMap");
    Shoot(1080, 1920);
    const engine::Rect short_ = RectOf("CityButton0");
    auto tall = Shoot(1080, 2340);
    const engine::Rect tallRect = RectOf("CityButton0");
    // The camera keeps the map's middle at the screen's: everything moves down by half the
    // extra height, the city's button with its city.
    EXPECT_NEAR(tallRect.y - short_.y, (2340 - 1920) / 2.0f, 0.5f);
    EXPECT_NEAR(tallRect.x, short_.x, 0.01f);
    for (int x : {2, 540, 1077}) {
        EXPECT_FALSE(Band(tall->PixelAt(x, 1))) << "top, x " << x;
        EXPECT_FALSE(Band(tall->PixelAt(x, 2338))) << "bottom, x " << x;
    }
}

// The line's panel covers the upgrade rows and no more: in every city, with all its lines open,
// every line runs above the panel's card on every shape, so what is bought is seen arriving.
TEST_F(TallScreenTest, TheLinePanelLeavesEveryLineOfEveryCityInSight) {
    constexpr float kTrackHalfWidth = 24;  // a line drawn with its trains, in canvas units
    for (int city = 0; city < GameData::kCities; ++city)
        for (int h : {1920, 2340, 2520}) {
            SCOPED_TRACE("city " + std::to_string(city) + " at 1080x" + std::to_string(h));
            world.prefs().SetInt("SelectedCity", city);
            world.prefs().SetInt("TracksAmountInCity" + std::to_string(city), 5);
            engine::FitCanvasTo(1080, static_cast<float>(h));
            Load("Game");
            UIManager::instance->TrackUpgPanelOpen(0);
            world.RunFrames(1);
            const float cardTop = RectOf("TrackUpgCard").y;
            const auto& camera = *world.scene().FindObjectOfType<engine::Camera>();
            float lowest = 0;
            for (const TrainSpawner* line : LevelController::instance->trainSpawners) {
                ASSERT_NE(line, nullptr);
                ASSERT_NE(line->linePath, nullptr);
                const float length = line->linePath->length();
                for (float d = 0; d < length; d += 1)
                    lowest = std::max(
                        lowest, camera.WorldToCanvas(line->linePath->GetPointAtDistance(d)).y);
            }
            EXPECT_GT(lowest, 0.55f * static_cast<float>(h)) << "the lines reach down the screen";
            EXPECT_LT(lowest + kTrackHalfWidth, cardTop);
        }
}

TEST_F(TallScreenTest, AWiderScreenKeepsTheBandsAtItsSides) {
    Load("Game");
    auto shot = Shoot(1440, 1920);
    EXPECT_EQ(engine::CanvasHeight(), 1920);
    const engine::CanvasFit fit = engine::CanvasFit::Of(1440, 1920);
    EXPECT_EQ(fit.offsetX, 180);
    EXPECT_TRUE(Band(shot->PixelAt(10, 960)));
    EXPECT_TRUE(Band(shot->PixelAt(1430, 960)));
    EXPECT_FALSE(Band(shot->PixelAt(720, 960)));
}

}  // namespace

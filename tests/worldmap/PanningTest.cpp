// Panning the map: the opening glide to the selected city, drags that move the camera within
// the map and run on a little after the finger lifts, the overlay of city buttons that stays
// over its cities, and a touch that takes over from the opening glide.
#include <gtest/gtest.h>

#include <cmath>

#include "economy/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "worldmap/MapScene.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/WorldMapTouchPanel.h"

namespace {

using map_test::MapScene;

class PanningTest : public MapScene {
  protected:
    WorldMapTouchPanel& Panel() { return *w.scene().FindObjectOfType<WorldMapTouchPanel>(); }
    float CameraZ() { return Panel().cam->position().z; }
    float MarkerZ(int city) { return Map().view.CityDots[city].dot->position().z; }
    // Where the camera shows a point of the ground, and where a button of the overlay is.
    engine::Vec2 OnScreen(engine::Vec3 p) {
        return w.scene().FindObjectOfType<engine::Camera>()->WorldToCanvas(p);
    }
    engine::Vec2 ButtonAt(int city) {
        return Map()
            .view.CityButtons[city]
            .button->GetComponent<engine::UiRect>()
            ->CanvasPosition();
    }
    // A drag as a finger makes it: down, moves of `step` canvas units up the screen, up.
    void Drag(float up, int moves = 10, float x = 540, float y = 1200) {
        engine::Input& input = w.engine().input();
        input.Push({engine::PointerEvent::Type::Down, {x, y}});
        w.RunFrames(1);
        for (int i = 1; i <= moves; ++i) {
            input.Push(
                {engine::PointerEvent::Type::Drag, {x, y - up * static_cast<float>(i) / moves}});
            w.RunFrames(1);
        }
        input.Push({engine::PointerEvent::Type::Up, {x, y - up}});
        w.RunFrames(1);
    }
    void Settle() { w.RunSeconds(3); }
};

TEST_F(PanningTest, TheMapOpensGlidingToTheSelectedCity) {
    const struct { int city; } cases[] = {{0}, {5}, {11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        SetLevel(240);
        w.prefs().SetInt(PrefKeys::SelectedCity, c.city);
        OpenMap();
        const float target = std::clamp(MarkerZ(c.city) - WorldMapTouchPanel::kCityOffset, 0.0f,
                                        Panel().CameraMaxZPos);
        EXPECT_EQ(Panel().camTargetZPos, target);
        EXPECT_EQ(Panel().panelTargetYPos, 1910 - target * Panel().DynamicPanelRatio);
        EXPECT_FALSE(Panel().canControl);
        w.RunSeconds(0.71);
        EXPECT_NEAR(CameraZ(), target, 1e-3);
        EXPECT_FALSE(Panel().canControl) << "the glide has 0.8 s to itself";
        w.RunSeconds(0.1);
        EXPECT_TRUE(Panel().canControl);
        // Unless the map's end holds the camera back, the city stands at the screen's middle.
        if (target > 0 && target < Panel().CameraMaxZPos) {
            EXPECT_NEAR(OnScreen(Map().view.CityDots[c.city].dot->position()).y, 960, 0.5);
        }
    }
}

TEST_F(PanningTest, TheFirstCityLiesBelowTheCameraReachSoTheGlideStaysAtTheStart) {
    OpenMap();
    ASSERT_LT(MarkerZ(0), WorldMapTouchPanel::kCityOffset);
    EXPECT_EQ(Panel().camTargetZPos, 0);
    EXPECT_EQ(Panel().panelTargetYPos, 1910);
}

TEST_F(PanningTest, TheButtonsStayOverTheirCitiesWhileTheMapMoves) {
    SetLevel(240);
    w.prefs().SetInt(PrefKeys::SelectedCity, 4);
    OpenMap();
    auto offset = [&](int city) {
        return ButtonAt(city) - OnScreen(Map().view.CityDots[city].dot->position());
    };
    const engine::Vec2 before = offset(4);
    for (int frame = 0; frame < 30; ++frame) {
        w.RunFrames(1);  // mid-glide, then settled
        EXPECT_NEAR(offset(4).x, before.x, 0.01);
        EXPECT_NEAR(offset(4).y, before.y, 0.5) << "frame " << frame;
    }
    Settle();
    Drag(300);
    for (int frame = 0; frame < 30; ++frame) {
        w.RunFrames(1);
        EXPECT_NEAR(offset(4).y, before.y, 0.5) << "panning, frame " << frame;
    }
}

TEST_F(PanningTest, ADragFollowsTheFingerAndRunsOnByOneStep) {
    SetLevel(240);
    w.prefs().SetInt(PrefKeys::SelectedCity, 5);
    OpenMap();
    Settle();
    const float start = CameraZ();
    // A finger moving up the screen pulls the map up: the camera goes towards the near end.
    Drag(200, 10);
    const float perScreenWidth = Panel().Sensitivity;
    EXPECT_NEAR(Panel().camTargetZPos, start - perScreenWidth * (200 + 20) / 1080.0f, 1e-3)
        << "ten moves of 20, and one more as the finger lifts";
    EXPECT_EQ(Panel().dragDeltaY, 20);
    Settle();
    EXPECT_NEAR(CameraZ(), Panel().camTargetZPos, 1e-2);
    // A tap is no drag: the map stays.
    const float settled = CameraZ();
    Drag(0, 0);
    Settle();
    EXPECT_NEAR(CameraZ(), settled, 1e-3);
}

TEST_F(PanningTest, DragsStopAtEitherEndOfTheMap) {
    SetLevel(240);
    w.prefs().SetInt(PrefKeys::SelectedCity, 6);
    OpenMap();
    Settle();
    for (int i = 0; i < 8; ++i) Drag(-1500);  // down the screen: up the map
    Settle();
    EXPECT_EQ(Panel().camTargetZPos, Panel().CameraMaxZPos);
    EXPECT_NEAR(CameraZ(), Panel().CameraMaxZPos, 1e-2);
    for (int i = 0; i < 8; ++i) Drag(1500);
    Settle();
    EXPECT_EQ(Panel().camTargetZPos, 0);
    EXPECT_NEAR(CameraZ(), 0, 1e-2);
    EXPECT_NEAR(Panel().PanelY(), 1910, 0.1);
}

TEST_F(PanningTest, ATouchDuringTheOpeningGlideStopsItThere) {
    SetLevel(240);
    w.prefs().SetInt(PrefKeys::SelectedCity, 9);
    OpenMap();
    w.RunSeconds(0.3);
    const float midway = CameraZ();
    ASSERT_GT(midway, 1);
    ASSERT_LT(midway, Panel().camTargetZPos - 1);
    w.engine().input().Push({engine::PointerEvent::Type::Down, {540, 1000}});
    w.RunFrames(1);
    EXPECT_TRUE(Panel().canControl);
    EXPECT_EQ(Panel().camTargetZPos, midway);
    w.engine().input().Push({engine::PointerEvent::Type::Up, {540, 1000}});
    Settle();
    EXPECT_NEAR(CameraZ(), midway, 1e-3);
}

TEST_F(PanningTest, TheSameFingerMovementScrollsLessOnAWiderScreen) {
    OpenMap();
    WorldMapTouchPanel& p = Panel();
    const struct {
        float width, from, upward, to;
    } cases[] = {
        {1080, 500, 108, 500 - 21.6f},
        {2160, 500, 108, 500 - 10.8f},
        {1080, 500, -108, 500 + 21.6f},
        {1080, 10, 108, 0},
        {1080, p.CameraMaxZPos - 10, -108, p.CameraMaxZPos},
    };
    for (const auto& c : cases) {
        p.screenWidth = c.width;
        EXPECT_NEAR(p.DragTarget(c.from, c.upward), c.to, 1e-3) << c.width << " " << c.upward;
    }
}

}  // namespace

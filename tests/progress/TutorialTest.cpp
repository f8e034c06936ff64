// The first-time guide on the real city screen: tap trains (seven counted taps), open a line, buy
// in it, level up; each step passed where it happens and stored at once, the guide over with the
// level-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "boosts/BoostState.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "platform/Engine.h"
#include "progress/GameProgress.h"
#include "progress/TutorialController.h"
#include "progress/UIManager.h"
#include "scenes/GameScenes.h"
#include "scenes/TutorPanels.h"
#include "support/CityScene.h"
#include "support/TestSupport.h"

namespace city_test {
namespace {

class TutorialTest : public CityScene {
  protected:
    // Which of the four panels are shown, by step number, as "0100" (the buy step is number 3).
    std::string Panels() {
        std::string s;
        for (int i = 0; i < 4; ++i)
            s += Control("TutorPanel" + std::to_string(i)).activeInHierarchy() ? '1' : '0';
        return s;
    }
    std::string Stored() {
        std::string s;
        for (int i = 0; i < 4; ++i)
            s += std::to_string(StoredInt("PassedTutors" + std::to_string(i), 0));
        return s + "/" + std::to_string(StoredInt("TutorPassed", 0));
    }
    // A point over a train of the first line that no control covers; runs frames until one is.
    engine::Vec2 TrainPoint() {
        const auto& camera = *w.scene().FindObjectOfType<engine::Camera>();
        for (int f = 0; f < 6000; ++f) {
            for (TrainController* train : LevelController::instance->trainSpawners[0]->trains) {
                const engine::Vec2 p = camera.WorldToCanvas(train->gameObject().position());
                if (p.x > 0 && p.y > 0 && p.x < engine::kCanvasWidth &&
                    p.y < engine::kCanvasHeight && !engine::UiEvents::HitTest(w.scene(), p))
                    return p;
            }
            Frames(1);
        }
        ADD_FAILURE() << "no train came out from under the controls";
        return {};
    }
    void TapTrain() {
        const engine::Vec2 p = TrainPoint();
        w.engine().input().Push({engine::PointerEvent::Type::Down, p});
        w.engine().input().Push({engine::PointerEvent::Type::Up, p});
        Frames(1);
    }
    // A bar full at once: more experience than the first level asks for.
    void FillBar() {
        w.prefs().SetInt("XP1", 999);
        GameProgress::instance->ProgressSliderUpdate();
    }
    void OpenLevelUpPanel() { Control("LevelUpButton").GetComponent<engine::Button>()->Click(); }
};

TEST_F(TutorialTest, AFreshGameWalksThroughTheFourSteps) {
    Open();
    EXPECT_EQ(Panels(), "1000") << "tap the trains";
    for (int tap = 1; tap <= 6; ++tap) TapTrain();
    EXPECT_EQ(TutorialController::TrainClickCount, 6);
    EXPECT_EQ(Panels(), "1000") << "six taps leave the step open";
    TapTrain();
    EXPECT_EQ(Panels(), "0100") << "the seventh passes it";
    EXPECT_EQ(Stored(), "1000/0");

    Control("TrackUpgButt0").GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Panels(), "0001") << "in the line's panel: buy";
    EXPECT_EQ(Stored(), "1100/0");
    SetCash(0);
    GameProgress::instance->TrainsAmountUpgrade();
    EXPECT_EQ(Panels(), "0001") << "a purchase refused teaches nothing yet";
    SetCash(999, 1);
    Control("TrainsAmountUpgBut").GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Panels(), "0000") << "no panel until the bar fills";
    EXPECT_EQ(Stored(), "1101/0");
    Control("TrackUpgPanelCloseBut").GetComponent<engine::Button>()->Click();

    FillBar();
    EXPECT_EQ(Panels(), "0010") << "the bar's panel points at the level-up button";
    OpenLevelUpPanel();
    EXPECT_EQ(Panels(), "0000");
    EXPECT_EQ(Stored(), "1111/1") << "the guide is over";
}

// The buy step's hand points at the trains button without hiding its price, and shows nowhere
// while that button is hidden (it had stayed where it was made, in the screen's corner).
TEST_F(TutorialTest, TheBuyStepsHandLeavesThePriceInSightAndGoesWithItsButton) {
    Open();
    w.prefs().SetInt("PassedTutors0", 1);
    Control("TrackUpgButt0").GetComponent<engine::Button>()->Click();
    Frames(2);
    ASSERT_EQ(Panels(), "0001");
    auto* pointer = Control("TutorPanel3").GetComponentInChildren<TutorPointer>();
    ASSERT_NE(pointer, nullptr);
    const auto* hand = pointer->gameObject().GetComponent<engine::Image>();
    const engine::Rect handBox = pointer->gameObject().GetComponent<engine::UiRect>()->CanvasRect();
    const engine::Rect button =
        Control("TrainsAmountUpgBut").GetComponent<engine::UiRect>()->CanvasRect();
    const engine::Rect price =
        Control("TrainsAmountUpgCostText").GetComponent<engine::UiRect>()->CanvasRect();
    EXPECT_TRUE(hand->enabled);
    EXPECT_TRUE(handBox.Overlaps(button)) << "the hand is at the trains button";
    EXPECT_FALSE(handBox.Overlaps(price)) << "the hand hides the price";

    Control("TrainsAmountUpgBut").SetActive(false);
    Frames(1);
    EXPECT_FALSE(hand->enabled) << "a hand pointing at nothing";
    Control("TrainsAmountUpgBut").SetActive(true);
    Frames(1);
    EXPECT_TRUE(hand->enabled);
}

TEST_F(TutorialTest, APurchaseBeforeTheLinesPanelWasOpenedLeavesTheBuyStepForLater) {
    Open();
    for (int tap = 1; tap <= 7; ++tap) TutorialController::instance->CountTrainTap();
    SetCash(999, 1);
    GameProgress::instance->TicketPriceUpgrade();
    EXPECT_EQ(Stored(), "1000/0");
    EXPECT_EQ(Panels(), "0100");
    UIManager::instance->TrackUpgPanelOpen(0);
    EXPECT_EQ(Panels(), "0001");
}

TEST_F(TutorialTest, OnlyTapsThatBoostALineCount) {
    struct Case {
        const char* name;
        bool timedBoost, panelOpen;
        int counted;
    };
    const Case cases[] = {
        {"a train tap", false, false, 1},
        {"during a timed boost", true, false, 0},
        {"with a panel of the screen open", false, true, 0},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = TutorialController::TrainClickCount;
        BoostState::Boosted = c.timedBoost;
        const engine::Vec2 p = TrainPoint();
        UIManager::instance->goldMetro.GoldMetroPanel->SetActive(c.panelOpen);
        w.engine().input().Push({engine::PointerEvent::Type::Down, p});
        w.engine().input().Push({engine::PointerEvent::Type::Up, p});
        Frames(1);
        EXPECT_EQ(TutorialController::TrainClickCount - before, c.counted);
        UIManager::instance->goldMetro.GoldMetroPanel->SetActive(false);
        BoostState::Boosted = false;
        Seconds(2);
    }
}

TEST_F(TutorialTest, TheCountStartsAgainAfterARestartButPassedStepsStay) {
    Open();
    for (int i = 0; i < 6; ++i) TutorialController::instance->CountTrainTap();
    EXPECT_EQ(TutorialController::TrainClickCount, 6);
    // A restart of the app: the process state is new, the store is kept.
    w.Restart();
    ResetGameWideState();
    RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
    Open();
    EXPECT_EQ(TutorialController::TrainClickCount, 0);
    for (int i = 0; i < 6; ++i) TutorialController::instance->CountTrainTap();
    EXPECT_EQ(Panels(), "1000");
    TutorialController::instance->CountTrainTap();
    EXPECT_EQ(Panels(), "0100");

    w.Restart();
    ResetGameWideState();
    RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
    Open();
    EXPECT_EQ(Panels(), "0100") << "step 0 stays passed";
}

TEST_F(TutorialTest, TheLevelUpPanelEndsTheGuideWhicheverStepsWereDone) {
    Open();
    FillBar();
    EXPECT_EQ(Panels(), "1010") << "the bar's panel comes beside the open step's";
    OpenLevelUpPanel();
    EXPECT_EQ(Stored(), "0010/1");
    EXPECT_EQ(Panels(), "0000") << "nothing left over once the guide is over";
    // Nothing acts any more.
    for (int i = 0; i < 10; ++i) TutorialController::instance->CountTrainTap();
    UIManager::instance->TrackUpgPanelOpen(0);
    EXPECT_EQ(Stored(), "0010/1");
    EXPECT_EQ(Panels(), "0000");
}

TEST_F(TutorialTest, ASceneStartShowsTheOpenStepOrNothingOnceTheGuideIsOver) {
    struct Case {
        const char* name;
        int passed[4];
        int over;
        const char* panels;
    };
    const Case cases[] = {
        {"fresh", {0, 0, 0, 0}, 0, "1000"},
        {"taps done", {1, 0, 0, 0}, 0, "0100"},
        {"line panel done first", {0, 1, 0, 0}, 0, "1000"},
        // A game saved before there was a buy step: it is asked for in the line's panel.
        {"both done, nothing bought", {1, 1, 0, 0}, 0, "0000"},
        {"taps, line panel and purchase done", {1, 1, 0, 1}, 0, "0000"},
        {"guide over", {0, 0, 0, 0}, 1, "0000"},
        {"guide over, steps stored", {1, 1, 1, 1}, 1, "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        for (int i = 0; i < 4; ++i)
            w.prefs().SetInt("PassedTutors" + std::to_string(i), c.passed[i]);
        w.prefs().SetInt("TutorPassed", c.over);
        Open();
        EXPECT_EQ(Panels(), c.panels);
        // The bar's panel only while the last step and the guide are open.
        FillBar();
        EXPECT_EQ(Panels()[2], c.over || c.passed[2] ? '0' : '1');
    }
}

// The first step's hand while the golden train runs round the first line, passing its train:
// every frame it points at a part of that train, keeps off the golden train's drawing and off
// the step's card, and a tap where it points boosts the line without catching the golden train.
TEST_F(TutorialTest, TheHandPointsAtATrainToTapWhileTheGoldenOnePassesIt) {
    Open();
    ASSERT_EQ(Panels(), "1000");
    Seconds(10);  // the train and its carriages out on the line, off the golden train's start
    LevelController& city = *LevelController::instance;
    city.trainSpawners[0]->SpawnGoldTrain(*city.GoldTrainTemplate);
    const engine::GameObject& panel = Control("TutorPanel0");
    const auto& pointer = *panel.GetComponentInChildren<TutorPointer>();
    const engine::Rect card = panel.Find("TutorCard")->GetComponent<engine::UiRect>()->CanvasRect();
    const auto& camera = *w.scene().FindObjectOfType<engine::Camera>();
    auto canvasOf = [&](const engine::GameObject& o) { return camera.WorldToCanvas(o.position()); };
    auto golden = [&]() -> const engine::GameObject* {
        for (TrainController* t : w.scene().FindObjectsOfType<TrainController>())
            if (t->Gold && !t->gameObject().removed()) return &t->gameObject();
        return nullptr;
    };
    // The golden drawing reaches under 40 px from its centre; its tap target about 70.
    constexpr float kDrawing = 40, kTapTarget = 75, kPassing = 220;
    int passingFrames = 0, taps = 0;
    for (int f = 0; f < 60 * 60 && golden(); ++f) {
        Frames(1);
        const engine::GameObject* gold = golden();
        if (!gold || !pointer.aimed) continue;
        const engine::Vec2 g = canvasOf(*gold), at = pointer.aimed->at;
        const engine::Rect hand = pointer.gameObject().GetComponent<engine::UiRect>()->CanvasRect();
        ASSERT_GE(hand.DistanceTo(g), kDrawing)
            << "frame " << f << ": the hand on the golden train at " << g.x << " " << g.y;
        ASSERT_FALSE(hand.Overlaps(card)) << "frame " << f << ": the hand on the card";
        const engine::GameObject& loco = city.trainSpawners[0]->trains.at(0)->gameObject();
        if (std::hypot(g.x - canvasOf(loco).x, g.y - canvasOf(loco).y) > kPassing) continue;
        ++passingFrames;
        // Now and then, a tap where the hand points, once the golden train is off its target.
        if (passingFrames % 15 != 0 || std::hypot(g.x - at.x, g.y - at.y) < kTapTarget) continue;
        const int counted = TutorialController::TrainClickCount;
        w.engine().input().Push({engine::PointerEvent::Type::Down, at});
        w.engine().input().Push({engine::PointerEvent::Type::Up, at});
        Frames(1);
        ++taps;
        EXPECT_EQ(TutorialController::TrainClickCount, counted + 1) << "frame " << f;
        ASSERT_FALSE(UIManager::instance->goldMetro.GoldMetroPanel->activeSelf()) << "frame " << f;
        if (TutorialController::TrainClickCount >= TutorialController::kTapsToPass - 1) break;
    }
    EXPECT_GT(passingFrames, 0) << "the golden train never came near the train";
    EXPECT_GT(taps, 0);
}

TEST_F(TutorialTest, TheGuidesPanelsTakeNoPresses) {
    Open();
    FillBar();
    ASSERT_EQ(Panels(), "1010");
    // A press anywhere on a panel goes through to what lies under it.
    for (int i : {0, 2}) {
        const engine::GameObject& panel = Control("TutorPanel" + std::to_string(i));
        for (const auto& part : panel.children()) {
            const auto* rect = part->GetComponent<engine::UiRect>();
            ASSERT_NE(rect, nullptr);
            const engine::Rect r = rect->CanvasRect();
            const engine::GameObject* hit =
                engine::UiEvents::HitTest(w.scene(), {r.x + r.w / 2, r.y + r.h / 2});
            for (const engine::GameObject* o = hit; o; o = o->parent())
                EXPECT_NE(o, &panel) << part->name << " of panel " << i;
        }
    }
}

}  // namespace
}  // namespace city_test

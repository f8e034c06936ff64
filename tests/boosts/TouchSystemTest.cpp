// Taps on the city: a tap on a train runs its line three times as fast for 1.7 s with the boost
// effect and a light haptic tap, a tap on the golden train opens its bonus, every touch shows
// the tap effect; and the all-lines burst and factor that the other boosts use.
#include <gtest/gtest.h>

#include <optional>

#include "boosts/BoostState.h"
#include "boosts/TouchSystem.h"
#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "progress/GameProgress.h"
#include "progress/UIManager.h"
#include "support/CityScene.h"

namespace city_test {
namespace {

class TouchSystemTest : public CityScene {
  protected:
    void SetUp() override {
        CityScene::SetUp();
        w.prefs().SetInt("TrainsAmount0", 3);
        w.prefs().SetInt("TracksAmountInCity0", 2);
        Open();
        Seconds(12);  // the trains of lines 0 and 1 are out
        ShowMissions({1, 7, 0});
    }
    TouchSystem& touch() { return *w.scene().FindObjectOfType<TouchSystem>(); }
    const engine::Camera& camera() { return *w.scene().FindObjectOfType<engine::Camera>(); }
    TrainSpawner& Line(int t) { return *LevelController::instance->trainSpawners[t]; }

    // A canvas point over the object that no control of the screen covers.
    std::optional<engine::Vec2> FreePoint(const engine::GameObject& o) {
        const engine::Vec2 p = camera().WorldToCanvas(o.position());
        if (p.x < 0 || p.y < 0 || p.x > engine::kCanvasWidth || p.y > engine::kCanvasHeight)
            return std::nullopt;
        if (engine::UiEvents::HitTest(w.scene(), p)) return std::nullopt;
        return p;
    }
    // Runs until a train of line `t` stands where a tap reaches it, and returns that point.
    engine::Vec2 TrainPoint(int t) {
        for (int f = 0; f < 6000; ++f) {
            for (TrainController* train : Line(t).trains)
                if (auto p = FreePoint(train->gameObject())) return *p;
            Frames(1);
        }
        ADD_FAILURE() << "no train of line " << t << " came out from under the controls";
        return {};
    }
    void Tap(engine::Vec2 p) {
        w.engine().input().Push({engine::PointerEvent::Type::Down, p});
        w.engine().input().Push({engine::PointerEvent::Type::Up, p});
        Frames(1);
    }
    float Factor(int t) { return GameData::TrainSpeedAcceleration[t]; }
    bool EffectOn(int t) {
        for (TrainController* train : Line(t).trains)
            if (!train->boostParticle->gameObject().activeSelf()) return false;
        return !Line(t).trains.empty();
    }
    int Haptics() { return w.engine().services().haptics.taps(); }
};

TEST_F(TouchSystemTest, ATrainTapRunsItsLineThreeTimesAsFastForAMoment) {
    int boosting = 0;
    touch().boostingTap = [&boosting] { ++boosting; };
    Tap(TrainPoint(0));
    EXPECT_FLOAT_EQ(Factor(0), 3);
    EXPECT_FLOAT_EQ(Factor(1), 1) << "only the tapped line";
    EXPECT_TRUE(EffectOn(0));
    EXPECT_FALSE(EffectOn(1));
    EXPECT_EQ(Haptics(), 1);
    EXPECT_EQ(MissionValue(1), 1);
    EXPECT_EQ(boosting, 1) << "the tutorial hears of it";
    Seconds(1.75);
    EXPECT_FLOAT_EQ(Factor(0), 1);
    EXPECT_FALSE(EffectOn(0));
}

TEST_F(TouchSystemTest, EachTapGivesItsLineTheWholeMomentAgain) {
    Tap(TrainPoint(0));
    Seconds(1.0);
    Tap(TrainPoint(0));
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Factor(0), 3) << "1.7 s after the second tap, not the first";
    Seconds(0.75);
    EXPECT_FLOAT_EQ(Factor(0), 1);
    EXPECT_EQ(MissionValue(1), 2);
}

TEST_F(TouchSystemTest, WhatATapDoesDependsOnVibrationTimedBoostsAndOpenPanels) {
    struct Case {
        const char* name;
        int vibro;  // -1: never stored (vibration on)
        bool timedBoost, panelOpen;
        float factor;
        int haptics, mission;
    };
    const Case cases[] = {
        {"vibration never set", -1, false, false, 3, 1, 1},
        {"vibration off", 0, false, false, 3, 0, 1},
        {"during a timed boost", 1, true, false, 1, 0, 1},
        {"a panel open", 1, false, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seconds(2);                                                    // any boost before has ended
        if (c.vibro >= 0) w.prefs().SetInt(PrefKeys::Vibro, c.vibro);  // the first case: none
        BoostState::Boosted = c.timedBoost;
        const engine::Vec2 p = TrainPoint(0);
        UIManager::instance->goldMetro.GoldMetroPanel->SetActive(c.panelOpen);
        MissionsSystem::CurrentValues.at(1) = 0;
        const int haptics = Haptics();
        Tap(p);
        EXPECT_FLOAT_EQ(Factor(0), c.factor);
        EXPECT_EQ(Haptics() - haptics, c.haptics);
        EXPECT_EQ(MissionValue(1), c.mission);
        UIManager::instance->goldMetro.GoldMetroPanel->SetActive(false);
        BoostState::Boosted = false;
    }
}

TEST_F(TouchSystemTest, TheGoldenTrainIsCaughtByATapNearItAndOpensItsBonus) {
    LevelController::instance->trainSpawners[0]->SpawnGoldTrain(
        *LevelController::instance->GoldTrainTemplate);
    TrainController* gold = nullptr;
    std::optional<engine::Vec2> p;
    for (int f = 0; f < 600 && !p; ++f) {
        Frames(1);
        for (TrainController* t : w.scene().FindObjectsOfType<TrainController>())
            if (t->Gold && !t->gameObject().removed()) gold = t;
        if (gold) p = FreePoint(gold->gameObject());
    }
    ASSERT_TRUE(p.has_value());
    // A thumb's width off its drawing (a 6 x 3 locomotive, under 40 px either way from its
    // centre) still catches it: the target is larger than the train.
    Tap({p->x + 45, p->y});
    EXPECT_TRUE(UIManager::instance->goldMetro.GoldMetroPanel->activeSelf());
    // Caught, it is gone by the end of the tap's frame: `gold` points at freed memory now.
    for (TrainController* t : w.scene().FindObjectsOfType<TrainController>())
        EXPECT_FALSE(t->Gold && !t->gameObject().removed());
    EXPECT_EQ(MissionValue(7), 1);
    EXPECT_GT(GameProgress::GoldMetroBonus.value, 0);
}

TEST_F(TouchSystemTest, EveryTouchShowsTheTapEffectUnderItEvenOnEmptyGround) {
    ASSERT_NE(touch().tapParticle, nullptr);
    EXPECT_FALSE(touch().tapParticle->isPlaying());
    // The top of the city, clear of the lines and of every control.
    std::optional<engine::Vec2> empty;
    for (float y = 400; y < 1200 && !empty; y += 40)
        for (float x = 100; x < 1000 && !empty; x += 40) {
            const engine::Vec2 q{x, y};
            const engine::Ray ray = camera().ScreenPointToRay(q);
            const auto& physics = w.engine().physics();
            if (!engine::UiEvents::HitTest(w.scene(), q) &&
                !physics.Raycast(w.scene(), ray, 1000, ~0))
                empty = q;
        }
    ASSERT_TRUE(empty.has_value());
    Tap(*empty);
    EXPECT_TRUE(touch().tapParticle->isPlaying());
    const engine::Vec3 at = touch().tapParticle->gameObject().position();
    const engine::Vec3 ground = camera().CanvasToGround(*empty);
    EXPECT_NEAR(at.x, ground.x, 1e-3);
    EXPECT_NEAR(at.z, ground.z, 1e-3);
    EXPECT_FLOAT_EQ(at.y, 0);
    EXPECT_FLOAT_EQ(Factor(0), 1) << "a touch on nothing boosts nothing";

    // While the "Tap Boost!" runs, any touch bursts every line.
    BoostState::BoostAllLines = true;
    Tap(*empty);
    for (int t = 0; t < 5; ++t) EXPECT_FLOAT_EQ(Factor(t), 3) << t;
}

TEST_F(TouchSystemTest, TheAllLinesBurstAndTheSetFactorOfTheOtherBoosts) {
    touch().BoostAllLines();
    for (int t = 0; t < 5; ++t) EXPECT_FLOAT_EQ(Factor(t), 3);
    EXPECT_TRUE(EffectOn(0));
    EXPECT_TRUE(EffectOn(1));
    Seconds(1.0);
    Tap(TrainPoint(1));  // line 1's own moment ends later than the burst
    Seconds(0.75);
    EXPECT_FLOAT_EQ(Factor(0), 1);
    EXPECT_FALSE(EffectOn(0));
    // The burst's end slows every line, line 1 too; its own end comes later and finds it slow.
    EXPECT_FLOAT_EQ(Factor(1), 1);

    // A timed boost taken within a tap's 1.7 s sets every line's speed; the tap's end still
    // puts out its glow on time and leaves the boost's speed alone.
    Tap(TrainPoint(0));
    BoostState::Boosted = true;  // as the boost panel's take does
    touch().SetLinesAcceleration(6);
    for (int t = 0; t < 5; ++t) EXPECT_FLOAT_EQ(Factor(t), 6);
    Seconds(2);
    for (int t = 0; t < 5; ++t) EXPECT_FLOAT_EQ(Factor(t), 6) << "the timed boost's speed";
    EXPECT_FALSE(EffectOn(0)) << "the tap's glow ended after its 1.7 s";
    BoostState::Boosted = false;
    touch().SetLinesAcceleration(1);
    for (int t = 0; t < 5; ++t) EXPECT_FLOAT_EQ(Factor(t), 1);
}

}  // namespace
}  // namespace city_test

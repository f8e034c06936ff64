// The timed boosts on the real city scene: an offer every 45 to 70 s for 7 s, the boost panel
// with its plain and advertised takes, the three boosts and their countdowns, and money x2
// through the sponsor card, going on across a change of scene but not past a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "boosts/BoostSystem.h"
#include "boosts/TouchSystem.h"
#include "economy/GameData.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "progress/MainUpgButton.h"
#include "progress/UIManager.h"
#include "scenes/GameScenes.h"
#include "support/CityScene.h"
#include "support/TestSupport.h"

namespace city_test {
namespace {

// Both formats drop the fraction instead of rounding it: 299.98 gives 04:59, and 247.5, which is 4
// × 60 + 7.5, gives 04:07. The row at -0.01 stands for a last frame that runs a little past the
// end: it has to read 00:00, with no minus sign.
TEST(BoostTexts, CountdownsInWholeSecondsCutTowardZero) {
    struct Case {
        float remaining;
        const char* boost;    // a boost's countdown (none is longer than 54 s)
        const char* moneyX2;  // money x2's
    };
    const Case cases[] = {
        {300, nullptr, "05:00"},    {299.98f, nullptr, "04:59"}, {247.5f, nullptr, "04:07"},
        {60, nullptr, "01:00"},     {54, "00:54", "00:54"},      {53.98f, "00:53", "00:53"},
        {10, "00:10", "00:10"},     {9.99f, "00:09", "00:09"},   {0.5f, "00:00", "00:00"},
        {-0.01f, "00:00", "00:00"},
    };
    for (const Case& c : cases) {
        // A null here marks a time longer than a boost can have left, so that row checks only the
        // money x2 text.
        if (c.boost) {
            EXPECT_EQ(BoostSystem::BoostTimerText(c.remaining), c.boost) << c.remaining;
        }
        EXPECT_EQ(BoostSystem::MoneyX2Text(c.remaining), c.moneyX2) << c.remaining;
    }
}

// The helpers look up BoostSystem::instance again at each call and keep no reference, so they
// still reach the current scene's system after a test has loaded the city anew.
class BoostSystemTest : public CityScene {
  protected:
    BoostSystem& boosts() { return *BoostSystem::instance; }
    const BoostView& view() { return boosts().view; }
    // Holds only while the engine's ads service is a StandInAds: the pointer cast gives null for
    // another type, and the result is dereferenced at once.
    engine::StandInAds& ads() {
        return *dynamic_cast<engine::StandInAds*>(w.engine().services().ads.get());
    }
    // The kind whose offer icon is shown, or -1.
    int Offered() {
        // With several icons showing, the lowest kind would be returned.
        for (int k = 0; k < BoostView::kKinds; ++k)
            if (view().Boosts[k]->activeSelf()) return k;
        return -1;
    }
    // Runs until an offer shows (at most `limit` seconds); the seconds it took, or -1.
    double UntilOffered(double limit = 80) {
        // Steps one frame at a time, 60 to the second, so the result is exact to a frame: an offer
        // on frame 2700 returns 45.0. The default limit of 80 s leaves room above the longest wait
        // of 70 s, and the -1 of a timeout fails any check for a positive or minimum time.
        for (int f = 1; f <= limit * 60; ++f) {
            Frames(1);
            if (Offered() >= 0) return f / 60.0;
        }
        return -1;
    }
    // Offers the boost of `kind` at once and opens the panel on it.
    void OpenPanelOn(int kind) {
        // Choosing the kind by hand skips both the random choice and the wait of 45 s or more. The
        // icon must be named after its kind, "Boost2" for kind 2.
        boosts().rndBoost = kind;
        view().Boosts[kind]->SetActive(true);
        Press("Boost" + std::to_string(kind));
    }
    // Watches the sponsor card to its end and closes it.
    void WatchAd() {
        // A failed ASSERT leaves only this helper, not the test that called it; the checks after
        // the call still run.
        ASSERT_EQ(ads().state(), engine::StandInAds::State::Showing);
        // The extra 0.1 s, six frames, keeps rounding in the summed frame times from leaving the
        // card just short of its end.
        Seconds(ads().showSeconds + 0.1);
        Press("SponsorCloseBut");
    }
    float Factor(int t) { return GameData::TrainSpeedAcceleration[t]; }
    bool Shown(engine::GameObject* o) { return o && o->activeSelf(); }
};

TEST_F(BoostSystemTest, AnOfferComesEvery45To70SecondsAndGoes7SecondsLater) {
    for (uint64_t seed : {1, 2, 3, 7, 11, 42}) {
        SCOPED_TRACE(seed);
        // Each seed plays in a world of its own instead of the fixture's, and the game-wide state
        // is reset first because statics outlive the world that changed them.
        testing_support::TestWorld world(seed);
        ResetGameWideState();
        RegisterGameScenes(world.engine(), {testing_support::ContentDir()});
        world.engine().LoadScene("Game");
        world.RunFrames(1);
        const BoostView& v = BoostSystem::instance->view;
        auto offered = [&v] {
            for (int k = 0; k < BoostView::kKinds; ++k)
                if (v.Boosts[k]->activeSelf()) return k;
            return -1;
        };
        // Frame numbers of the first offer, its end and the second offer; -1 means not seen yet.
        // An event that never comes keeps its -1 and fails the range checks below.
        int shownAt = -1, hiddenAt = -1, nextAt = -1;
        // 160 s hold the longest possible run: a wait of 70 s, an offer of 7 s and another wait of
        // 70 s make 147 s.
        for (int f = 1; f <= 160 * 60 && nextAt < 0; ++f) {
            world.RunFrames(1);
            const bool on = offered() >= 0;
            if (on && shownAt < 0) shownAt = f;
            if (!on && shownAt >= 0 && hiddenAt < 0) hiddenAt = f;
            if (on && hiddenAt >= 0) nextAt = f;
        }
        EXPECT_GE(shownAt, 45 * 60);
        // One frame of slack, as a wait of exactly 70 s may end on the frame after.
        EXPECT_LE(shownAt, 70 * 60 + 1);
        EXPECT_NEAR((hiddenAt - shownAt) / 60.0, 7, 2 / 60.0) << "the icon empties over 7 s";
        EXPECT_GE(nextAt - hiddenAt, 45 * 60) << "then the next wait begins";
        EXPECT_LE(nextAt - hiddenAt, 70 * 60 + 1);
    }
    // Leaves nothing of the last seed's world in the statics for the tests that follow.
    ResetGameWideState();
}

TEST_F(BoostSystemTest, TheOfferIconEmptiesAndItsPressOpensThePanelOnThatBoost) {
    Open();
    ASSERT_GT(UntilOffered(), 0);
    const int kind = Offered();
    // Half of the offer's 7 s, so the icon should be half full.
    Seconds(3.5);
    EXPECT_NEAR(view().OfferFills[kind]->fillAmount, 0.5f, 0.01f);
    Press("Boost" + std::to_string(kind));
    EXPECT_EQ(Offered(), -1);
    EXPECT_TRUE(Shown(view().BoostPanel));
    EXPECT_EQ(view().BoostText->text, boosts().boostTexts[kind]);
    EXPECT_EQ(view().BoostImg->sprite, boosts().BoostSprites[kind]);
    EXPECT_EQ(view().offer.amount->text, kind == 2 ? "27 sec" : "6 sec");
    // The panel stops the offers: none comes while it is open.
    EXPECT_LT(UntilOffered(150), 0);
    EXPECT_TRUE(UIManager::instance->AtLeastOnePanelIsActive()) << "taps wait for the panel";
}

TEST_F(BoostSystemTest, EachBoostRunsItsLengthThenTheOffersStartAgain) {
    struct Case {
        int kind;
        bool withAd;
        float factor;  // of every line while it runs
        int seconds;
        const char* firstText;
    };
    // An ad doubles the length and leaves the factor alone: 6 s become 12 and 27 become 54. The
    // first text is a second lower than the length because one frame has already gone: 6 - 1/60 is
    // about 5.98, cut to 00:05.
    const Case cases[] = {
        {0, false, 6, 6, "00:05"}, {1, false, 4, 6, "00:05"}, {2, false, 1, 27, "00:26"},
        {0, true, 6, 12, "00:11"}, {2, true, 1, 54, "00:53"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.withAd ? " with an ad" : ""));
        Fresh();
        Open();
        // Mission 8 has to be on show before the boost is taken, for its value is expected to be 1
        // right after the take.
        ShowMissions({8, 0, 1});
        Seconds(2.5);  // an advertisement has loaded
        OpenPanelOn(c.kind);
        if (c.withAd) {
            Press("AdTakeBonusBut");
            WatchAd();
        } else {
            Press("TakeBonusBut");
        }
        EXPECT_FALSE(Shown(view().BoostPanel));
        EXPECT_TRUE(BoostSystem::Boosted);
        EXPECT_EQ(BoostSystem::BoostAllLines, c.kind == 2);
        EXPECT_EQ(MissionValue(8), 1);
        EXPECT_TRUE(Shown(view().TimerPanel));
        EXPECT_EQ(view().timerText->text, c.firstText) << "the first frame already counts";
        EXPECT_EQ(view().timerBoostImg->sprite, boosts().BoostSprites[c.kind]);
        for (int t = 0; t < 5; ++t) EXPECT_FLOAT_EQ(Factor(t), c.factor) << "line " << t;
        EXPECT_FLOAT_EQ(boosts().TapParticle->localScale.x, c.kind == 2 ? 5 : 1);

        // Stops with about 9.5 s left, then with about 0.5 s. For the 12 s boost that is 2.5 s and
        // then 9 s more. A 6 s boost never shows 00:09 and goes straight to its last half second.
        if (c.seconds > 10) {
            Seconds(c.seconds - 9.5);
            EXPECT_EQ(view().timerText->text, "00:09") << "one digit below ten seconds";
            Seconds(9);
        } else {
            Seconds(c.seconds - 0.5);
        }
        EXPECT_EQ(view().timerText->text, "00:00");
        for (int t = 0; t < 5; ++t) EXPECT_FLOAT_EQ(Factor(t), c.factor) << "to its end";
        // Goes 0.1 s past the half second that was left, so the boost must have ended and undone
        // its changes.
        Seconds(0.6);
        EXPECT_FALSE(Shown(view().TimerPanel));
        EXPECT_FALSE(BoostSystem::Boosted);
        EXPECT_FALSE(BoostSystem::BoostAllLines);
        for (int t = 0; t < 5; ++t) EXPECT_FLOAT_EQ(Factor(t), 1);
        EXPECT_FLOAT_EQ(boosts().TapParticle->localScale.x, 1);
        const double next = UntilOffered();
        EXPECT_GE(next, 45);
        EXPECT_LE(next, 70.1);
    }
}

TEST_F(BoostSystemTest, WhileTapBoostRunsEveryTouchBurstsEveryLine) {
    Open();
    OpenPanelOn(BoostSystem::kTapBoost);
    Press("TakeBonusBut");
    // A touch on the ground, clear of every control.
    const engine::Vec2 ground{540, 900};
    // If a control lay under this point the touch could go to it, and the test would no longer be
    // about a tap on the city.
    ASSERT_EQ(engine::UiEvents::HitTest(w.scene(), ground), nullptr);
    // Down and up are both queued before the one frame runs, so that frame handles a whole tap.
    w.engine().input().Push({engine::PointerEvent::Type::Down, ground});
    w.engine().input().Push({engine::PointerEvent::Type::Up, ground});
    Frames(1);
    for (int t = 0; t < 5; ++t) EXPECT_FLOAT_EQ(Factor(t), 3) << "line " << t;
    Seconds(1.8);
    for (int t = 0; t < 5; ++t) EXPECT_FLOAT_EQ(Factor(t), 1);
}

TEST_F(BoostSystemTest, AnAdvertisementReadyOffersTwiceTheTimeBesideThePlainTake) {
    Open();
    ASSERT_FALSE(ads().IsReady());
    OpenPanelOn(0);
    EXPECT_TRUE(Shown(view().offer.ad)) << "in its place while the ad loads";
    EXPECT_FALSE(view().offer.ad->GetComponent<engine::Button>()->interactable);
    // The take button's place without an ad, kept to show below that it moves aside once there is
    // one.
    const float plainX = view().offer.plain.takeX;
    Press("BoostPanelCloseBut");
    Seconds(2.5);
    ASSERT_TRUE(ads().IsReady());
    OpenPanelOn(2);
    EXPECT_TRUE(view().offer.ad->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(view().offer.adAmount->text, "54 sec");
    const auto& take = *view().offer.take->GetComponent<engine::UiRect>();
    const auto& ad = *view().offer.ad->GetComponent<engine::UiRect>();
    // The two buttons stand at equal distances on either side of the anchor.
    EXPECT_FLOAT_EQ(take.anchoredPosition.x, -ad.anchoredPosition.x);
    EXPECT_NE(take.anchoredPosition.x, plainX);
    EXPECT_EQ(view().offer.take->GetComponent<engine::Image>()->sprite, "GreyUpdButton");
    EXPECT_EQ(view().offer.amount->color, engine::Color::Rgba8(229, 229, 229, 255));
}

TEST_F(BoostSystemTest, ClosingThePanelWithoutATakeStartsTheNextOfferWait) {
    Open();
    ASSERT_GT(UntilOffered(), 0);
    Press("Boost" + std::to_string(Offered()));
    // Time spent with the panel open must not count toward the next offer: after these 30 s the
    // full wait of at least 45 s is still to come.
    Seconds(30);
    Press("BoostPanelCloseBut");
    EXPECT_FALSE(Shown(view().BoostPanel));
    EXPECT_FALSE(BoostSystem::Boosted);
    const double next = UntilOffered();
    EXPECT_GE(next, 45);
    EXPECT_LE(next, 70.1);
}

TEST_F(BoostSystemTest, MoneyX2DoublesEveryFareFor300SecondsAfterTheSponsorCard) {
    Open();
    EXPECT_FALSE(Shown(view().MoneyX2But)) << "no advertisement ready yet";
    Seconds(2.5);
    EXPECT_TRUE(Shown(view().MoneyX2But));
    Press("MoneyX2But");
    WatchAd();
    EXPECT_FALSE(Shown(view().MoneyX2But));
    EXPECT_TRUE(Shown(view().MoneyX2Timer));
    EXPECT_EQ(view().MoneyX2TimerText->text, "04:59") << "05:00, then at once the counter";
    EXPECT_FLOAT_EQ(GameData::DoubleCoefficient, 2);
    EXPECT_FLOAT_EQ(GameData::TotalProfitCoefficient, 2);
    UIManager& ui = *UIManager::instance;
    EXPECT_TRUE(Shown(ui.hud.ProfitMultiplyerPan));
    EXPECT_EQ(ui.hud.moneyCoeffText->text, "x2.00");
    EXPECT_EQ(ui.hud.moneyCoeffText->color, MainUpgButton::kYellow);
    Seconds(1);
    EXPECT_NEAR(w.prefs().GetFloat("DoubleElapsedSeconds", -1), 1.02f, 0.05f)
        << "written as it runs";
    Seconds(2);
    EXPECT_TRUE(ads().IsReady()) << "the next advertisement loaded meanwhile";
    EXPECT_FALSE(Shown(view().MoneyX2But)) << "no second doubling while one runs";

    // With the 1 s and 2 s above this makes 299.9 s, so the doubling is in its last tenth of a
    // second: the text already reads 00:00 while the factor is still 2. The next 0.2 s cross the
    // end.
    Seconds(296.9);
    EXPECT_EQ(view().MoneyX2TimerText->text, "00:00");
    EXPECT_FLOAT_EQ(GameData::DoubleCoefficient, 2);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(GameData::DoubleCoefficient, 1);
    EXPECT_FLOAT_EQ(GameData::TotalProfitCoefficient, 1);
    EXPECT_FALSE(Shown(view().MoneyX2Timer));
    EXPECT_TRUE(Shown(view().MoneyX2But)) << "the button follows the advertisement again";
    EXPECT_FALSE(Shown(ui.hud.ProfitMultiplyerPan)) << "nothing multiplies the profit any more";
}

TEST_F(BoostSystemTest, TheButtonFollowsWhetherAnAdvertisementIsReady) {
    // Set before the city opens, so that no advertisement can become ready in the 10 s that
    // follow.
    ads().mode = engine::StandInAds::Mode::NeverFills;
    Open();
    Seconds(10);
    EXPECT_FALSE(Shown(view().MoneyX2But));
    ads().mode = engine::StandInAds::Mode::Fills;
    ads().Load();
    Seconds(2.5);
    EXPECT_TRUE(Shown(view().MoneyX2But));
}

TEST_F(BoostSystemTest, MoneyX2GoesOnAcrossASceneChangeButNotPastARestart) {
    Open();
    // Called directly, without the sponsor card, so that the 300 s start at a known moment.
    boosts().MoneyX2(BoostSystem::kMoneyX2Seconds);
    Seconds(100);
    // Frame times summed in single precision drift by a little over 300 s.
    auto aboutTwoHundredLeft = [this] {
        const std::string& t = view().MoneyX2TimerText->text;
        // 300 - 100 lies right on the edge of a second: 200.0 reads 03:20, but 199.99 is cut to
        // 03:19.
        return t == "03:19" || t == "03:20";
    };
    EXPECT_TRUE(aboutTwoHundredLeft()) << view().MoneyX2TimerText->text;
    Open();  // a new load of the city, as after the world map
    EXPECT_NEAR(w.prefs().GetFloat("DoubleElapsedSeconds", 0), 100, 0.2);
    EXPECT_FLOAT_EQ(GameData::DoubleCoefficient, 2);
    EXPECT_TRUE(Shown(view().MoneyX2Timer));
    EXPECT_TRUE(aboutTwoHundredLeft()) << view().MoneyX2TimerText->text;
    EXPECT_EQ(UIManager::instance->hud.moneyCoeffText->text, "x2.00");
    // Together with the first 100 s this leaves about half a second, which shows that the scene
    // change neither restarted the countdown nor shortened it.
    Seconds(199.5);
    EXPECT_FLOAT_EQ(GameData::DoubleCoefficient, 2);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(GameData::DoubleCoefficient, 1);

    boosts().MoneyX2(BoostSystem::kMoneyX2Seconds);
    Seconds(50);
    // A restart: a new process, the store kept.
    w.Restart();
    // The test process itself lives on, so its statics must be reset by hand to stand for a new
    // process; otherwise the old doubling could carry over.
    ResetGameWideState();
    RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
    Open();
    // The seconds written before the restart are still in the store, so it is not a lost value
    // that ends the doubling: the stored time alone must not bring it back.
    EXPECT_GT(w.prefs().GetFloat("DoubleElapsedSeconds", 0), 49);
    EXPECT_FLOAT_EQ(GameData::DoubleCoefficient, 1) << "the rest is lost";
    EXPECT_FALSE(Shown(view().MoneyX2Timer));
}

}  // namespace
}  // namespace city_test

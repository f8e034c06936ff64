// The gem train: its free unlock and hint, the countdown in real time across both scenes, the
// stops with their trips and yields, collecting once or threefold with the sponsor card, the
// catch-up for time away, and never two countdowns at once.
#include <gtest/gtest.h>

#include <string>

#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/Path.h"
#include "platform/Ui.h"
#include "worldmap/GemTrainController.h"
#include "worldmap/GemTrip.h"
#include "worldmap/MapScene.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/WorldMapSpawner.h"

namespace {

using map_test::MapScene;

// Drives the train through the real scenes: a test owns some cities, unlocks the train by its
// button and lets frames run, then reads the panel, the stored values and the controller. The
// countdown is static and outlives a scene, so tests that need a fresh one must stop it or replace
// it.
class GemTrainTest : public MapScene {
  protected:
    // The player owns `bought` cities beyond the first and stands on the map.
    void MapWith(int bought) {
        // Level 220 makes all twelve cities available, so only the number bought decides which
        // stops the train has. With 0 the player has just the first city, and the train has
        // nowhere to go.
        SetLevel(220);
        for (int c = 1; c <= bought; ++c) Own({c});
        OpenCityThenMap();
    }
    GemTrainController& Train() {
        EXPECT_NE(GemTrainController::instance, nullptr);
        return *GemTrainController::instance;
    }
    int Gems() { return Stored(PrefKeys::Gems, 0); }
    bool Ready() { return Stored(PrefKeys::GemsReady, 0) == 1; }
    int Stop() { return Stored(PrefKeys::StopNum, 0); }
    const GemTrainPanelView& Panel() { return Map().view.gemTrain; }
    // Long trips run in frames of the longest a frame may be (a tenth of a second), which
    // the countdown counts as any other.
    static constexpr float kLongFrame = 0.1f;
    // 300 seconds take about 3000 such frames, far fewer than at the ordinary frame length, which
    // keeps trips of fifteen minutes quick to test.
    void Travel(double seconds) { w.RunSeconds(seconds, kLongFrame); }
    // Runs until the gems are ready; the seconds it took.
    double SecondsUntilReady(double limit = 2000) {
        // Time is counted in whole frames, so the answer can be up to a tenth of a second over,
        // the tolerance the tests allow. It is 0 if the gems already wait. If they never come the
        // loop ends at the limit, and about 2000 is returned, which fails a comparison with a
        // trip's length instead of hanging.
        double t = 0;
        while (!Ready() && t < limit) {
            w.RunFrames(1, kLongFrame);
            t += kLongFrame;
        }
        return t;
    }
    // The first press opens the dialog and the second takes the plain yield, so the gems must be
    // ready before this is called; the dialog does not open otherwise.
    void Collect() { Press("CollectButton"), Press("GemsCollectBut"); }
};

TEST_F(GemTrainTest, TheUnlockShowsOnceACityIsBoughtWithItsHintUntilUsed) {
    const struct {
        const char* name;
        int bought;
        int hintPassed;
        bool button, hint;
    } cases[] = {
        {"only the first city", 0, 0, false, false},
        {"one city bought", 1, 0, true, true},
        {"the hint was passed", 1, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.prefs().DeleteAll();
        // Written before the map opens, since the hint is decided from the store. It is the same
        // flag that pressing the unlock button sets, so a hint once used does not return.
        w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::PassedTutors, 4), c.hintPassed);
        MapWith(c.bought);
        EXPECT_TRUE(Panel().GemTrainLocked->activeSelf());
        EXPECT_FALSE(Panel().GemTrainUnlocked->activeSelf());
        EXPECT_EQ(Shown("UnlockButton"), c.button);
        EXPECT_EQ(Shown("UnlockTutorPan"), c.hint);
        // A locked train has no panel to slide.
        Press("InfoImg");
        // The press on the handle must leave the panel's state alone until the train is unlocked.
        EXPECT_FALSE(Map().gemTrainOpened);
    }
}

TEST_F(GemTrainTest, UnlockedItTravelsFifteenMinutesToItsFirstStop) {
    MapWith(1);
    Press("UnlockButton");
    EXPECT_EQ(Stored(PrefKeys::GemTrainUnlocked), 1);
    EXPECT_EQ(Stored(PrefKeys::Indexed(PrefKeys::PassedTutors, 4)), 1);
    EXPECT_TRUE(Panel().GemTrainUnlocked->activeSelf());
    EXPECT_FALSE(Shown("UnlockTutorPan"));
    EXPECT_EQ(TextOf("TimerText"), "Next stop in: 00:15:00");
    EXPECT_EQ(Panel().NextStopImage->sprite, "City1");

    w.RunSeconds(55);
    // 900 - 55 leaves 845 seconds, which is 14 minutes and 5 seconds.
    EXPECT_EQ(TextOf("TimerText"), "Next stop in: 00:14:05");
    // The time travelled is kept in the store as it passes, which is what a later catch-up adds
    // the time away to.
    EXPECT_NEAR(w.prefs().GetFloat(PrefKeys::ElapsedSeconds), 55, 0.1);
    EXPECT_EQ(Panel().CollectButton->GetComponent<engine::Image>()->color.r, 0.5f) << "grey";

    const double rest = SecondsUntilReady();
    // Measured on from the 55 seconds already run, so the whole trip comes to 900.
    EXPECT_NEAR(rest, 900 - 55, 0.1);
    EXPECT_EQ(TextOf("TimerText"), "Gem collected");
    EXPECT_EQ(TextOf("NextStopText"), "Reached:");
    EXPECT_EQ(Panel().CollectButton->GetComponent<engine::Image>()->color.g, 235 / 255.0f);
    EXPECT_TRUE(Panel().CollectButton->GetComponent<engine::Animator>()->GetBool("Scale"));
    // The countdown must end itself on arrival; one left running could mark the next gems ready
    // too early.
    EXPECT_FALSE(GemTrainController::TimerCor.Running());
}

// The countdown belongs to an object kept across scenes: it runs on in the city.
TEST_F(GemTrainTest, TheCountdownRunsOnInTheCityScene) {
    MapWith(1);
    Press("UnlockButton");
    w.RunSeconds(100);
    OpenCity();
    // Exactly one controller: the one kept from the map must not be joined by another when the
    // city opens.
    EXPECT_EQ(w.scene().FindObjectsOfType<GemTrainController>().size(), 1u);
    EXPECT_EQ(Train().TimerText, nullptr) << "the map's text went with the map";
    // With the 100 seconds before, this makes 890, ten short of the arrival. The rest is run in
    // ordinary frames so that the badge can be read in the very frame the gems arrive.
    Travel(790);
    EXPECT_FALSE(Ready());
    // The map button counts the waiting gems from the frame they arrive in.
    const auto badge = [this] {
        // A hidden badge counts as 0, since its text may then hold an old number. The test
        // compares before and after because the badge may count other things as well.
        const engine::GameObject& img = w.scene().Lookup("WorldMapCounterImg");
        return img.activeSelf() ? std::stoi(TextOf("WorldMapCounterText")) : 0;
    };
    const int before = badge();
    // Eleven seconds of frames for the ten that are left; the bound stops the loop if the gems
    // never come.
    for (int f = 0; f < 11 * 60 && !Ready(); ++f) w.RunFrames(1);
    EXPECT_TRUE(Ready());
    EXPECT_EQ(badge(), before + 1);
    // The map is built anew here, so its texts must come from the stored state and not from an
    // arrival it never saw.
    OpenMap();
    EXPECT_EQ(TextOf("TimerText"), "Gem collected");
    EXPECT_EQ(TextOf("NextStopText"), "Reached:");
}

TEST_F(GemTrainTest, TheCountdownIsInRealTimeWhateverTheTimeScale) {
    MapWith(1);
    Press("UnlockButton");
    // Were the countdown scaled, 300 seconds at three times the speed would already complete the
    // 900 of the trip.
    w.engine().SetTimeScale(3);
    Travel(300);
    EXPECT_NEAR(w.prefs().GetFloat(PrefKeys::ElapsedSeconds), 300, 0.1);
}

TEST_F(GemTrainTest, StopsFollowTheCitiesWithLongerTripsAndRicherYields) {
    MapWith(3);
    // Three stops give 10 + 12 + 14 = 36 gems and take 15 + 16 + 17 = 48 minutes.
    EXPECT_EQ(Panel().TotalGemsText->text, "36");
    EXPECT_EQ(Panel().TotalTimeText->text, "00:48:00");
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(Panel().CityPanels[k].row->activeSelf()) << k;
        EXPECT_EQ(Panel().CityPanels[k].GemsText->text, std::to_string(10 + 2 * k));
        EXPECT_EQ(Panel().CityPanels[k].TimeText->text, std::to_string(15 + k) + ":00");
    }
    EXPECT_FALSE(Panel().CityPanels[3].row->activeSelf());
    Press("UnlockButton");
    // Each stop adds a minute and two gems to the one before. The fourth entry is stop 0 again:
    // after the last owned city the train starts over, with the first trip's length and yield.
    const struct {
        int stop;
        double trip;
        int gems;
    } stops[] = {{0, 900, 10}, {1, 960, 12}, {2, 1020, 14}, {0, 900, 10}};
    int gems = Gems();
    for (const auto& s : stops) {
        SCOPED_TRACE(s.stop);
        EXPECT_EQ(Stop(), s.stop);
        EXPECT_TRUE(Panel().CityPanels[s.stop].NextStopMark->activeSelf());
        // A collect starts the next trip at once, so each wait is measured from the collect before
        // it.
        EXPECT_NEAR(SecondsUntilReady(), s.trip, 0.1);
        Press("CollectButton");
        EXPECT_EQ(TextOf("GemsPanel/CollectGemsText"), std::to_string(s.gems));
        Press("GemsCollectBut");
        gems += s.gems;
        EXPECT_EQ(Gems(), gems);
        EXPECT_EQ(TextOf("GemsText"), std::to_string(gems)) << "the map's gem counter";
        EXPECT_FALSE(Ready());
        EXPECT_FALSE(Shown("GemsPanel"));
        // A search held to position 0 asks whether the text starts this way. The figures are left
        // out, as the new trip is already running.
        EXPECT_EQ(TextOf("TimerText").rfind("Next stop in: ", 0), 0u);
        EXPECT_FALSE(Panel().CollectButton->GetComponent<engine::Animator>()->GetBool("Scale"));
    }
}

TEST_F(GemTrainTest, TheCollectDialogOpensOnlyOverWaitingGems) {
    MapWith(1);
    Press("UnlockButton");
    // Pressed while the train still travels: nothing may open.
    Press("CollectButton");
    EXPECT_FALSE(Shown("GemsPanel"));
    SecondsUntilReady();
    Press("CollectButton");
    EXPECT_TRUE(Shown("GemsPanel"));
    Press("GemsPanelCloseBut");
    EXPECT_FALSE(Shown("GemsPanel"));
    EXPECT_TRUE(Ready()) << "closing the dialog leaves the gems waiting";
}

TEST_F(GemTrainTest, TheSponsorCardTriplesTheGems) {
    MapWith(1);
    Press("UnlockButton");
    SecondsUntilReady();
    // Without a loaded ad the offer is grey and the threefold collect cannot be pressed, so the
    // check below stops the test early if the service is not ready.
    w.RunSeconds(3);  // the stand-in service has an ad loaded by now
    auto* ads = dynamic_cast<engine::StandInAds*>(w.engine().services().ads.get());
    ASSERT_TRUE(ads && ads->IsReady());
    Press("CollectButton");
    ASSERT_TRUE(Shown("AdGemsCollectBut"));
    EXPECT_EQ(TextOf("X3GemsText"), "30");
    const GemTrainPanelView& p = Panel();
    const float adX = p.collectOffer.ad->GetComponent<engine::UiRect>()->anchoredPosition.x;
    // The two buttons stand mirrored about the middle, at adX and -adX. While an ad can be taken
    // the plain button is the grey one, so that the offer stands out.
    EXPECT_EQ(p.collectOffer.take->GetComponent<engine::UiRect>()->anchoredPosition.x, -adX);
    EXPECT_EQ(p.collectOffer.take->GetComponent<engine::Image>()->sprite, "GreyUpdButton");
    EXPECT_EQ(p.collectOffer.amount->color, engine::Color::Rgba8(229, 229, 229, 255));

    const int before = Gems();
    Press("AdGemsCollectBut");
    EXPECT_EQ(ads->state(), engine::StandInAds::State::Showing);
    while (!ads->canClose()) w.RunFrames(1);
    Press("SponsorCloseBut");
    w.RunFrames(1);
    // Threefold in place of the plain yield, not on top of it: 30 more gems, not 40.
    EXPECT_EQ(Gems(), before + 30);
    EXPECT_FALSE(Ready());
    EXPECT_FALSE(Shown("GemsPanel"));
}

TEST_F(GemTrainTest, WithoutAnAdTheDialogsAdButtonStaysInPlaceGreyAndTakesNoPress) {
    MapWith(1);
    Press("UnlockButton");
    SecondsUntilReady();
    w.RunSeconds(3);
    Press("CollectButton");
    ASSERT_TRUE(Shown("AdGemsCollectBut"));
    Press("GemsPanelCloseBut");
    // The ad goes; the next opening must not offer it.
    auto* ads = dynamic_cast<engine::StandInAds*>(w.engine().services().ads.get());
    // Showing and closing uses up the loaded ad, and the check after it makes sure that no other
    // is ready when the dialog opens again.
    ads->Show();
    ads->Close();
    ASSERT_FALSE(ads->IsReady());
    Press("CollectButton");
    // A reference into the live panel, so the checks after the wait read the buttons as they are
    // then.
    const AdOffer& offer = Panel().collectOffer;
    EXPECT_TRUE(Shown("AdGemsCollectBut"));
    EXPECT_FALSE(offer.ad->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(offer.ad->GetComponent<engine::Image>()->color, AdOffer::kGrey);
    // With no ad to offer, the plain button takes the yellow face. Both buttons keep their places,
    // so nothing moves under the player's finger when the ad arrives.
    EXPECT_EQ(offer.take->GetComponent<engine::Image>()->sprite, "YellowButton");
    EXPECT_EQ(offer.take->GetComponent<engine::UiRect>()->anchoredPosition.x,
              -offer.ad->GetComponent<engine::UiRect>()->anchoredPosition.x);
    w.RunSeconds(2.5);  // the next ad has loaded while the dialog is open
    // The dialog must follow the ad while open; looking only once, at opening, would leave the
    // button grey.
    EXPECT_TRUE(offer.ad->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(offer.take->GetComponent<engine::Image>()->sprite, "GreyUpdButton");
}

TEST_F(GemTrainTest, ThePanelSlidesInAndOutByItsHandle) {
    MapWith(1);
    Press("UnlockButton");
    auto* rect = Panel().GemTrainPanel->GetComponent<engine::UiRect>();
    // The position is the constant with its sign turned, here and in the checks below.
    EXPECT_EQ(rect->anchoredPosition.y, -WorldMapController::kPanelClosedTop);
    Press("InfoImg");
    w.RunSeconds(0.6);
    // Compared exactly: 0.6 seconds is enough for a whole slide, and the slide must end on its
    // target rather than near it.
    EXPECT_EQ(rect->anchoredPosition.y, -WorldMapController::kPanelOpenTop);
    EXPECT_EQ(Panel().InfoImg->sprite, "Close");
    Press("InfoImg");
    // 0.2 seconds is too short for the slide to finish, so the next press meets a panel that is
    // still closing and has to open it again from where it is.
    w.RunSeconds(0.2);  // a press mid-slide turns it round
    Press("InfoImg");
    w.RunSeconds(0.6);
    EXPECT_EQ(rect->anchoredPosition.y, -WorldMapController::kPanelOpenTop);
    Press("InfoImg");
    w.RunSeconds(0.6);
    EXPECT_EQ(rect->anchoredPosition.y, -WorldMapController::kPanelClosedTop);
    EXPECT_EQ(Panel().InfoImg->sprite, "Train");
}

TEST_F(GemTrainTest, TheTrainModelRunsAlongTheRoadOfItsTrip) {
    // Two bought cities, so that after stop 0 there is a stop 1 with a road of its own; with one
    // city the train would run road 0 again.
    MapWith(2);
    auto* spawner = w.scene().FindObjectOfType<WorldMapSpawner>();
    ASSERT_NE(spawner->gemGoldTrain, nullptr);
    EXPECT_FALSE(spawner->gemGoldTrain->activeSelf()) << "a locked train is nowhere";
    Press("UnlockButton");
    // Half of the 900 seconds, so the model should be at half the road's length.
    Travel(450);
    const engine::Path& road0 = *spawner->Roads[0];
    const engine::Vec3 half = road0.GetPointAtDistance(road0.length() / 2, engine::EndOfPath::Stop);
    EXPECT_LT(engine::Vec3::Distance(spawner->gemGoldTrain->position(), half), 0.2f);
    SecondsUntilReady();
    const engine::Vec3 end = road0.GetPointAtDistance(road0.length(), engine::EndOfPath::Stop);
    // Tighter than at half way: on arrival the model stands at the road's end and no longer moves.
    EXPECT_LT(engine::Vec3::Distance(spawner->gemGoldTrain->position(), end), 0.01f);
    Collect();
    // One frame lets the model be placed for the new trip. It may already have moved a little
    // along road 1, hence the wider tolerance below.
    w.RunFrames(1);
    const engine::Path& road1 = *spawner->Roads[1];
    EXPECT_LT(engine::Vec3::Distance(spawner->gemGoldTrain->position(),
                                     road1.GetPointAtDistance(0, engine::EndOfPath::Stop)),
              0.5f)
        << "the trip to stop 1 starts on road 1";
}

// The catch-up at a city-scene start, for the time the app measured as away.
TEST_F(GemTrainTest, TheCatchUpAddsTheTimeAwayToTheTrip) {
    // What remains is 900 less the sum of elapsed and away: 900 - 100 - 300 = 500. A clock set
    // back gives negative time away, which takes from the trip: 900 - 100 + 60 = 860. At 800 away
    // nothing remains, which counts as arrived, so no countdown of zero length is started.
    const struct {
        const char* name;
        int unlocked, ready;
        float elapsed, away;
        bool readyAfter, counting;
        float remaining;  // of the countdown started
    } cases[] = {
        {"a locked train stays put", 0, 0, 100, 300, false, false, 0},
        {"waiting gems wait on", 1, 1, 900, 300, true, false, 0},
        {"part of the trip was away", 1, 0, 100, 300, false, true, 500},
        {"the clock was set back", 1, 0, 100, -60, false, true, 860},
        {"away longer than the rest", 1, 0, 100, 5000, true, false, 0},
        {"away exactly the rest", 1, 0, 100, 800, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.prefs().DeleteAll();
        // The countdown is static, so the one from the case before would still be there after the
        // store is erased, and the catch-up would find it running.
        GemTrainController::TimerCor.Stop();
        OpenCity();
        // Written after the city has opened, so that its start cannot act on these values and the
        // call below is what is tested.
        w.prefs().SetInt(PrefKeys::GemTrainUnlocked, c.unlocked);
        w.prefs().SetInt(PrefKeys::GemsReady, c.ready);
        w.prefs().SetFloat(PrefKeys::ElapsedSeconds, c.elapsed);
        Train().CatchUp(c.away);
        EXPECT_EQ(Ready(), c.readyAfter);
        EXPECT_EQ(GemTrainController::TimerCor.Running(), c.counting);
        if (!c.unlocked) continue;
        if (c.ready) {
            EXPECT_EQ(GemTrainController::RemainingSeconds, 0);
            // Waiting gems stand for a whole trip, 900 seconds elapsed and none left, however long
            // the player was away.
            EXPECT_EQ(GemTrainController::ElapsedSeconds, 900);
        }
        if (!c.counting) continue;
        // Exact, since no frame has run since the catch-up; the line after it then checks that the
        // countdown really takes that long.
        EXPECT_EQ(GemTrainController::RemainingSeconds, c.remaining);
        EXPECT_NEAR(SecondsUntilReady(), c.remaining, 0.1);
    }
}

// Coming back to the city from the map, the countdown that ran meanwhile already counted the
// time: the catch-up starts no second one.
TEST_F(GemTrainTest, ACatchUpWhileTheCountdownRunsStartsNoSecondOne) {
    MapWith(1);
    Press("UnlockButton");
    w.RunSeconds(200);
    OpenCity();
    // The same 200 seconds the countdown has just run. Counted twice they would leave 500 instead
    // of 700.
    Train().CatchUp(200);
    EXPECT_NEAR(SecondsUntilReady(), 700, 0.1);
}

// The fault this guards against: the catch-up marks the gems ready while the countdown still
// runs; the collect then starts a new countdown, and the old one must not run on beside it and
// end the new trip early.
TEST_F(GemTrainTest, ACollectAfterACatchUpLeavesOneCountdown) {
    MapWith(1);
    Press("UnlockButton");
    w.RunSeconds(100);
    OpenCity();
    // Far more than the 800 seconds left, so the trip ends inside the catch-up while its countdown
    // is still running.
    Train().CatchUp(10'000);
    ASSERT_TRUE(Ready());
    EXPECT_FALSE(GemTrainController::TimerCor.Running()) << "the trip is over";
    OpenMap();
    EXPECT_EQ(TextOf("TimerText"), "Gem collected");
    // With one bought city the next trip goes to stop 0 again and takes the full 900 seconds.
    Collect();
    // The old countdown would have ended 800 s from the catch-up.
    EXPECT_NEAR(SecondsUntilReady(), 900, 0.1);
}

TEST_F(GemTrainTest, StartingACountdownReplacesTheOneThatRuns) {
    MapWith(1);
    Press("UnlockButton");
    w.RunSeconds(100);
    // The first countdown still has 800 seconds to go when this one takes its place.
    Train().StartTimer(50);
    EXPECT_NEAR(SecondsUntilReady(), 50, 0.1);
    // Cleared by hand, not by a collect, which would start a new trip. The first countdown would
    // have had 750 seconds left at this point, so 900 are enough to catch it if it still ran.
    w.prefs().SetInt(PrefKeys::GemsReady, 0);
    Travel(900);
    EXPECT_FALSE(Ready()) << "the first countdown is gone";
}

// Erasing the saved game (the progress reset) loads the city afresh: the train is locked again.
TEST_F(GemTrainTest, AnErasedGameStopsTheTrain) {
    MapWith(1);
    Press("UnlockButton");
    w.RunSeconds(10);
    w.prefs().DeleteAll();
    OpenCity();
    EXPECT_FALSE(GemTrainController::TimerCor.Running());
    // The trip had 890 seconds left, so a countdown that survived the erasing would have marked
    // the gems ready within this time.
    Travel(1000);
    EXPECT_FALSE(Ready());
}

// Plain functions from a number to a text, so no scene is needed.
TEST(GemTripTexts, TimesAndTotalsReadAsTheClockDoes) {
    // Parts of a second round up: 844.2 reads as 845, or 14:05, and 59.5 as a full minute. So
    // 00:00:00 appears only when nothing is left.
    const struct {
        float seconds;
        const char* text;
    } countdowns[] = {{900, "Next stop in: 00:15:00"},    {845, "Next stop in: 00:14:05"},
                      {844.2f, "Next stop in: 00:14:05"}, {59.5f, "Next stop in: 00:01:00"},
                      {0.2f, "Next stop in: 00:00:01"},   {0, "Next stop in: 00:00:00"},
                      {1500, "Next stop in: 00:25:00"}};
    for (const auto& c : countdowns) EXPECT_EQ(gem_trip::CountdownText(c.seconds), c.text);
    // These are whole minutes, with hours carried at sixty: 220 minutes are 3 hours and 40
    // minutes.
    const struct {
        float minutes;
        const char* text;
    } totals[] = {{15, "00:15:00"}, {48, "00:48:00"}, {60, "01:00:00"}, {220, "03:40:00"}};
    for (const auto& c : totals)
        EXPECT_EQ(WorldMapController::GetTimeWithMinutes(c.minutes), c.text);
}

}  // namespace

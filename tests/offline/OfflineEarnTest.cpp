// The earnings of the time away on the real city scene: what a stored "LastSession" pays at a
// start (whole minutes from 3 to 1000, the world's earnings a second, the whole profit
// coefficient), which cities count, the UTC offset across a change of summer time, texts that
// are no time, when the time is recorded, the panel with and without an advertisement, mission
// 13, and a clock set far ahead or back, which must leave the countdowns whole.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "ads/AdOffer.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "missions/MissionsSystem.h"
#include "offline/OfflineEarn.h"
#include "platform/Engine.h"
#include "progress/LevelSystem.h"
#include "scenes/GameScenes.h"
#include "shop/ShopManager.h"
#include "sound/SoundNames.h"
#include "support/CityScene.h"
#include "support/TestSupport.h"
#include "worldmap/GemTrainController.h"
#include "worldmap/GemTrip.h"

namespace city_test {
namespace {

constexpr int64_t kMinute = 60, kHour = 3600, kDay = 86400;

// An amount written as the game keeps it, worked out in plain integers: the top digit group and
// its place, the lower groups dropped.
RankedAmount TopGroup(int64_t total) {
    int32_t rank = 0;
    while (total >= 1000) {
        total /= 1000;
        ++rank;
    }
    return {static_cast<int32_t>(total), rank};
}

int64_t Whole(RankedAmount a) {
    int64_t v = a.value;
    for (int r = 0; r < a.rank; ++r) v *= 1000;
    return v;
}

class OfflineEarnTest : public CityScene {
  protected:
    void SetUp() override {
        CityScene::SetUp();
        Dearer();
    }
    engine::ManualClock& clock() {
        return *dynamic_cast<engine::ManualClock*>(w.engine().services().clock.get());
    }
    engine::ZonedTime Now() { return clock().NowZoned(); }
    // Tickets at level 100: the first city earns several a second, so that sums show; level 10
    // keeps the experience bar far from full, so what is taken lands in the cash.
    void Dearer() {
        w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::TicketPriceCoefficient, 0), 100);
        w.prefs().SetInt(PrefKeys::Level, 10);
    }
    // Opens the city `seconds` after the last recorded time.
    void AwayFor(int64_t seconds) {
        const engine::ZonedTime now = Now();
        w.prefs().SetString(
            PrefKeys::LastSession,
            engine::ToText(engine::ZonedTime{{now.local.seconds - seconds}, now.utcOffset}));
        Open();
    }
    OfflineEarn& offline() { return *OfflineEarn::instance; }
    bool PanelShown() { return Control("BonusPanel").activeInHierarchy(); }
    std::string BonusText() {
        return Control("OfflineBonusText").GetComponent<engine::Text>()->text;
    }
    // The world's earnings a second, from the formula's city by city, as a whole number.
    int64_t World() {
        int64_t sum = 0;
        const int n = std::clamp(LevelSystem::Level / 20 + 1, 1, 12);
        for (int c = 0; c < n; ++c) sum += Whole(CostsData::WorldSecEarnings(w.prefs(), c));
        return sum;
    }
    engine::SilentAudio& audio() { return dynamic_cast<engine::SilentAudio&>(w.engine().audio()); }
    engine::StandInAds& ads() {
        return *dynamic_cast<engine::StandInAds*>(w.engine().services().ads.get());
    }
};

TEST_F(OfflineEarnTest, TheTimeAwayPaysItsWholeMinutesUpToAThousandAndMovesTheDayMissionOn) {
    struct Case {
        const char* name;
        int64_t away;
        int minutes;        // paid for; 0: no bonus, no panel
        int timeInSeconds;  // after the cap, with the seconds unit
        bool dayMission;    // "Play 2 days in a row" advances
    };
    const Case cases[] = {
        {"2 min 59 s", 2 * kMinute + 59, 0, 179, false},
        {"3 min", 3 * kMinute, 3, 180, false},
        {"59 min 59 s", kHour - 1, 59, 3599, false},
        {"12 h 59 min", 12 * kHour + 59 * kMinute, 779, 779 * 60, false},
        {"13 h", 13 * kHour, 780, 780 * 60, true},
        {"20 h 7 s", 20 * kHour + 7, 1000, 1000 * 60 + 7, true},
        {"23 h 58 min 30 s", 23 * kHour + 58 * kMinute + 30, 1000, 1000 * 60 + 30, true},
        {"23 h 59 min", 23 * kHour + 59 * kMinute, 1000, 1000 * 60, false},
        {"2 days", 2 * kDay, 1000, 1000 * 60, false},
        {"the clock went back an hour", -kHour, 0, -3600, false},
        {"the clock went back 90 s", -90, 0, -90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Dearer();
        AwayFor(c.away);
        EXPECT_EQ(offline().timeInSeconds, c.timeInSeconds);
        EXPECT_EQ(PanelShown(), c.minutes > 0);
        if (c.minutes > 0) {
            const RankedAmount expected = TopGroup(World() * c.minutes);
            EXPECT_EQ(offline().earnedMoney, expected);
            EXPECT_EQ(BonusText(), CostsData::MoneyToString(expected));
        }
        // The day mission counts whether or not it is among those shown.
        EXPECT_EQ(MissionValue(OfflineEarn::kTwoDaysMission), c.dayMission ? 1 : 0);
    }
}

TEST_F(OfflineEarnTest, TheBonusTakesTheWholePartOfTheProfitCoefficient) {
    struct Case {
        float coefficient;
        int factor;
    };
    for (const Case& c : {Case{1, 1}, Case{1.98f, 1}, Case{2.04f, 2}, Case{3.5f, 3}}) {
        SCOPED_TRACE(c.coefficient);
        Fresh();
        Dearer();
        w.prefs().SetFloat(PrefKeys::MoneyCoefficient, c.coefficient);
        AwayFor(10 * kMinute);
        EXPECT_EQ(offline().earnedMoney, TopGroup(World() * 10 * c.factor));
    }
}

TEST_F(OfflineEarnTest, EveryCityTheLevelReachesAddsItsEarnings) {
    // Cities 0 and 1 bought; the second counts from level 20 on.
    struct Case {
        int level;
        int cities;
    };
    for (const Case& c : {Case{19, 1}, Case{20, 2}, Case{219, 11}, Case{220, 12}}) {
        SCOPED_TRACE(c.level);
        Fresh();
        Dearer();
        w.prefs().SetInt(PrefKeys::Level, c.level);
        w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, 1), 1);
        AwayFor(5 * kMinute);
        int64_t sum = 0;
        for (int city = 0; city < c.cities; ++city)
            sum += Whole(CostsData::WorldSecEarnings(w.prefs(), city));
        EXPECT_EQ(CostsData::WorldSecEarnings(w.prefs()), TopGroup(sum));
        EXPECT_GT(Whole(CostsData::WorldSecEarnings(w.prefs(), 1)), 0) << "city 1 earns";
    }
}

TEST_F(OfflineEarnTest, SumsOfCitiesCarryIntoTheNextGroupAndKeepOnlyTheTop) {
    // Fares of the later cities come in higher groups; the sum's lower groups are dropped, as
    // the wallet's products are.
    w.prefs().SetInt(PrefKeys::Level, 60);
    for (int c = 1; c < 4; ++c) w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, c), 1);
    Open();
    int64_t sum = 0;
    for (int c = 0; c < 4; ++c) sum += Whole(CostsData::WorldSecEarnings(w.prefs(), c));
    ASSERT_GT(sum, 1000) << "the cities must reach past the first group";
    EXPECT_EQ(CostsData::WorldSecEarnings(w.prefs()), TopGroup(sum));
}

TEST_F(OfflineEarnTest, TheTimeAwayIsMeasuredBetweenInstantsWhateverTheLocalClocksSaid) {
    struct Case {
        const char* name;
        const char* stored;
        const char* nowLocal;
        int32_t nowOffset;
        int minutes;  // 0: no bonus
    };
    const Case cases[] = {
        // The clocks went forward an hour at 01:00 UTC: two local hours were one hour away.
        {"into summer time", "2026-03-29T00:30:00+00:00", "2026-03-29T02:30:00", 3600, 60},
        // ...and back an hour at 01:00 UTC: the same local time again an hour later.
        {"out of summer time", "2026-10-25T01:30:00+01:00", "2026-10-25T01:30:00", 0, 60},
        {"the same offset", "2026-01-15T11:50:00+05:30", "2026-01-15T12:00:00", 19800, 10},
        {"in another zone", "2026-01-15T12:30:00+01:00", "2026-01-15T12:00:00", 0, 30},
        // A time stored without an offset is read in the zone the clock is in now.
        {"no offset", "2026-01-15T11:55:00", "2026-01-15T12:00:00", -18000, 5},
        {"UTC written Z", "2026-01-15T11:56:00Z", "2026-01-15T12:00:00", 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Dearer();
        clock().Set(*engine::ParseLocalTime(c.nowLocal));
        clock().SetOffset(c.nowOffset);
        w.prefs().SetString(PrefKeys::LastSession, c.stored);
        Open();
        EXPECT_EQ(offline().timeInSeconds, c.minutes * 60);
        EXPECT_EQ(PanelShown(), c.minutes >= 3);
    }
}

TEST_F(OfflineEarnTest, ATextThatIsNoTimeCountsAsNoneAndIsReplaced) {
    for (const char* stored : {"", "yesterday", "2026-02-30T10:00:00+00:00",
                               "2026-01-15T11:00:00+25:00", "2026-01-15T11:00:00+0100", "11:00"}) {
        SCOPED_TRACE(stored);
        Fresh();
        w.prefs().SetString(PrefKeys::LastSession, stored);
        Open();
        EXPECT_EQ(offline().ts, 0);
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(w.prefs().GetString(PrefKeys::LastSession), engine::ToText(Now()));
    }
    // A first start has none at all.
    Fresh();
    Open();
    EXPECT_EQ(offline().ts, 0);
    EXPECT_EQ(w.prefs().GetString(PrefKeys::LastSession), engine::ToText(Now()));
}

TEST_F(OfflineEarnTest, TheTimeIsRecordedAtTheStartOnPauseOnLeavingForTheMapAndOnQuitNotOnResume) {
    clock().SetOffset(3600);
    Open();
    const std::string started = engine::ToText(Now());
    EXPECT_EQ(w.prefs().GetString(PrefKeys::LastSession), started);
    EXPECT_TRUE(started.ends_with("+01:00")) << started;
    EXPECT_EQ(engine::ParseZonedTime(started)->local, Now().local) << "reads back to the second";
    clock().Advance(100);
    w.engine().Pause(false);
    EXPECT_EQ(w.prefs().GetString(PrefKeys::LastSession), started) << "a resume records nothing";
    w.engine().Pause(true);
    const std::string paused = engine::ToText(Now());
    EXPECT_EQ(w.prefs().GetString(PrefKeys::LastSession), paused);
    EXPECT_EQ(w.prefs().GetInt(PrefKeys::AwayOnMap, 0), 0);
    clock().Advance(100);
    const std::string left = engine::ToText(Now());
    w.engine().LoadScene("WorldMap");
    Frames(2);
    EXPECT_EQ(w.prefs().GetString(PrefKeys::LastSession), left) << "leaving for the map records";
    EXPECT_EQ(w.prefs().GetInt(PrefKeys::AwayOnMap, 0), 1);
    Open();
    EXPECT_EQ(w.prefs().GetString(PrefKeys::LastSession), engine::ToText(Now()));
    clock().Advance(100);
    w.engine().Quit();
    EXPECT_EQ(w.prefs().GetString(PrefKeys::LastSession), engine::ToText(Now()));
}

TEST_F(OfflineEarnTest, ThePlainTakePaysTheBonusOnceAndClosesThePanel) {
    AwayFor(30 * kMinute);
    const RankedAmount bonus = offline().earnedMoney;
    ASSERT_GT(bonus.value, 0);
    SetCash(0);
    Control("GetEarnButton").GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Cash(), CostsData::MoneyToString(bonus));
    EXPECT_EQ(audio().played().back(), sound::kBonus);
}

TEST_F(OfflineEarnTest, AReadyAdvertisementOffersTwiceTheBonusAndTheSponsorCardPaysIt) {
    AwayFor(30 * kMinute);
    const RankedAmount bonus = offline().earnedMoney;
    engine::GameObject& take = Control("GetEarnButton");
    engine::GameObject& ad = Control("AdButton");
    EXPECT_FALSE(ad.GetComponent<engine::Button>()->interactable) << "no advertisement loaded yet";
    Seconds(2.5);  // the stand-in's load
    ASSERT_TRUE(ad.activeInHierarchy());
    ASSERT_TRUE(ad.GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(Control("AdOfflineBonusText").GetComponent<engine::Text>()->text,
              CostsData::MoneyToStringFloat({2 * static_cast<float>(bonus.value), bonus.rank}));
    EXPECT_EQ(take.GetComponent<engine::Image>()->sprite, "GreyUpdButton");
    EXPECT_FLOAT_EQ(take.GetComponent<engine::UiRect>()->anchoredPosition.x,
                    -ad.GetComponent<engine::UiRect>()->anchoredPosition.x);
    EXPECT_EQ(Control("OfflineBonusText").GetComponent<engine::Text>()->color,
              engine::Color::Rgba8(229, 229, 229, 255));
    SetCash(0);
    w.engine().SetTimeScale(0);  // no fares while the card plays: the cash is the bonus alone
    ad.GetComponent<engine::Button>()->Click();
    Seconds(5.5);
    Control("SponsorCloseBut").GetComponent<engine::Button>()->Click();
    Frames(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Cash(), CostsData::MoneyToString(TopGroup(2 * Whole(bonus))));
}

TEST_F(OfflineEarnTest, TheAdButtonKeepsItsPlaceAndTakesNoPressUntilTheAdHasLoaded) {
    AwayFor(2 * kHour);
    ASSERT_TRUE(PanelShown());
    engine::GameObject& ad = Control("AdButton");
    auto x = [](engine::GameObject& o) {
        return o.GetComponent<engine::UiRect>()->anchoredPosition.x;
    };
    const float takeX = x(Control("GetEarnButton"));
    ASSERT_NE(x(ad), 0);
    EXPECT_FLOAT_EQ(takeX, -x(ad)) << "side by side from the first frame";
    EXPECT_TRUE(ad.activeSelf());
    EXPECT_FALSE(ad.GetComponent<engine::Button>()->interactable) << "the ad is on its way";
    EXPECT_EQ(ad.GetComponent<engine::Image>()->color, AdOffer::kGrey);
    Seconds(2.5);  // the stand-in's ad has loaded
    EXPECT_TRUE(ad.GetComponent<engine::Button>()->interactable);
    EXPECT_NE(ad.GetComponent<engine::Image>()->color, AdOffer::kGrey);
    EXPECT_FLOAT_EQ(x(Control("GetEarnButton")), takeX) << "nothing moves when it arrives";
}

TEST_F(OfflineEarnTest, ADoneDayMissionStaysDone) {
    w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::MissionsCompleted, OfflineEarn::kTwoDaysMission),
                     1);
    AwayFor(20 * kHour);
    EXPECT_EQ(MissionValue(OfflineEarn::kTwoDaysMission), 0);
}

// A multiplier with 5000 s left and a gem-train trip 100 s along, then the clock moved.
class ClockJumpTest : public OfflineEarnTest {
  protected:
    // A new process on an empty store: the gem train's kept object goes with the old one.
    void NewInstall() {
        w.Restart();
        ResetGameWideState();
        w.prefs().DeleteAll();
        RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
        Dearer();
    }
    void Running() {
        w.prefs().SetFloat(PrefKeys::Multiplier, 2);
        w.prefs().SetFloat(PrefKeys::MultiplierSeconds, 5000);
        w.prefs().SetInt(PrefKeys::GemTrainUnlocked, 1);
        w.prefs().SetInt(PrefKeys::StopNum, 0);
        w.prefs().SetFloat(PrefKeys::ElapsedSeconds, 100);
    }
    std::string TimerText(int x) {
        return Control("MultiplierTimerText" + std::to_string(x))
            .GetComponent<engine::Text>()
            ->text;
    }
};

TEST_F(ClockJumpTest, AClockSetFarAheadPaysTheCapAndEndsWhatRanOut) {
    // What 1000 minutes away pay, with the multiplier still counted in the coefficient.
    Running();
    AwayFor(1000 * kMinute);
    const RankedAmount cap = offline().earnedMoney;
    for (int64_t away : {30 * kDay + 17, 2000 * 365 * kDay}) {
        SCOPED_TRACE(away);
        NewInstall();
        Running();
        AwayFor(away);
        EXPECT_EQ(offline().timeInSeconds, 1000 * 60 + away % 60);
        EXPECT_EQ(offline().earnedMoney, cap);
        EXPECT_FLOAT_EQ(w.prefs().GetFloat(PrefKeys::Multiplier, 0), 1);
        EXPECT_FLOAT_EQ(GameData::Multiplier, 1);
        EXPECT_EQ(w.prefs().GetInt(PrefKeys::GemsReady, 0), 1);
    }
}

TEST_F(ClockJumpTest, AClockSetBackPaysNothingAndLeavesTheCountdownsWithinTheirLengths) {
    const float trip = gem_trip::TripSeconds(0);
    for (int64_t back : {kHour, 30 * kDay, 200 * 365 * kDay}) {
        SCOPED_TRACE(back);
        NewInstall();
        Running();
        AwayFor(-back);
        EXPECT_FALSE(PanelShown());
        EXPECT_LT(offline().timeInSeconds, 0);
        // Lengthened by the time the clock went back, but never past a whole multiplier.
        const float expected = std::fmin(5000.0f + static_cast<float>(back), 10800);
        EXPECT_FLOAT_EQ(ShopManager::MultiplierSeconds, expected);
        EXPECT_FLOAT_EQ(GameData::Multiplier, 2);
        Frames(1);
        const float left = w.prefs().GetFloat(PrefKeys::MultiplierSeconds, 0);
        EXPECT_GT(left, 0);
        EXPECT_LE(left, 10800);
        EXPECT_EQ(TimerText(1), ShopManager::GetTimeWithSeconds(left));
        // The trip goes back to its start at most: its countdown never reads longer than it.
        EXPECT_FLOAT_EQ(GemTrainController::RemainingSeconds, trip);
        EXPECT_TRUE(GemTrainController::TimerCor.Running());
        EXPECT_EQ(w.prefs().GetInt(PrefKeys::GemsReady, 0), 0);
    }
}

}  // namespace
}  // namespace city_test

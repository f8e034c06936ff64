// The gem shop on the real city scene: the countdown text, the three cash offers at and below
// their prices, the buttons' colours following every change of the gems, one multiplier at a
// time with its countdown, and the multiplier carried over scene changes and restarts and
// caught up with the time away.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "offline/OfflineEarn.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "shop/ShopManager.h"
#include "sound/SoundNames.h"
#include "support/CityScene.h"
#include "support/TestSupport.h"

namespace city_test {
namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kPriceInk{0.16f, 0.19f, 0.28f, 1};

TEST(ShopTexts, TheCountdownReadsHoursMinutesAndSecondsCutTowardZero) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {10800, "03:00:00"},
        {10799.98f, "02:59:59"},
        {3600, "01:00:00"},
        {3599.5f, "00:59:59"},
        {600, "00:10:00"},
        {599, "00:09:59"},
        {59.5f, "00:00:59"},
        {10, "00:00:10"},
        {9.99f, "00:00:09"},
        {0.4f, "00:00:00"},
        {0, "00:00:00"},
        {-0.016f, "00:00:00"},
        {-5000, "00:00:00"},
        {360000, "99:59:59"},
        {std::nanf(""), "00:00:00"},
        {std::numeric_limits<float>::infinity(), "00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopManager::GetTimeWithSeconds(c.seconds), c.text) << c.seconds;
}

class ShopTest : public CityScene {
  protected:
    void SetUp() override {
        CityScene::SetUp();
        Dearer();
    }
    void Dearer() {
        // The first city earns 7 a second; level 10 keeps the experience bar from filling.
        w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::TicketPriceCoefficient, 0), 100);
        w.prefs().SetInt(PrefKeys::Level, 10);
    }
    void OpenWithGems(int gems) {
        w.prefs().SetInt(PrefKeys::Gems, gems);
        Open();
    }
    ShopManager& shop() { return *ShopManager::instance; }
    const ShopView& view() { return shop().view; }
    std::string TimerText(int x) { return view().MultiplierTimerTexts[x]->text; }
    bool TimerShown(int x) { return view().MultiplierTimerTexts[x]->gameObject().activeSelf(); }
    float StoredFactor() { return w.prefs().GetFloat(PrefKeys::Multiplier, 0); }
    engine::SilentAudio& audio() { return dynamic_cast<engine::SilentAudio&>(w.engine().audio()); }
    engine::ManualClock& clock() {
        return *dynamic_cast<engine::ManualClock*>(w.engine().services().clock.get());
    }
    // Quits, and starts the app again `later` seconds afterwards on the same store.
    void RestartAfter(int64_t later) {
        const engine::LocalTime quit = clock().Now();
        w.Restart();
        ResetGameWideState();
        RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
        clock().Set({quit.seconds + later});
        Open();
    }
};

TEST_F(ShopTest, ACashOfferTakesItsGemsAndPaysItsHoursOfTheWorldsEarningsWithoutExperience) {
    for (int x = 0; x < ShopManager::kOffers; ++x) {
        const int price = ShopManager::kCashOfferGems[x];
        for (int gems : {price - 1, price, price + 5}) {
            SCOPED_TRACE(std::to_string(x) + " with " + std::to_string(gems) + " gems");
            Fresh();
            Dearer();
            OpenWithGems(gems);
            w.engine().SetTimeScale(0);  // no fares meanwhile
            SetCash(0);
            const RankedAmount world = CostsData::WorldSecEarnings(w.prefs());
            ASSERT_EQ(world, (RankedAmount{7, 0}));
            Press("ShopBut");
            // The offer shows the full amount, its lower groups as decimals.
            EXPECT_EQ(view().CashOfferTexts[x]->text,
                      CostsData::MoneyToStringFloat(
                          {7.0f * ShopManager::kCashOfferSeconds[x] / 1000, 1}));
            Press("CashOfferBut" + std::to_string(x));
            const bool bought = gems >= price;
            EXPECT_EQ(MoneyManager::Gems, bought ? gems - price : gems);
            EXPECT_EQ(StoredInt(std::string(PrefKeys::Gems)), MoneyManager::Gems);
            // The cash gets the whole product the offer shows, every digit group of it (72
            // hours of 7 a second pay 1,814,400, as "1.81M" says).
            int64_t product = bought ? 7LL * ShopManager::kCashOfferSeconds[x] : 0;
            for (int g = 0; g < 4; ++g, product /= 1000)
                EXPECT_EQ(StoredInt(PrefKeys::MoneyGroup(g), 0), product % 1000) << "group " << g;
            EXPECT_EQ(StoredInt(PrefKeys::XpGroup(0), 0), 0);
            EXPECT_EQ(audio().played().back(), bought ? sound::kPurchase : sound::kRefusal);
        }
    }
}

TEST_F(ShopTest, TheButtonsAreYellowWhatTheGemsCoverAndGreyTheRestAtEveryChangeOfTheGems) {
    OpenWithGems(0);
    Press("ShopBut");
    const std::array<int, 6> prices = {1000, 1800, 4000, 500, 1000, 2500};
    for (int gems : {0, 499, 500, 999, 1000, 1799, 1800, 2500, 3999, 4000}) {
        SCOPED_TRACE(gems);
        // Through the wallet alone: the shop hears of the change.
        MoneyManager::instance->AddOrRemoveGems(gems - MoneyManager::Gems);
        for (size_t i = 0; i < prices.size(); ++i) {
            const bool afford = gems >= prices[i];
            EXPECT_EQ(view().Buttons[i]->color, afford ? kYellow : kGrey) << i;
            EXPECT_EQ(view().ButtonTexts[i]->color, afford ? kPriceInk : kWhite) << i;
        }
    }
}

TEST_F(ShopTest, AMultiplierMultipliesAllProfitForThreeHoursAndOnlyOneRunsAtATime) {
    OpenWithGems(10000);
    Press("ShopBut");
    const float coefficient = GameData::TotalProfitCoefficient;
    Press("MultiplierBut1");
    EXPECT_EQ(MoneyManager::Gems, 9000);
    EXPECT_FLOAT_EQ(StoredFactor(), 2);
    EXPECT_FLOAT_EQ(GameData::Multiplier, 2);
    EXPECT_FLOAT_EQ(GameData::TotalProfitCoefficient, 2 * coefficient);
    EXPECT_EQ(Control("moneyCoeffText").GetComponent<engine::Text>()->text, "x2.00");
    // The frame of the purchase already counted.
    EXPECT_EQ(TimerText(1), "02:59:59");
    EXPECT_FALSE(TimerShown(0));
    EXPECT_TRUE(TimerShown(1));
    EXPECT_FALSE(TimerShown(2));
    // The others refuse and take nothing; all three are grey, whatever the gems.
    for (int x : {0, 1, 2}) {
        Press("MultiplierBut" + std::to_string(x));
        EXPECT_EQ(MoneyManager::Gems, 9000);
        EXPECT_FLOAT_EQ(StoredFactor(), 2);
        EXPECT_EQ(audio().played().back(), sound::kRefusal);
    }
    for (size_t i = 3; i < 6; ++i) EXPECT_EQ(view().Buttons[i]->color, kGrey) << i;
    EXPECT_EQ(view().Buttons[0]->color, kYellow) << "cash offers stay on sale";
    // A minute of frames takes a minute off, to the frame: the count does not drift.
    const float before = w.prefs().GetFloat(PrefKeys::MultiplierSeconds, 0);
    Seconds(60);
    EXPECT_NEAR(w.prefs().GetFloat(PrefKeys::MultiplierSeconds, 0), before - 60, 0.002f);
    EXPECT_EQ(TimerText(1), "02:58:59");
}

TEST_F(ShopTest, GemsSpentInTheShopCountForTheGemMission) {
    OpenWithGems(2000);
    ShowMissions({14, 0, 1});
    Press("ShopBut");
    Press("MultiplierBut0");
    EXPECT_EQ(MissionValue(14), 30) << "500 gems, at most the mission's 30";
}

TEST_F(ShopTest, TheCountdownEndsTheMultiplierAndOffersTheOthersAgain) {
    w.prefs().SetFloat(PrefKeys::Multiplier, 3);
    w.prefs().SetFloat(PrefKeys::MultiplierSeconds, 1.5f);
    OpenWithGems(600);
    EXPECT_FLOAT_EQ(GameData::Multiplier, 3);
    EXPECT_TRUE(TimerShown(2)) << "the stored factor 3 is the third multiplier";
    EXPECT_TRUE(Control("ProfitMultiplyerPan").activeSelf());
    Seconds(1.6);
    EXPECT_FLOAT_EQ(StoredFactor(), 1);
    EXPECT_FLOAT_EQ(GameData::Multiplier, 1);
    EXPECT_FALSE(TimerShown(2));
    EXPECT_FALSE(Control("ProfitMultiplyerPan").activeSelf());
    EXPECT_EQ(view().Buttons[3]->color, kYellow) << "500 gems buy the first again";
    EXPECT_EQ(view().Buttons[4]->color, kGrey);
}

TEST_F(ShopTest, ARunningMultiplierGoesOnAfterARestartLessTheTimeAway) {
    OpenWithGems(1000);
    Press("ShopBut");
    Press("MultiplierBut1");
    Seconds(10);
    const float left = w.prefs().GetFloat(PrefKeys::MultiplierSeconds, 0);
    RestartAfter(3600);
    EXPECT_FLOAT_EQ(GameData::Multiplier, 2);
    EXPECT_FLOAT_EQ(ShopManager::MultiplierSeconds, left - 3600);
    Frames(1);
    EXPECT_EQ(TimerText(1), ShopManager::GetTimeWithSeconds(left - 3600 - 1 / 60.0f));
    EXPECT_EQ(TimerText(1).substr(0, 5), "01:59");
    EXPECT_TRUE(TimerShown(1));
    EXPECT_EQ(Control("moneyCoeffText").GetComponent<engine::Text>()->text, "x2.00");
}

TEST_F(ShopTest, AMultiplierThatRanOutWhileAwayEndsAtTheNextStart) {
    OpenWithGems(1000);
    Press("ShopBut");
    Press("MultiplierBut1");
    w.prefs().SetFloat(PrefKeys::MultiplierSeconds, 100);
    // Quit in the same frame as the store's 100 s: no countdown frame writes over them.
    RestartAfter(3600);
    EXPECT_FLOAT_EQ(StoredFactor(), 1);
    EXPECT_FLOAT_EQ(GameData::Multiplier, 1);
    EXPECT_FALSE(Control("ProfitMultiplyerPan").activeSelf()) << "the profit text is refreshed";
    for (int x : {0, 1, 2}) EXPECT_FALSE(TimerShown(x));
}

TEST_F(ShopTest, AChangeOfSceneKeepsTheFactorAndTheCityStartCountsOn) {
    OpenWithGems(1000);
    Press("ShopBut");
    Press("MultiplierBut1");
    w.engine().LoadScene("WorldMap");
    Frames(2);
    EXPECT_FLOAT_EQ(GameData::Multiplier, 2) << "in force on the map too";
    const float left = w.prefs().GetFloat(PrefKeys::MultiplierSeconds, 0);
    Seconds(5);
    EXPECT_FLOAT_EQ(w.prefs().GetFloat(PrefKeys::MultiplierSeconds, 0), left)
        << "no countdown without the city";
    Open();
    EXPECT_FLOAT_EQ(ShopManager::MultiplierSeconds, left) << "the clock did not move";
    EXPECT_TRUE(ShopManager::multTimerCor.Running());
}

}  // namespace
}  // namespace city_test

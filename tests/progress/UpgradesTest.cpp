// The five upgrades on the real city screen: limits and prices refuse without a trace, a
// purchase takes its price, stores its level and does its follow-ups, and every earning
// re-checks the buttons, the badges and the world-map badge.
#include <gtest/gtest.h>

#include <functional>

#include "boosts/BoostState.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "missions/MissionsSystem.h"
#include "platform/Ui.h"
#include "progress/AvailabelUpgradesCounter.h"
#include "progress/GameProgress.h"
#include "progress/MainUpgButton.h"
#include "progress/TicketUpgButton.h"
#include "progress/UIManager.h"
#include "support/CityScene.h"

namespace city_test {
namespace {

using Buy = void (GameProgress::*)();

// One upgrade of the table: where its level lives, its step and limit, its price and its buy.
struct Upgrade {
    const char* name;
    Buy buy;
    std::string key;  // for city 0, or line 0 of city 0
    bool isFloat;
    float belowLimit, limit;  // the level one step below the limit, and the limit
    // Level and price are functions because the table is built once, before each row's own Fresh()
    // and Open(); they read GameData at the moment of the check, not at the time of building.
    std::function<float()> level;
    std::function<RankedAmount()> price;
};

// City 0, line 0 (the trains and stations of the line whose panel is open).
std::vector<Upgrade> Upgrades(int stationPoints) {
    // The speed moves in halves, so its last step is 11.5 to 12; the others move by one. The
    // station limit depends on the line, so it comes in as a parameter: with 8 points the row runs
    // from 7 to 8.
    return {
        {"ticket price", &GameProgress::TicketPriceUpgrade, "TicketPriceCoefficient0", false, 24,
         25, [] { return float(GameData::TicketPriceCoefficient[0]); },
         [] { return GameData::TicketPriceUpgCost; }},
        {"train speed", &GameProgress::TrainSpeedUpgrade, "TrainSpeedUpgradeCoefficients0", true,
         11.5f, 12, [] { return GameData::TrainSpeedUpgradeCoefficients[0]; },
         [] { return GameData::TrainSpeedUpgCost; }},
        {"tracks", &GameProgress::TracksAmountUpgrade, "TracksAmountInCity0", false, 4, 5,
         [] { return float(GameData::TracksAmountInCity[0]); },
         [] { return GameData::TracksAmountUpgCost; }},
        {"trains", &GameProgress::TrainsAmountUpgrade, "TrainsAmount0", false, 4, 5,
         [] { return float(GameData::TrainsAmount[0]); },
         [] { return GameData::TrainsAmountUpgCost; }},
        {"stations", &GameProgress::StationsUpgrade, "StationsAmount0", false,
         float(stationPoints - 1), float(stationPoints),
         [] { return float(GameData::StationsAmount[0]); },
         [] { return GameData::StationsAmountUpgCost; }},
    };
}

// Steps shared by the tests below. Levels are written to the prefs before Open(), which loads
// them; gp() and StationPoints() read live objects and so need an opened screen.
class UpgradesTest : public CityScene {
  protected:
    GameProgress& gp() { return *GameProgress::instance; }
    int StationPoints(int track) {
        return static_cast<int>(
            LevelController::instance->trainSpawners[track]->TrackPoints.size());
    }
    // Writes the prefs only, so GameData shows the level after the next Open(). The type has to
    // match the key: the speed is kept as a float, the others as ints.
    void StoreLevel(const Upgrade& u, float level) {
        if (u.isFloat)
            w.prefs().SetFloat(u.key, level);
        else
            w.prefs().SetInt(u.key, static_cast<int>(level));
    }
    // The fallback of -1 is below every level in the table, so a key that was never written cannot
    // pass for a stored level.
    float StoredLevel(const Upgrade& u) {
        return u.isFloat ? w.prefs().GetFloat(u.key, -1) : float(w.prefs().GetInt(u.key, -1));
    }
    // Whole amounts only: the prices of city 0 stay in the first groups.
    int Whole(RankedAmount a) {
        // Each rank is a factor of 1000: value 2 at rank 1 gives 2000. A 32-bit int holds 999 at
        // rank 2, but at rank 3 anything above 2 overflows.
        int v = a.value;
        for (int r = 0; r < a.rank; ++r) v *= 1000;
        return v;
    }
};

TEST_F(UpgradesTest, APurchaseTakesItsPriceUpToItsLimitAndIsRefusedThereAndWhenTooDear) {
    Open();
    const int points = StationPoints(0);
    // With a single point the level below the limit would be 0, and the stations row would start
    // from a line without stations.
    ASSERT_GE(points, 2);
    for (const Upgrade& u : Upgrades(points)) {
        SCOPED_TRACE(u.name);
        // The order matters: a fresh state first, then the stored level, then Open() to load it. A
        // level stored after Open() would not reach GameData.
        Fresh();
        StoreLevel(u, u.belowLimit);
        Open();
        UIManager::instance->TrackUpgPanelOpen(0);  // the line prices are those of line 0
        // Kept as a copy, because a purchase can move the price on to the next level while both
        // cash amounts below are worked out from this one.
        const RankedAmount price = u.price();
        // A price of zero would make the cash below -1 and the refusal meaningless.
        ASSERT_GT(Whole(price), 0);

        SetCash(Whole(price) - 1);  // one short
        const std::string short_ = Cash();
        (gp().*u.buy)();
        EXPECT_FLOAT_EQ(u.level(), u.belowLimit) << "too dear";
        EXPECT_FLOAT_EQ(StoredLevel(u), u.belowLimit);
        EXPECT_EQ(Cash(), short_);

        // The odd 7 tells a subtraction from a wipe: at a price of 500 the cash is 507 and must
        // end at 7, not at 0.
        SetCash(Whole(price) + 7);
        (gp().*u.buy)();
        EXPECT_FLOAT_EQ(u.level(), u.limit);
        EXPECT_FLOAT_EQ(StoredLevel(u), u.limit) << "stored in the same call";
        EXPECT_EQ(Cash(), "7") << "the price, and only the price, was taken";

        SetCash(999, 5);  // at the limit no cash is enough
        const std::string before = Cash();
        (gp().*u.buy)();
        EXPECT_FLOAT_EQ(u.level(), u.limit);
        EXPECT_EQ(Cash(), before);
    }
}

// The start follows from the numbers: 22 steps of 0.5 make 11, so the speed begins at 1 and ends
// at 12.
TEST_F(UpgradesTest, TheSpeedGoesUpByHalvesTwentyTwoTimesToTwelve) {
    Open();
    int bought = 0;
    // Thirty rounds are more than the 22 expected, so a missing limit ends in a wrong count
    // instead of an endless loop.
    for (int i = 0; i < 30; ++i) {
        // Refilled in each round, so that a refusal can only come from the limit and not from
        // spent cash.
        SetCash(999, 6);
        const float before = GameData::TrainSpeedUpgradeCoefficients[0];
        gp().TrainSpeedUpgrade();
        // An unchanged level is the sign of a refusal. Exact comparison is fine here, since halves
        // have an exact float form.
        if (GameData::TrainSpeedUpgradeCoefficients[0] == before) break;
        EXPECT_FLOAT_EQ(GameData::TrainSpeedUpgradeCoefficients[0], before + 0.5f);
        ++bought;
    }
    EXPECT_EQ(bought, 22);
    EXPECT_FLOAT_EQ(GameData::TrainSpeedUpgradeCoefficients[0], 12);
    EXPECT_FLOAT_EQ(w.prefs().GetFloat("TrainSpeedUpgradeCoefficients0", 0), 12);
}

TEST_F(UpgradesTest, EachPurchaseAdvancesItsMissionsAndCityWideOnesCountTowardBuildings) {
    struct Case {
        const char* name;
        Buy buy;
        std::vector<int> advanced;  // of missions 2, 4, 5 and 10
        // What the purchase adds to TotalUpgradesCount: 1 for the upgrades of the whole city, 0
        // for those of a single line.
        int cityWide;
    };
    const Case cases[] = {
        {"ticket price", &GameProgress::TicketPriceUpgrade, {5, 10}, 1},
        {"train speed", &GameProgress::TrainSpeedUpgrade, {2, 10}, 1},
        {"tracks", &GameProgress::TracksAmountUpgrade, {4, 10}, 1},
        {"trains", &GameProgress::TrainsAmountUpgrade, {10}, 0},
        {"stations", &GameProgress::StationsUpgrade, {10}, 0},
    };
    Open();
    // The trains and stations purchases act on the line whose panel is open, so it has to be open
    // before the loop.
    UIManager::instance->TrackUpgPanelOpen(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, with the counters back at zero, so that progress from one
        // purchase cannot show up in the next.
        MissionsSystem::selectedMissions = {2, 4, 5, 10};
        for (int id : {2, 4, 5, 10}) MissionsSystem::CurrentValues.at(id) = 0;
        // The total runs on from case to case, so each one is measured against its own starting
        // count.
        const int count = GameData::TotalUpgradesCount[0];
        SetCash(999, 6);
        (gp().*c.buy)();
        for (int id : {2, 4, 5, 10}) {
            const bool expected =
                std::find(c.advanced.begin(), c.advanced.end(), id) != c.advanced.end();
            EXPECT_EQ(MissionValue(id), expected ? 1 : 0) << "mission " << id;
        }
        EXPECT_EQ(GameData::TotalUpgradesCount[0], count + c.cityWide);
        EXPECT_EQ(StoredInt("TotalUpgradesCount0", 0), count + c.cityWide);
    }
    // A mission not shown is left alone.
    MissionsSystem::selectedMissions = {0, 1, 3};
    // The last case left this counter at 1. The purchase below did advance mission 10 in the first
    // case, so only the changed selection can keep it at 0.
    MissionsSystem::CurrentValues.at(10) = 0;
    SetCash(999, 6);
    gp().TicketPriceUpgrade();
    EXPECT_EQ(MissionValue(10), 0);
}

TEST_F(UpgradesTest, ATracksPurchaseOpensTheNextLineAndItsButton) {
    Open();
    LevelController& city = *LevelController::instance;
    ASSERT_FALSE(city.trainSpawners[1]->gameObject().activeSelf());
    ASSERT_FALSE(Control("TrackUpgButt1").activeSelf());
    SetCash(999, 6);
    gp().TracksAmountUpgrade();
    EXPECT_TRUE(city.trainSpawners[1]->gameObject().activeSelf());
    EXPECT_TRUE(Control("TrackUpgButt1").activeSelf());
    // One purchase opens one line, not all that follow.
    EXPECT_FALSE(Control("TrackUpgButt2").activeSelf());
    Seconds(1);
    EXPECT_EQ(city.trainSpawners[1]->trains.size(), 1u) << "the new line runs its first train";
    // With two lines open, the price shown is already the one for the next purchase.
    EXPECT_EQ(GameData::TracksAmountUpgCost, CostsData::TracksUpgPrice(2));
}

TEST_F(UpgradesTest, ASpeedPurchaseBurstsEveryLineUnlessATimedBoostRuns) {
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "during a timed boost" : "no boost running");
        Fresh();
        Open();
        BoostState::Boosted = timed;
        SetCash(999, 6);
        gp().TrainSpeedUpgrade();
        // All five lines are checked, open or not: 3 is the burst, 1 the normal pace that a
        // running timed boost leaves untouched.
        for (int t = 0; t < 5; ++t)
            EXPECT_FLOAT_EQ(GameData::TrainSpeedAcceleration[t], timed ? 1 : 3) << "line " << t;
        // Long enough for the burst to run out; in the timed pass the value has to stay at 1
        // throughout.
        Seconds(1.8);
        for (int t = 0; t < 5; ++t) EXPECT_FLOAT_EQ(GameData::TrainSpeedAcceleration[t], 1);
    }
}

TEST_F(UpgradesTest, ATicketPurchaseBurstsOverEveryStationInServiceOfTheOpenLines) {
    // Stored before Open() so that the city starts with two lines, the second with two stations.
    w.prefs().SetInt("TracksAmountInCity0", 2);
    w.prefs().SetInt("StationsAmount1", 2);
    Open();
    auto effects = [this] {
        int n = 0;
        // Removed objects can still be in the scene's list, so they are left out of the count.
        for (engine::GameObject* o : w.scene().objects())
            if (o->name == "TicketPriceParticle" && !o->removed()) ++n;
        return n;
    };
    SetCash(999, 6);
    gp().TicketPriceUpgrade();
    EXPECT_EQ(effects(), 1 + 2);
    Seconds(1.1);
    EXPECT_EQ(effects(), 0) << "each burst goes after its second";
}

TEST_F(UpgradesTest, EarningsRecheckTheButtonsTheBadgesAndTheMapBadgeByTheEndOfTheirFrame) {
    Open();
    auto* ticket = w.scene().FindObjectOfType<TicketUpgButton>();
    ASSERT_NE(ticket, nullptr);
    AvailabelUpgradesCounter* badge = gp().availabelUpgrades[0];
    ASSERT_NE(badge, nullptr);
    UIManager& ui = *UIManager::instance;
    // A known poor state first: without the grey button and the "!" here, the yellow and the "2"
    // below would prove nothing.
    SetCash(0);
    gp().CheckAllButtons();
    ASSERT_EQ(ticket->background->color, MainUpgButton::kGrey);
    ASSERT_EQ(badge->upgCountText->text, "!");
    ASSERT_FALSE(ui.hud.WorldMapCounterImg->activeSelf());

    // The gem train's gems wait on the map: the frame of the next fare shows it, once its
    // earnings are in.
    w.prefs().SetInt(PrefKeys::GemsReady, 1);
    const RankedAmount plenty{999, 3};
    gp().ProgressUpdate(plenty);
    // A single frame has to be enough; running more would hide a late re-check.
    Frames(1);
    EXPECT_EQ(ticket->background->color, MainUpgButton::kYellow);
    EXPECT_EQ(badge->upgCountText->text, "2") << "line 0's next station and next train";
    EXPECT_TRUE(ui.hud.WorldMapCounterImg->activeSelf());
    EXPECT_EQ(ui.hud.WorldMapCounterText->text, "1");

    // The level-up re-checks too: the bonus is cash.
    SetCash(0);
    w.prefs().SetInt(PrefKeys::GemsReady, 0);
    gp().CheckAllButtons();
    ASSERT_EQ(ticket->background->color, MainUpgButton::kGrey);
    // The bonus has to be set before NextLevel(), which pays it out; with cash at 0 it is the only
    // money there is.
    GameProgress::LevelUpBonus = plenty;
    gp().NextLevel(1);
    // No frame runs in between, so the re-check has to happen within NextLevel() itself.
    EXPECT_EQ(ticket->background->color, MainUpgButton::kYellow);
    EXPECT_FALSE(ui.hud.WorldMapCounterImg->activeSelf());
}

}  // namespace
}  // namespace city_test

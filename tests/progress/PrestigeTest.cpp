// The prestige of a full line and the golden-metro bonus, on the real city screen.
#include <gtest/gtest.h>

#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "missions/MissionsSystem.h"
#include "progress/GameProgress.h"
#include "progress/UIManager.h"
#include "scenes/GameScenes.h"
#include "scenes/Looks.h"
#include "support/CityScene.h"

namespace city_test {
namespace {

// Tests of the prestige and the golden-metro bonus on the city scene. FullLine stores the state
// first and then opens the scene, so a test that wants another state calls Fresh and FullLine
// again.
class PrestigeTest : public CityScene {
  protected:
    GameProgress& gp() { return *GameProgress::instance; }
    UIManager& ui() { return *UIManager::instance; }
    // Reads the spawner of the running scene, so it can only be called after Open.
    int StationPoints() {
        return static_cast<int>(LevelController::instance->trainSpawners[0]->TrackPoints.size());
    }
    // Line 0 of city 0 full (every station, five trains) at a prestige level, with gems.
    void FullLine(int prestige, int gems) {
        w.prefs().SetInt("TrainsAmount0", 5);
        w.prefs().SetInt("StationsAmount0", 99);  // every point, whatever the line has
        w.prefs().SetInt("PrestigeLevel0", prestige);
        w.prefs().SetInt(PrefKeys::Gems, gems);
        Open();
        // The stored 99 is only a number large enough for any line. Once the scene runs, the real
        // count of points replaces it, before the panel is opened and judges whether the line is
        // full.
        GameData::StationsAmount[0] = StationPoints();
        UIManager::instance->SetLineName("Test");
        UIManager::instance->TrackUpgPanelOpen(0);
    }
    // Objects already marked as removed may still be in the scene's list, so they are skipped;
    // otherwise the carriages of old trains could be counted with the new ones.
    int Carriages() {
        int n = 0;
        for (engine::GameObject* o : w.scene().objects())
            if (auto* look = o->GetComponent<TrainLook>(); look && look->carriage && !o->removed())
                ++n;
        return n;
    }
};

TEST_F(PrestigeTest, AFirstPrestigeIsFreeAndPutsTheLineBackToOneStationAndOneTrain) {
    FullLine(0, 0);
    // Mission 3 counts prestiges, 15 gold prestiges and 10 upgrades; all three are shown so that
    // the values expected to stay 0 have had the chance to move.
    ShowMissions({3, 15, 10});
    Seconds(30);  // five trains out with their carriages
    ASSERT_EQ(LevelController::instance->trainSpawners[0]->trains.size(), 5u);
    // Five trains with five carriages each.
    ASSERT_EQ(Carriages(), 25);
    ASSERT_TRUE(ui().linePanel.PrestigeUpgPanel->activeSelf());
    ASSERT_EQ(GameData::PrestigeUpgCost[0], 0);

    gp().PrestigeUpgrade(false);
    EXPECT_EQ(GameData::PrestigeLevel[0], 1);
    EXPECT_EQ(StoredInt("PrestigeLevel0"), 1);
    EXPECT_EQ(StoredInt("StationsAmount0"), 1);
    EXPECT_EQ(StoredInt("TrainsAmount0"), 1);
    // The first prestige cost 0; the price for the one after it is set at once and stored too, so
    // it is there after a restart.
    EXPECT_EQ(GameData::PrestigeUpgCost[0], CostsData::PrestigeUpgPrice(0));
    EXPECT_EQ(StoredInt("PrestigeUpgCost0"), CostsData::PrestigeUpgPrice(0));
    // The coefficient starts at 1 and gains 0.02, in memory, in the store and on the HUD alike.
    EXPECT_FLOAT_EQ(GameData::MoneyCoefficient, 1.02f);
    EXPECT_FLOAT_EQ(w.prefs().GetFloat(PrefKeys::MoneyCoefficient, 0), 1.02f);
    EXPECT_EQ(ui().hud.moneyCoeffText->text, "x1.02");
    EXPECT_EQ(MoneyManager::Gems, 0);
    EXPECT_EQ(MissionValue(3), 1);
    EXPECT_EQ(MissionValue(15), 0) << "level 1 is no gold prestige";
    EXPECT_EQ(MissionValue(10), 0) << "a prestige is no upgrade";
    // The panel is back on its buttons, with the prices of the new state.
    EXPECT_FALSE(ui().linePanel.PrestigeUpgPanel->activeSelf());
    EXPECT_TRUE(ui().linePanel.ButtonsPanel->activeSelf());
    EXPECT_EQ(GameData::TrainsAmountUpgCost, CostsData::MetrosUpgPrice(0));
    EXPECT_EQ(GameData::StationsAmountUpgCost, CostsData::StationUpgPrice(0));
    EXPECT_EQ(ui().linePanel.TrainsAmountDataText->text, "1/5");

    // Time for the one remaining train to come out with its five carriages. A train or carriage
    // left over from before the prestige would raise the counts.
    Seconds(10);
    TrainSpawner& line = *LevelController::instance->trainSpawners[0];
    EXPECT_EQ(line.trains.size(), 1u);
    EXPECT_EQ(Carriages(), 5) << "the old trains' carriages went with them";
    // One station in service means point 0 is shown and point 1 is not.
    EXPECT_TRUE(line.TrackPoints[0]->activeSelf());
    EXPECT_FALSE(line.TrackPoints[1]->activeSelf());
}

TEST_F(PrestigeTest, LaterPrestigesCostGemsUnlessAnAdvertisementPaid) {
    // In gems, -1 stands for one less than the price, which is known only once the scene has run.
    // The value of gemsLeft is used only when the prestige goes through; a refused one must leave
    // the gems as they were.
    struct Case {
        const char* name;
        int gems;
        bool withAd;
        bool done;
        int gemsLeft;  // -1: the price taken from the gems given
    };
    const Case cases[] = {
        {"enough gems", 500, false, true, -1},
        {"one gem short", -1, false, false, 0},
        {"advertisement with no gems", 0, true, true, 0},
        {"advertisement keeps the gems", 500, true, true, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // A first run without gems only reads the price at prestige level 2. The state is then
        // built a second time with the gems that the case asks for.
        const int price = [&] {
            FullLine(2, 0);
            return GameData::PrestigeUpgCost[0];
        }();
        // With a price of 0, "one gem short" would be -1 gems and no case could show a refusal.
        ASSERT_GT(price, 0);
        const int gems = c.gems < 0 ? price - 1 : c.gems;
        Fresh();
        FullLine(2, gems);
        const float coefficient = GameData::MoneyCoefficient;
        gp().PrestigeUpgrade(c.withAd);
        EXPECT_EQ(GameData::PrestigeLevel[0], c.done ? 3 : 2);
        EXPECT_EQ(GameData::TrainsAmount[0], c.done ? 1 : 5);
        EXPECT_FLOAT_EQ(GameData::MoneyCoefficient, coefficient + (c.done ? 0.02f : 0));
        // Enough gems: 500 less the price. One short: the prestige is refused and price - 1 stays.
        // With an advertisement the gems are untouched, whether 0 or 500.
        const int left = c.gemsLeft < 0 ? gems - price : (c.done ? c.gemsLeft : gems);
        EXPECT_EQ(MoneyManager::Gems, left);
        EXPECT_EQ(StoredInt(std::string(PrefKeys::Gems), 0), left);
    }
}

TEST_F(PrestigeTest, FromTheThirdLevelOnAPrestigeIsAGoldOne) {
    // The level reached decides, not the one left: 1 -> 2 is not gold, 2 -> 3 is. The
    // advertisement flag lets each case through with no gems.
    for (int level : {0, 1, 2, 3, 12}) {
        SCOPED_TRACE(level);
        Fresh();
        FullLine(level, 0);
        ShowMissions({3, 15, 0});
        gp().PrestigeUpgrade(true);
        EXPECT_EQ(MissionValue(3), 1);
        EXPECT_EQ(MissionValue(15), level + 1 >= 3 ? 1 : 0);
    }
}

TEST_F(PrestigeTest, EachPrestigeAddsTwoHundredthsThatOutliveARestart) {
    FullLine(0, 0);
    gp().PrestigeUpgrade(true);
    // The first prestige left one station and one train, so the line is made full again in memory
    // before the second.
    GameData::StationsAmount[0] = StationPoints();
    GameData::TrainsAmount[0] = 5;
    gp().PrestigeUpgrade(true);
    EXPECT_FLOAT_EQ(GameData::MoneyCoefficient, 1.04f);
    // Only the process state is dropped; the store stays, so what is read after Open was saved by
    // the prestiges: 1 + 2 * 0.02 = 1.04 and level 2.
    ResetGameWideState();
    Open();
    EXPECT_FLOAT_EQ(GameData::MoneyCoefficient, 1.04f);
    EXPECT_EQ(GameData::PrestigeLevel[0], 2);
    EXPECT_EQ(ui().hud.moneyCoeffText->text, "x1.04");
}

TEST_F(PrestigeTest, TheGoldenMetroBonusIsPaidOnceOrTwiceAndClosesItsPanel) {
    struct Case {
        int x;
        bool barFull;
        const char* cash;
    };
    // Taken from its panel, the bonus is paid in cash even while the bar is full; doubled past
    // its digit group it pays every coin the offer showed ("1.40K": 1,400, not 1K).
    for (const Case c : {Case{1, false, "300"}, Case{2, false, "600"}, Case{2, true, "600"},
                         Case{5, false, "1.50K"}}) {
        SCOPED_TRACE(c.x);
        Fresh();
        if (c.barFull) w.prefs().SetInt(PrefKeys::XpGroup(1), 5);  // far past level 1's needs
        Open();
        ui().GoldenMetroPanelOpen();
        ASSERT_TRUE(ui().goldMetro.GoldMetroPanel->activeSelf());
        // Set after the panel has opened, so the amount paid is this 300 whatever the opening
        // worked out.
        GameProgress::GoldMetroBonus = {300, 0};
        const int xpBefore = w.prefs().GetInt(PrefKeys::XpGroup(0), 0);
        gp().TakeGoldMetroBonus(c.x);
        EXPECT_EQ(Cash(), c.cash);
        EXPECT_FALSE(ui().goldMetro.GoldMetroPanel->activeSelf());
        // The experience grows by the same bonus.
        const int xp = w.prefs().GetInt(PrefKeys::XpGroup(0), 0) +
                       1000 * w.prefs().GetInt(PrefKeys::XpGroup(1), 0);
        EXPECT_EQ(xp - xpBefore, 300 * c.x + (c.barFull ? 5000 : 0));
    }
}

}  // namespace
}  // namespace city_test

// The city grows with its city-wide upgrades: its buildings appear in order, one shown by a
// purchase pops in (0.25 s to 130 %, 0.25 s back), a landmark is counted once for the world map,
// and a new visit shows what was earned without counting it again.
#include <gtest/gtest.h>

#include "economy/GameData.h"
#include "lines/LevelController.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "progress/GameProgress.h"
#include "progress/UIManager.h"
#include "progress/VisualProgress.h"
#include "support/CityScene.h"

namespace city_test {
namespace {

TEST(EarnedBuildingsTest, TheUpgradesAtWhichEachBuildingStands) {
    struct Case {
        int upgrades;
        size_t buildings;
        int shown;
    };
    const float all = VisualProgress::kAllShownShare * (25 + 5 + 12);  // 37.8
    const Case cases[] = {
        {0, 10, 0},   {3, 10, 0},   {4, 10, 1},  // 4 / 3.78 = 1.06
        {7, 10, 1},   {8, 10, 2},   {37, 10, 9},
        {38, 10, 10}, {50, 10, 10}, {-3, 10, 0},  // a count the game never writes
        {4, 0, 0},    {50, 0, 0},                 // a city without buildings
        {1, 40, 1},   {2, 40, 2},  // more buildings than upgrades: more than one a purchase
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisualProgress::EarnedBuildings(c.upgrades, all, c.buildings), c.shown)
            << c.upgrades << " upgrades, " << c.buildings << " buildings";
}

class VisualProgressTest : public CityScene {
  protected:
    VisualProgress& vp() { return *w.scene().FindObjectOfType<VisualProgress>(); }
    std::vector<engine::GameObject*>& Buildings() { return vp().Buildings; }
    int Shown() {
        int n = 0;
        for (engine::GameObject* b : Buildings()) n += b->activeSelf();
        return n;
    }
    // The upgrade count at which building i (0 first) appears.
    int FirstCountShowing(int i) {
        for (int count = 0; count <= 50; ++count)
            if (VisualProgress::EarnedBuildings(count, vp().maxUpgrades, Buildings().size()) > i)
                return count;
        return -1;
    }
    int FirstAttraction() {
        for (size_t i = 0; i < Buildings().size(); ++i)
            if (Buildings()[i]->tag == "Attraction") return static_cast<int>(i);
        return -1;
    }
    void BuyTicket() {
        SetCash(999, 6);
        GameProgress::instance->TicketPriceUpgrade();
    }
};

TEST_F(VisualProgressTest, TheCitySetUpHandsOverItsBuildingsInOrder) {
    Open();
    const LevelController& city = *LevelController::instance;
    ASSERT_GE(Buildings().size(), 10u) << "every city grows through at least ten buildings";
    EXPECT_EQ(Buildings(), city.Buildings);
    const engine::GameObject* group = city.gameObject().Find("Buildings");
    ASSERT_NE(group, nullptr);
    for (size_t i = 0; i < Buildings().size(); ++i)
        EXPECT_EQ(Buildings()[i], group->GetChild(static_cast<int>(i))) << "building " << i;
    EXPECT_FLOAT_EQ(vp().maxUpgrades, 37.8f);
}

TEST_F(VisualProgressTest, ASceneStartShowsTheEarnedBuildingsAtOnceWithoutCountingThem) {
    for (int count : {0, 3, 4, 11, 20, 38, 50}) {
        SCOPED_TRACE(count);
        Fresh();
        w.prefs().SetInt("TotalUpgradesCount0", count);
        w.prefs().SetInt("WorldMapBuildings0", 1);
        Open();
        ShowMissions({12, 0, 1});
        const int earned =
            VisualProgress::EarnedBuildings(count, vp().maxUpgrades, Buildings().size());
        EXPECT_EQ(Shown(), earned);
        for (int i = 0; i < static_cast<int>(Buildings().size()); ++i) {
            EXPECT_EQ(Buildings()[i]->activeSelf(), i < earned) << "in order: building " << i;
            EXPECT_FLOAT_EQ(Buildings()[i]->localScale.x, 1) << "no pop-in at the start";
        }
        Frames(40);
        EXPECT_EQ(VisualProgress::WorldMapBuildings[0], 1) << "loaded, not counted again";
        EXPECT_EQ(StoredInt("WorldMapBuildings0"), 1);
        EXPECT_EQ(MissionValue(12), 0);
    }
}

TEST_F(VisualProgressTest, APurchaseThatEarnsABuildingPopsItInAndCountsItOnce) {
    Open();
    const int landmark = FirstAttraction();
    ASSERT_GE(landmark, 0);
    // One purchase short of the landmark, in a new visit: those before it stand already.
    const int due = FirstCountShowing(landmark);
    Fresh();
    w.prefs().SetInt("TotalUpgradesCount0", due - 1);
    Open();
    ShowMissions({12, 0, 1});
    engine::GameObject& building = *Buildings()[landmark];
    ASSERT_FALSE(building.activeSelf());

    BuyTicket();
    EXPECT_TRUE(building.activeSelf());
    EXPECT_FLOAT_EQ(building.localScale.x, 0) << "it grows from nothing";
    EXPECT_EQ(VisualProgress::WorldMapBuildings[0], 1);
    EXPECT_EQ(StoredInt("WorldMapBuildings0"), 1) << "stored as it changes";
    EXPECT_EQ(MissionValue(12), 1);
    // It grows to 130 % in a quarter second and settles in the next.
    float peak = 0;
    int peakFrame = 0;
    for (int f = 1; f <= 36; ++f) {
        Frames(1);
        if (building.localScale.x > peak) peak = building.localScale.x, peakFrame = f;
    }
    EXPECT_NEAR(peak, 1.3f, 0.02f);
    EXPECT_NEAR(peakFrame, 15, 1) << "a quarter second in";
    EXPECT_FLOAT_EQ(building.localScale.x, 1) << "back to its own size after half a second";

    // Later purchases show further buildings; the landmark already shown is not counted again.
    for (int i = 0; i < 12; ++i) BuyTicket();
    EXPECT_EQ(
        VisualProgress::WorldMapBuildings[0], 1 + [&] {
            int more = 0;
            for (int i = landmark + 1; i < Shown(); ++i)
                more += Buildings()[i]->tag == "Attraction";
            return more;
        }());
    // A new visit shows them all at once and counts nothing.
    const int counted = VisualProgress::WorldMapBuildings[0];
    const int shown = Shown();
    Open();
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(VisualProgress::WorldMapBuildings[0], counted);
    EXPECT_EQ(StoredInt("WorldMapBuildings0"), counted);
}

TEST_F(VisualProgressTest, BuildingsDueTogetherAllPopInAndEachCountsOnce) {
    Open();
    ShowMissions({12, 0, 1});
    ASSERT_EQ(Shown(), 0);
    // A jump of many upgrades at once (as a city with more buildings than upgrades has).
    GameData::TotalUpgradesCount[0] = 50;
    vp().VisualUpdate(true);
    int landmarks = 0;
    for (engine::GameObject* b : Buildings()) {
        EXPECT_TRUE(b->activeSelf());
        EXPECT_FLOAT_EQ(b->localScale.x, 0);
        landmarks += b->tag == "Attraction";
    }
    EXPECT_GE(landmarks, 2);
    EXPECT_EQ(VisualProgress::WorldMapBuildings[0], landmarks);
    EXPECT_EQ(MissionValue(12), 1) << "the mission's target is one building";
    Seconds(0.6);
    for (engine::GameObject* b : Buildings()) EXPECT_FLOAT_EQ(b->localScale.x, 1);
    vp().VisualUpdate(true);
    EXPECT_EQ(VisualProgress::WorldMapBuildings[0], landmarks) << "shown ones are not counted";
}

TEST_F(VisualProgressTest, TrainsAndStationsPurchasesNeverShowABuilding) {
    w.prefs().SetInt("TotalUpgradesCount0", 11);
    Open();
    const int before = Shown();
    UIManager::instance->TrackUpgPanelOpen(0);
    for (int i = 0; i < 4; ++i) {
        SetCash(999, 6);
        GameProgress::instance->TrainsAmountUpgrade();
        SetCash(999, 6);
        GameProgress::instance->StationsUpgrade();
    }
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(GameData::TotalUpgradesCount[0], 11);
}

TEST(VisualProgressAlone, ACityWithoutBuildingsShowsAndCountsNothing) {
    testing_support::TestWorld w;
    VisualProgress::ResetStatics();
    GameData::TotalUpgradesCount[0] = 50;
    GameData::MaxTicketCoeff = 25;
    GameData::MaxTracksAmount = 5;
    GameData::MaxTrainSpeedCoeff = 12;
    auto& vp = w.scene().Create("VisualProgress").AddComponent<VisualProgress>();
    w.RunFrames(1);
    vp.VisualUpdate(true);
    EXPECT_TRUE(vp.Buildings.empty());
    EXPECT_EQ(VisualProgress::WorldMapBuildings[0], 0);
    EXPECT_EQ(w.prefs().GetInt("WorldMapBuildings0", -1), -1) << "nothing written";
    GameData::ResetStatics();
}

}  // namespace
}  // namespace city_test

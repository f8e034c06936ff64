// Every button of the city screen that asks for an advertisement has its grant, and each grant
// pays what its panel promised once the sponsor card is closed.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "ads/AdOffer.h"
#include "ads/AdsManager.h"
#include "boosts/BoostSystem.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "missions/MissionsSystem.h"
#include "offline/OfflineEarn.h"
#include "platform/Engine.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "progress/UIManager.h"
#include "scenes/GameBindings.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"
#include "support/TestWorld.h"

namespace {

class AdButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGameWideState();
        RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
    }
    void TearDown() override { ResetGameWideState(); }

    void Fresh() {
        ResetGameWideState();
        w.prefs().DeleteAll();
        w.log.clear();
        w.engine().LoadScene("Game");
        do w.RunFrames(1);
        while (w.engine().loadPending() || w.engine().sceneFrames() < 1);
        w.RunSeconds(ads().loadSeconds + 0.1);  // an ad is ready
    }
    engine::StandInAds& ads() {
        return static_cast<engine::StandInAds&>(*w.engine().services().ads);
    }
    // Presses a control as a player would; false when pressing it threw (a scene not built yet).
    bool Press(const std::string& name) {
        try {
            w.scene().Lookup(name).GetComponent<engine::Button>()->Click();
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }
    // The sponsor card runs its countdown and is closed by its own button.
    void WatchToTheEnd() {
        w.RunSeconds(ads().showSeconds + 0.1);
        ASSERT_TRUE(w.scene().Lookup("SponsorCloseBut").activeInHierarchy());
        Press("SponsorCloseBut");
        w.RunFrames(1);
    }
    testing_support::TestWorld w;
};

TEST_F(AdButtons, NoButtonAsksForAnAdvertisementWithoutAGrantForIt) {
    Fresh();
    std::vector<std::string> controls;
    for (const ControlBinding& row : GameBindings(w.scene())) controls.push_back(row.control);
    std::map<std::string, int> asked;  // placement: how many buttons ask for it
    for (const std::string& control : controls) {
        SCOPED_TRACE(control);
        Fresh();
        AdsManager::RewardName.clear();
        if (!Press(control)) continue;
        if (AdsManager::RewardName.empty()) continue;
        ++asked[AdsManager::RewardName];
        ASSERT_NE(AdsManager::instance, nullptr);
        EXPECT_TRUE(AdsManager::instance->HasGrant(AdsManager::RewardName))
            << "asks for " << AdsManager::RewardName;
    }
    // At least the level-up, golden-metro and prestige ad buttons, and the three missions'
    // skips, were found asking (other panels may add their own).
    EXPECT_EQ(asked["LevelUpBonus"], 1);
    EXPECT_EQ(asked["GoldMetroBonus"], 1);
    EXPECT_EQ(asked["PrestigeUpgrade"], 1);
    EXPECT_EQ(asked["SkipMission"], 3);
}

struct OfferCase {
    const char* panel;
    std::function<const AdOffer&()> offer;
    const char *take, *ad, *amount, *adAmount;  // object names; null where the panel has none
};

std::string NameOf(const engine::Component* c) {
    return c ? c->gameObject().name : "(none)";
}
std::string NameOf(const engine::GameObject* o) {
    return o ? o->name : "(none)";
}

// Each panel's offer holds its own controls (a panel laying out another's buttons would go
// unseen until its ad was offered), and the plain layout it gives back is the one the scene built:
// a bonus panel's ad button hidden and its take on its own face; no own colour is the grey.
TEST_F(AdButtons, EveryPanelsOfferHoldsItsOwnControlsAsTheSceneBuiltThem) {
    Fresh();
    const OfferCase cases[] = {
        {"level-up", []() -> const AdOffer& { return GameProgress::instance->levelBar.offer; },
         "TakeLevelUpBut", "AdLevelUpBut", "LevelUpBonusText", "AdLevelUpBonusText"},
        {"golden metro", []() -> const AdOffer& { return UIManager::instance->goldMetro.offer; },
         "GoldMetroBut", "AdGoldMetroBut", "GoldMetroBonusText", "AdGoldMetroBonusText"},
        {"boost", []() -> const AdOffer& { return BoostSystem::instance->view.offer; },
         "TakeBonusBut", "AdTakeBonusBut", "SecondsText", "AdSecondsText"},
        {"offline", []() -> const AdOffer& { return OfflineEarn::instance->view.offer; },
         "GetEarnButton", "AdButton", "OfflineBonusText", "AdOfflineBonusText"},
        {"line reset", []() -> const AdOffer& { return UIManager::instance->prestigeOffer; },
         "PrestigeUpgBut", "AdPrestigeUpgBut", nullptr, nullptr},
        {"mission 0 skip",
         []() -> const AdOffer& { return MissionsSystem::instance->view.panels[0].skipOffer; },
         nullptr, "SkipBut", nullptr, nullptr},
        {"mission 2 skip",
         []() -> const AdOffer& { return MissionsSystem::instance->view.panels[2].skipOffer; },
         nullptr, "SkipBut", nullptr, nullptr},
    };
    auto named = [](const char* n) { return std::string(n ? n : "(none)"); };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.panel);
        const AdOffer& offer = c.offer();
        EXPECT_EQ(NameOf(offer.take), named(c.take));
        EXPECT_EQ(NameOf(offer.ad), named(c.ad));
        EXPECT_EQ(NameOf(offer.amount), named(c.amount));
        EXPECT_EQ(NameOf(offer.adAmount), named(c.adAmount));
        if (c.amount) {  // a bonus panel
            EXPECT_EQ(offer.plain.takeSprite, "YellowButton");
        }
        EXPECT_NE(offer.plain.adColour, AdOffer::kGrey);
    }
    // The three skips are three offers, not one held thrice.
    const auto& panels = MissionsSystem::instance->view.panels;
    EXPECT_NE(panels[0].skipOffer.ad, panels[1].skipOffer.ad);
    EXPECT_NE(panels[1].skipOffer.ad, panels[2].skipOffer.ad);
}

struct GrantCase {
    const char* button;
    std::function<void(UIManager&)> before;
    std::function<void(testing_support::TestWorld&)> check;
};

TEST_F(AdButtons, EachPlacementPaysWhatItsPanelOffered) {
    const GrantCase cases[] = {
        {"AdLevelUpBut",
         [](UIManager&) {
             GameProgress::LevelUpBonus = {150, 0};
         },
         [](testing_support::TestWorld& w) {
             EXPECT_EQ(LevelSystem::Level, 2);
             EXPECT_EQ(CostsData::GetMoneyString(w.prefs()), "300") << "twice the bonus";
         }},
        {"AdGoldMetroBut",
         [](UIManager& ui) {
             ui.GoldenMetroPanelOpen();
             GameProgress::GoldMetroBonus = {300, 0};
         },
         [](testing_support::TestWorld& w) {
             EXPECT_EQ(CostsData::GetMoneyString(w.prefs()), "600");
             EXPECT_FALSE(UIManager::instance->goldMetro.GoldMetroPanel->activeSelf());
         }},
        {"AdPrestigeUpgBut",
         [](UIManager& ui) {
             GameData::TrainsAmount[0] = 5;
             GameData::StationsAmount[0] = ui.StationCount(0);
             GameData::PrestigeLevel[0] = 4;
             GameData::PrestigeUpgCost[0] = 70;  // more gems than the player has
             ui.TrackUpgPanelOpen(0);
         },
         [](testing_support::TestWorld&) {
             EXPECT_EQ(GameData::PrestigeLevel[0], 5);
             EXPECT_EQ(GameData::TrainsAmount[0], 1);
             EXPECT_EQ(MoneyManager::Gems, 0);
         }},
        {"MissionsWindow/MissionPanel1/SkipBut",
         [](UIManager&) { MissionsSystem::instance->MissionPanelOpen(); },
         [](testing_support::TestWorld& w) {
             EXPECT_EQ(w.prefs().GetInt(PrefKeys::Indexed(PrefKeys::MissionsCompleted, 1), 0), 1)
                 << "the mission of panel 1 (mission 1 on a fresh game) is claimed";
         }},
    };
    for (const GrantCase& c : cases) {
        SCOPED_TRACE(c.button);
        Fresh();
        // The trains stand still (they run on game time) while the card counts down in real
        // time: the cash then shows the grant alone.
        w.engine().SetTimeScale(0);
        c.before(*UIManager::instance);
        ASSERT_TRUE(Press(c.button));
        ASSERT_EQ(ads().state(), engine::StandInAds::State::Showing);
        WatchToTheEnd();
        c.check(w);
        for (const std::string& line : w.log) EXPECT_EQ(line.find("no grant"), std::string::npos);
        w.engine().SetTimeScale(1);
    }
}

}  // namespace

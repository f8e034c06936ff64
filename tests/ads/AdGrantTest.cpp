// The ad placements' grants: the close of an ad runs the pending placement's row once, and
// nothing else ever does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

namespace {

using Counts = std::map<std::string, int>;

// Scenes with the placements' manager and two rows that count their calls (two such scenes,
// each counting apart, tell whose manager paid), on the real stand-in service.
class AdGrant : public ::testing::Test {
  protected:
    AdGrant() {
        ResetGameWideState();
        RegisterAdsScene("Ads", grants);
        RegisterAdsScene("OtherAds", otherGrants);
        world.engine().RegisterScene("Empty", [](engine::Scene&) {});
        ads().Initialize("key", "unit");
    }
    ~AdGrant() override { ResetGameWideState(); }

    void RegisterAdsScene(const std::string& name, Counts& counts) {
        world.engine().RegisterScene(name, [&counts](engine::Scene& s) {
            auto& manager = s.Create("AdsManager").AddComponent<AdsManager>();
            for (const char* placement : {"LevelUpBonus", "SkipMission"})
                manager.SetGrant(placement, [&counts, placement] { ++counts[placement]; });
        });
    }
    void Open(const std::string& scene = "Ads") {
        world.engine().LoadScene(scene);
        world.RunFrames(2);
    }
    engine::StandInAds& ads() {
        return static_cast<engine::StandInAds&>(*world.engine().services().ads);
    }
    // Waits for a filled ad, shows it for the placement and closes it, watched or not.
    void PlayAd(const std::string& placement, bool watched) {
        world.RunSeconds(ads().loadSeconds + 0.1);
        ASSERT_TRUE(ads().IsReady());
        if (placement.empty())
            ads().Show();
        else
            AdsManager::instance->ShowRewarded(placement);
        ASSERT_EQ(ads().state(), engine::StandInAds::State::Showing);
        if (watched) world.RunSeconds(ads().showSeconds + 0.1);
        ads().Close();
    }
    long LogLinesWith(const std::string& word) const {
        return std::count_if(world.log.begin(), world.log.end(), [&](const std::string& l) {
            return l.find(word) != std::string::npos;
        });
    }

    testing_support::TestWorld world;
    Counts grants, otherGrants;
};

struct CloseCase {
    const char* name;
    const char* placement;  // empty: the ad was shown without a placement
    bool watched;
    Counts grants;
};

// The grant follows the close, whatever the service says of how much was watched: the card's
// close button only appears once its countdown has run out, and a real service's "watched"
// report is not relied on.
TEST_F(AdGrant, AClosedAdPaysOnlyThePendingPlacementOnce) {
    const CloseCase cases[] = {
        {"watched level-up ad", "LevelUpBonus", true, {{"LevelUpBonus", 1}}},
        {"watched skip ad", "SkipMission", true, {{"SkipMission", 1}}},
        {"closed early", "LevelUpBonus", false, {{"LevelUpBonus", 1}}},
        {"no placement named", "", true, {}},
    };
    Open();
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        grants.clear();
        PlayAd(c.placement, c.watched);
        EXPECT_EQ(grants, c.grants);
        EXPECT_EQ(AdsManager::RewardName, "") << "the close spends the placement";
        // A second close of the same ad finds nothing pending.
        ads().Close();
        EXPECT_EQ(grants, c.grants);
    }
    EXPECT_EQ(LogLinesWith("placement"), 0);
}

TEST_F(AdGrant, APlacementWithoutARowIsLoggedOnceAndPaysNothing) {
    Open();
    PlayAd("DoubleEarnings", true);
    PlayAd("DoubleEarnings", true);
    EXPECT_TRUE(grants.empty());
    EXPECT_EQ(LogLinesWith("DoubleEarnings"), 1);
    PlayAd("LevelUpBonus", true);
    EXPECT_EQ(grants, (Counts{{"LevelUpBonus", 1}}));
}

TEST_F(AdGrant, ACloseHandlerSetBeforeTheSceneStillHearsAndGetsTheServiceBack) {
    std::vector<bool> heard;
    auto listener = [&heard](bool rewarded) { heard.push_back(rewarded); };
    ads().onClosed = listener;
    Open();
    PlayAd("SkipMission", true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(grants, (Counts{{"SkipMission", 1}}));

    // A scene change: the old manager's hook goes with it, the new one's rows pay once.
    Open("OtherAds");
    PlayAd("SkipMission", true);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_EQ(grants, (Counts{{"SkipMission", 1}}));
    EXPECT_EQ(otherGrants, (Counts{{"SkipMission", 1}}));

    // Without a manager the handler set first is the service's alone again.
    Open("Empty");
    PlayAd("", true);
    EXPECT_EQ(heard, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(grants, (Counts{{"SkipMission", 1}}));
    EXPECT_EQ(otherGrants, (Counts{{"SkipMission", 1}}));
    EXPECT_NE(ads().onClosed.target<decltype(listener)>(), nullptr)
        << "each manager hands back the handler it found";
}

}  // namespace

// The rewarded ads' loading: the manager starts the service once, keeps one ad loaded, waits
// 2, 4, 8 ... seconds between failed loads, and a failed display leaves its placement pending.
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

namespace {

class AdLoads : public ::testing::Test {
  protected:
    AdLoads() {
        ResetGameWideState();
        world.engine().RegisterScene("Ads", [this](engine::Scene& s) {
            auto& manager = s.Create("AdsManager").AddComponent<AdsManager>();
            for (const char* placement : {"LevelUpBonus", "SkipMission"})
                manager.SetGrant(placement, [this, placement] { paid.push_back(placement); });
        });
    }
    ~AdLoads() override { ResetGameWideState(); }

    engine::StandInAds& ads() {
        return static_cast<engine::StandInAds&>(*world.engine().services().ads);
    }
    void Open() {
        world.engine().LoadScene("Ads");
        world.RunFrames(1);
    }
    // The real times (whole seconds) at which a load started, over `seconds` of frames.
    std::vector<int> LoadStarts(double seconds) {
        std::vector<int> starts;
        auto last = ads().state();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            world.RunFrames(1);
            if (ads().state() == engine::StandInAds::State::Loading &&
                last != engine::StandInAds::State::Loading)
                starts.push_back(static_cast<int>(world.engine().time().realtime + 0.5));
            last = ads().state();
        }
        return starts;
    }

    testing_support::TestWorld world;
    std::vector<std::string> paid;
};

TEST_F(AdLoads, TheFirstSceneStartsTheServiceOnceWithTheBuildsKeyAndUnit) {
    ASSERT_FALSE(ads().Initialized());
    Open();
    EXPECT_TRUE(ads().Initialized());
    EXPECT_EQ(ads().key(), LOOPLINE_ADS_KEY);
    EXPECT_EQ(ads().unitId(), LOOPLINE_ADS_UNIT);
    EXPECT_EQ(AdsManager::rewardedAdUnitId, LOOPLINE_ADS_UNIT);
    EXPECT_EQ(ads().state(), engine::StandInAds::State::Loading);
    world.RunSeconds(2.1);
    EXPECT_TRUE(AdsManager::instance->RewardedReady());
    Open();  // a later scene keeps the ad it finds
    EXPECT_TRUE(AdsManager::instance->RewardedReady());
}

TEST_F(AdLoads, FailedLoadsAreRetriedAfterTwoFourAndEightSecondsAndAFillStartsOverAtTwo) {
    ads().mode = engine::StandInAds::Mode::LoadFails;
    Open();  // the first load starts at 0 and fails at 2
    // Retries 2 s after the failure at 2, 4 s after the one at 6, 8 s after the one at 12.
    EXPECT_EQ(LoadStarts(21), (std::vector<int>{4, 10, 20}));
    EXPECT_EQ(AdsManager::instance->retryAttempt, 3);

    ads().mode = engine::StandInAds::Mode::Fills;
    world.RunSeconds(2.1);  // the load started at 20 fills
    ASSERT_TRUE(ads().IsReady());
    EXPECT_EQ(AdsManager::instance->retryAttempt, 0);

    // The close asks for the next ad, which fails once: the wait is 2 s again.
    ads().failNext = 1;
    AdsManager::instance->ShowRewarded("LevelUpBonus");
    world.RunSeconds(5.1);
    ads().Close();
    const double closedAt = world.engine().time().realtime;
    const std::vector<int> starts = LoadStarts(6);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], static_cast<int>(closedAt + 2 + 2 + 0.5));
}

TEST_F(AdLoads, AFailedDisplayKeepsItsPlacementUntilTheNextRequestNamesItsOwn) {
    ads().mode = engine::StandInAds::Mode::DisplayFails;
    Open();
    world.RunSeconds(2.1);
    ASSERT_TRUE(ads().IsReady());
    AdsManager::instance->ShowRewarded("LevelUpBonus");
    EXPECT_EQ(ads().shownCount(), 0);
    EXPECT_EQ(AdsManager::RewardName, "LevelUpBonus");
    EXPECT_EQ(ads().state(), engine::StandInAds::State::Loading) << "loaded again at once";

    ads().mode = engine::StandInAds::Mode::Fills;
    world.RunSeconds(2.1);
    AdsManager::instance->ShowRewarded("SkipMission");
    world.RunSeconds(5.1);
    ads().Close();
    EXPECT_EQ(paid, std::vector<std::string>{"SkipMission"})
        << "the placement whose display failed is never paid by a later ad";
}

TEST_F(AdLoads, AFillThatNeverArrivesLeavesTheAdNeverReadyAndNothingRetried) {
    ads().mode = engine::StandInAds::Mode::NeverFills;
    Open();
    world.RunSeconds(120);
    EXPECT_FALSE(AdsManager::instance->RewardedReady());
    EXPECT_EQ(AdsManager::instance->retryAttempt, 0);
    AdsManager::instance->ShowRewarded("LevelUpBonus");
    EXPECT_EQ(ads().shownCount(), 0);
    EXPECT_TRUE(paid.empty());
}

}  // namespace

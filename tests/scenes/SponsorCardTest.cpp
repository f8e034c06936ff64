// The stand-in ad's card: shown while the ad plays, closable once its countdown has run out.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

TEST(SponsorCard, ShowsWhileTheAdPlaysAndClosesItOnceTheCountdownIsOver) {
    ResetGameWideState();
    TestWorld w;
    auto& ads = dynamic_cast<engine::StandInAds&>(*w.engine().services().ads);
    ads.Initialize("key", "unit");
    std::vector<bool> closes;
    ads.onClosed = [&](bool rewarded) { closes.push_back(rewarded); };
    RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
    w.engine().LoadScene("Game");
    // The extra 0.1 carries the run past the loading time, so readiness doesn't hang on rounding.
    w.RunSeconds(ads.loadSeconds + 0.1);
    ASSERT_TRUE(ads.IsReady());
    engine::GameObject* card = w.scene().FindByName("SponsorCard");
    engine::GameObject* close = w.scene().FindByName("SponsorCloseBut");
    ASSERT_TRUE(card && close);
    EXPECT_FALSE(card->activeSelf());

    ads.Show();
    w.RunFrames(1);
    EXPECT_TRUE(card->activeSelf());
    EXPECT_FALSE(close->activeInHierarchy());  // no way out before the reward is earned
    w.RunSeconds(ads.showSeconds);
    ASSERT_TRUE(close->activeInHierarchy());
    close->GetComponent<engine::Button>()->Click();
    w.RunFrames(1);
    EXPECT_FALSE(card->activeSelf());
    // Exactly one close, with the reward; a second report would lengthen the list.
    EXPECT_EQ(closes, std::vector<bool>{true});
}

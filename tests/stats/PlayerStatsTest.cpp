// The player's statistics on the real city scene: fares and cash counted as they are paid,
// levels, line resets and gems as they happen, the play time in real seconds, every total kept
// through a line reset and a restart, and the panel opened from the settings, its money text
// following the notation switch at once.
#include <gtest/gtest.h>

#include <string>

#include "economy/MoneyNotation.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "stats/PlayerStats.h"
#include "support/CityScene.h"
#include "support/TestSupport.h"

namespace city_test {
namespace {

TEST(StatsTexts, ThePlayTimeReadsMinutesBelowAnHourThenHoursAndTwoDigitMinutes) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    const Case cases[] = {{0, "0 min"},         {59, "0 min"},
                          {600, "10 min"},      {3599, "59 min"},
                          {3600, "1 h 00 min"}, {3900, "1 h 05 min"},
                          {3959, "1 h 05 min"}, {36000, "10 h 00 min"},
                          {-5, "0 min"},        {2147483647, "596523 h 14 min"}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerStats::PlayTimeText(c.seconds), c.text) << c.seconds;
}

class StatsTest : public CityScene {
  protected:
    PlayerStats::Totals Totals() { return PlayerStats::Read(w.prefs()); }
    std::string Text(const std::string& name) {
        return Control(name).GetComponent<engine::Text>()->text;
    }
    std::string Earned() { return PlayerStats::RowText(Totals(), PlayerStats::kEarnedRow); }
};

TEST_F(StatsTest, FaresAndCashAreCountedAsPaidAndTheLevelUpAsTaken) {
    Open();
    Seconds(20);
    // At level 1 every fare pays one to the cash and one to the experience.
    const PlayerStats::Totals t = Totals();
    EXPECT_GT(t.counters[PlayerStats::kFares], 0);
    EXPECT_EQ(t.counters[PlayerStats::kFares], StoredInt(PrefKeys::XpGroup(0), 0));
    EXPECT_EQ(Earned(), Cash());
    EXPECT_EQ(t.playSeconds, 20);
    // Until the bar is full; then fares pay experience only and no cash is counted.
    Seconds(1200);
    ASSERT_TRUE(Control("LevelUpButton").activeInHierarchy());
    EXPECT_EQ(Earned(), Cash());
    Press("LevelUpButton");
    Press("TakeLevelUpBut");
    EXPECT_EQ(Totals().counters[PlayerStats::kLevels], 1);
    EXPECT_EQ(Earned(), Cash());  // the bonus too, as nothing was spent
}

TEST_F(StatsTest, ALineResetAndItsGemsAreCountedAndEveryTotalOutlivesTheResetAndARestart) {
    w.prefs().SetInt(PrefKeys::Gems, 50);
    SetCash(5, 3);
    Open();
    Seconds(3);
    Press("TrackUpgButt0");
    for (int i = 0; i < 4; ++i) Press("StationsAmountUpgBut");
    for (int i = 0; i < 4; ++i) Press("TrainsAmountUpgBut");
    Press("TrackUpgButt0");
    const PlayerStats::Totals before = Totals();
    Press("PrestigeUpgBut");
    PlayerStats::Totals after = Totals();
    EXPECT_EQ(after.counters[PlayerStats::kLineResets], 1);
    EXPECT_EQ(after.gemsSpent, 0);  // the first reset is free
    EXPECT_EQ(after.counters[PlayerStats::kFares], before.counters[PlayerStats::kFares]);
    EXPECT_EQ(after.playSeconds, before.playSeconds);

    w.Restart();
    ResetGameWideState();
    RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
    Open();
    const PlayerStats::Totals restarted = Totals();
    EXPECT_EQ(restarted.counters[PlayerStats::kLineResets], 1);
    EXPECT_EQ(restarted.counters[PlayerStats::kFares], after.counters[PlayerStats::kFares]);
    EXPECT_EQ(restarted.earned, after.earned);
}

TEST_F(StatsTest, TheDamagedTotalsOfAStoreCountAsNothing) {
    w.prefs().SetInt(PrefKeys::StatsFares, -7);
    w.prefs().SetFloat(PrefKeys::StatsEarned, -1);
    w.prefs().SetInt(PrefKeys::StatsEarnedRank, 99);
    w.prefs().SetInt(PrefKeys::StatsPlaySeconds, -100);
    const PlayerStats::Totals t = Totals();
    EXPECT_EQ(t.counters[PlayerStats::kFares], 0);
    EXPECT_EQ(t.earned, (RankedAmount{0, 0}));
    EXPECT_EQ(t.playSeconds, 0);
}

TEST_F(StatsTest, ThePanelOpensFromTheSettingsAndItsMoneyFollowsTheNotationAtOnce) {
    SetCash(234, 1);
    w.prefs().SetInt(PrefKeys::MoneyGroup(2), 1);
    Open();
    Seconds(2);
    Press("SettingsBut");
    Press("StatsBut");
    ASSERT_TRUE(Control("StatsPanel").activeInHierarchy());
    const PlayerStats::Totals t = Totals();
    EXPECT_EQ(Text("StatsFaresText"), std::to_string(t.counters[PlayerStats::kFares]));
    EXPECT_EQ(Text("StatsPlayTimeText"), "0 min");
    EXPECT_EQ(Text("StatsEarnedText"), Earned());
    Press("StatsPanelCloseBut");
    EXPECT_FALSE(Control("StatsPanel").activeInHierarchy());
    ASSERT_EQ(Text("MoneyText").substr(0, 4), "1.23");
    Press("NotationSwitch");
    EXPECT_EQ(StoredInt(std::string(PrefKeys::Notation)), 1);
    EXPECT_EQ(Text("MoneyText").substr(0, 6), "1.23e6");
    Press("StatsBut");
    EXPECT_EQ(Text("StatsEarnedText"), Earned());
    Press("StatsPanelCloseBut");
    Press("NotationSwitch");
    EXPECT_EQ(Text("MoneyText").substr(0, 5), "1.23M");
    MoneyNotation::ResetStatics();
}

}  // namespace
}  // namespace city_test

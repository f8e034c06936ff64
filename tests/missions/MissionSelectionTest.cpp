// Which missions the panels show, what they show, and how progress is counted and kept.
#include <algorithm>
#include <set>

#include "MissionsTestScene.h"

namespace {

// What a panel should show for one mission. The tests keep their own copy of texts and targets, so
// an accidental change in the game's table makes them fail.
struct Row {
    const char* text;
    int target;
};

// The mission table as the game is designed: the index is the row.
const Row kTable[MissionsSystem::kMissionCount] = {
    {"Play for 2 minutes", 2},    {"Tap the metros 51 times", 51}, {"Upgrade Speed 4 times", 4},
    {"Prestige a line", 1},       {"Build 1 new track", 1},        {"Upgrade Price 4 times", 4},
    {"Level up 1 time", 1},       {"Catch 1 golden train", 1},     {"Use 1 boost", 1},
    {"Spawn 350 metros", 350},    {"Do any 15 upgrades", 15},      {"Fully upgrade 1 line", 1},
    {"Unlock 1 new building", 1}, {"Play 2 days in a row", 2},     {"Spend 30 gems", 30},
    {"Gold prestige 1 line", 1},  {"Unlock a new city", 1},
};

// Completing every mission below m makes m the first one left, so it lands in panel 0. The store
// needs no clearing between rounds because m only grows: at m = 4 missions 0 to 3 are done, and
// the panel reads "0/1".
TEST_F(MissionsScene, EveryMissionShowsItsTextAndTargetWhenItsTurnComes) {
    Open();
    for (int m = 0; m < MissionsSystem::kMissionCount; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(MissionsSystem::targetValues[m], kTable[m].target);
        CompleteBelow(m);
        Reload();
        // Stops the test before front() is called on an empty vector, which would be undefined.
        ASSERT_FALSE(ShownMissions().empty());
        EXPECT_EQ(ShownMissions().front(), m);
        EXPECT_EQ(MissionText(0), kTable[m].text);
        EXPECT_EQ(ProgressText(0), "0/" + std::to_string(kTable[m].target));
    }
}

TEST_F(MissionsScene, FreshGameShowsTheFirstThreeAndAClaimBringsTheNextInOrder) {
    // The fixture has cleared the statics and no scene is loaded yet, so the mission state must
    // report itself as not loaded.
    EXPECT_FALSE(MissionsSystem::StateLoaded());
    Open();
    EXPECT_TRUE(MissionsSystem::StateLoaded());
    EXPECT_EQ(ShownMissions(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(MissionsSystem::selectedMissions, (std::vector<int>{0, 1, 2}));
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(MissionText(j), kTable[j].text);
        EXPECT_FLOAT_EQ(Fill(j), 0);
        EXPECT_FALSE(Shown(j, "ClaimBut"));
        EXPECT_TRUE(Shown(j, "SkipBut"));
        EXPECT_FALSE(Child(j, "StarImgBG").GetChild(1)->activeSelf());
        EXPECT_EQ(Child(j, "StarImgBG").GetChild(0)->GetComponent<engine::Image>()->sprite,
                  "StarOpen");
    }
    EXPECT_FALSE(BadgeShown());

    // Sixty accepted taps: the count stops at the target.
    for (int tap = 0; tap < 60; ++tap)
        if (MissionsSystem::MissionSelectedAndNotCompleted(1)) missions().AddValueToMission(1);
    // The guard in the loop stays true at the target, since only a claim completes a mission. All
    // sixty calls therefore reach AddValueToMission, which has to hold the count at 51 itself.
    EXPECT_EQ(ProgressText(1), "51/51");
    EXPECT_FLOAT_EQ(Fill(1), 1);
    EXPECT_EQ(Stored(PrefKeys::CurrentValues, 1), 51);
    EXPECT_TRUE(Shown(1, "ClaimBut"));
    EXPECT_FALSE(Shown(1, "SkipBut"));
    EXPECT_TRUE(Child(1, "StarImgBG").GetChild(1)->activeSelf());
    EXPECT_EQ(Child(1, "StarImgBG").GetChild(0)->GetComponent<engine::Image>()->sprite, "StarDone");
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(BadgeText(), "1");

    ClaimBut(1).Click();
    // The claim is stored at once, before any frame of the animation, so closing the app during
    // the animation would not lose it.
    EXPECT_EQ(Stored(PrefKeys::MissionsCompleted, 1), 1);
    EXPECT_FALSE(MissionsSystem::MissionSelectedAndNotCompleted(1));
    EXPECT_EQ(ShownMissions(), (std::vector<int>{0, 1, 2}));  // it leaves when the animation ends

    // The claim sequence takes about 1.85 s, so 2.5 s sees it through. Mission 2 then moves up to
    // panel 1 and mission 3 enters panel 2.
    world->RunSeconds(2.5);
    EXPECT_EQ(ShownMissions(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(MissionText(1), kTable[2].text);
    EXPECT_EQ(MissionText(2), kTable[3].text);
    EXPECT_EQ(ProgressText(2), "0/1");
    EXPECT_TRUE(MissionsSystem::MissionSelectedAndNotCompleted(3));
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(MoneyManager::Gems, 5);
    EXPECT_EQ(world->prefs().GetInt("Gems"), 5);
    EXPECT_EQ(world->log, (std::vector<std::string>{"Mission 1"}));
}

// One state of the store and the window expected from it. The badge counts shown missions that are
// ready to claim, not all that are left.
struct RemainingCase {
    const char* name;
    std::set<int> open;         // every other mission is completed
    std::vector<int> atTarget;  // open missions whose progress is stored at the target
    std::vector<int> shown;
    const char* badge;  // nullptr: hidden
};

// In the first case missions 1, 4, 6, 7 and 8 are open. The three lowest fill the panels, 7 and 8
// wait, and 4 and 6 stand at their targets, which gives a badge of "2".
TEST_F(MissionsScene, PanelsSignAndBadgeFollowTheMissionsLeft) {
    const RemainingCase cases[] = {
        {"gaps are skipped", {1, 4, 6, 7, 8}, {4, 6}, {1, 4, 6}, "2"},
        {"two left", {15, 16}, {16}, {15, 16}, "1"},
        {"one left, not ready", {9}, {}, {9}, nullptr},
        {"none left", {}, {}, {}, nullptr},
    };
    Open();
    for (const RemainingCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int m = 0; m < MissionsSystem::kMissionCount; ++m)
            StoreMission(m, c.open.count(m) ? 0 : 1, 0);
        // Runs after the loop that zeroes all values, which would otherwise wipe these out.
        for (int m : c.atTarget) StoreMission(m, 0, MissionsSystem::targetValues[m]);
        Reload();
        EXPECT_EQ(ShownMissions(), c.shown);
        EXPECT_EQ(MissionsSystem::selectedMissions, c.shown);
        for (size_t j = c.shown.size(); j < 3; ++j)
            EXPECT_FALSE(Panel(static_cast<int>(j)).activeSelf());
        EXPECT_EQ(parts.AllDoneSign->activeSelf(), c.shown.empty());
        EXPECT_EQ(parts.missionsBackground->GetChild(5), parts.AllDoneSign);
        EXPECT_EQ(BadgeShown(), c.badge != nullptr);
        // The text is compared only when a badge is expected, because comparing a string with a
        // null pointer is undefined.
        if (c.badge) {
            EXPECT_EQ(BadgeText(), c.badge);
        }
        for (int m = 0; m < MissionsSystem::kMissionCount; ++m) {
            const bool shown = std::count(c.shown.begin(), c.shown.end(), m) > 0;
            EXPECT_EQ(MissionsSystem::MissionSelectedAndNotCompleted(m), shown) << m;
        }
    }
    // An index just outside either end of the table must give false.
    EXPECT_FALSE(MissionsSystem::MissionSelectedAndNotCompleted(-1));
    EXPECT_FALSE(MissionsSystem::MissionSelectedAndNotCompleted(MissionsSystem::kMissionCount));
}

TEST_F(MissionsScene, PlayTimeCountsWholeMinutesOfOneStayInRealTime) {
    Open();
    world->RunSeconds(59);
    EXPECT_EQ(ProgressText(0), "0/2");
    // Nothing is written before the first whole minute, so the key must not exist yet, not even
    // with a zero.
    EXPECT_FALSE(world->prefs().HasKey("CurrentValues0"));
    world->RunSeconds(31);  // 90 s in all
    EXPECT_EQ(ProgressText(0), "1/2");
    EXPECT_FLOAT_EQ(Fill(0), 0.5f);
    EXPECT_EQ(Stored(PrefKeys::CurrentValues, 0), 1);

    // A new stay starts the shown count again; the stored value is not lowered.
    Reload();
    // The 90 s of the earlier stay do not carry over. The panel counts this stay from zero, while
    // the store keeps the best count reached so far.
    EXPECT_EQ(ProgressText(0), "0/2");
    EXPECT_EQ(Stored(PrefKeys::CurrentValues, 0), 1);
    world->RunSeconds(70);
    EXPECT_EQ(ProgressText(0), "1/2");
    // After 70 s this stay has one whole minute, equal to the stored count, so the store stays at
    // 1.
    EXPECT_EQ(Stored(PrefKeys::CurrentValues, 0), 1);

    // Game time may stand still (a paused game): play time goes on.
    world->engine().SetTimeScale(0);
    // 70 s and 55 s make 125 s in this stay, so the second minute is reached although game time is
    // stopped.
    world->RunSeconds(55);
    EXPECT_EQ(ProgressText(0), "2/2");
    EXPECT_EQ(Stored(PrefKeys::CurrentValues, 0), 2);
    EXPECT_TRUE(Shown(0, "ClaimBut"));
    world->RunSeconds(200);
    EXPECT_EQ(ProgressText(0), "2/2");
    EXPECT_EQ(MissionsSystem::CurrentValues[0], 2);
}

TEST_F(MissionsScene, PlayTimeStopsCountingOnceMissionZeroIsNoLongerShown) {
    StoreMission(0, 1, 2);
    Open();
    world->RunSeconds(61);
    EXPECT_EQ(MissionsSystem::CurrentValues[0], 2);
    // With mission 0 completed the timer does not even start, so 61 s, enough for a whole minute,
    // leave the stored value of 2 alone.
    EXPECT_DOUBLE_EQ(missions().timer, 0);
    EXPECT_EQ(ShownMissions(), (std::vector<int>{1, 2, 3}));
}

// A single wallet change and the count expected after it. The price is signed: negative spends
// gems and positive earns them.
struct SpendCase {
    const char* name;
    bool selected;  // missions 0 to 13 completed, so that 14 is in the first panel
    int before;
    int price;
    int after;
};

// The count grows by the gems spent and stops at 30: 25 + 10 gives 30, not 35, while 3 + 7 gives
// 10.
TEST_F(MissionsScene, GemsSpentCountForMissionFourteenOnlyWhileItIsShown) {
    const SpendCase cases[] = {
        {"spending more than the target", true, 0, -50, 30},
        {"topping up past the target", true, 25, -10, 30},
        {"a small spend", true, 3, -7, 10},
        {"gems earned do not count", true, 3, 10, 3},
        {"not shown", false, 0, -50, 0},
    };
    Open();
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With every mission open, 0, 1 and 2 take the panels and 14 stays out of sight.
        // Completing 0 to 13 afterwards brings it into panel 0, so this reset has to come first.
        for (int m = 0; m < MissionsSystem::kMissionCount; ++m) StoreMission(m, 0, 0);
        if (c.selected) CompleteBelow(14);
        StoreMission(14, 0, c.before);
        world->prefs().SetInt("Gems", 100);
        Reload();
        ASSERT_EQ(MissionsSystem::MissionSelectedAndNotCompleted(14), c.selected);

        MoneyManager::instance->AddOrRemoveGems(c.price);
        EXPECT_EQ(MoneyManager::Gems, 100 + c.price);
        EXPECT_EQ(MissionsSystem::CurrentValues[14], c.after);
        EXPECT_EQ(Stored(PrefKeys::CurrentValues, 14), c.after);
        if (c.selected) {
            EXPECT_EQ(ProgressText(0), std::to_string(c.after) + "/30");
            EXPECT_EQ(Shown(0, "ClaimBut"), c.after == 30);
        }
    }
}

TEST_F(MissionsScene, ProgressAndClaimsSurviveASceneChangeAndARestart) {
    Open();
    for (int i = 0; i < 3; ++i) missions().AddValueToMission(2);
    for (int i = 0; i < 51; ++i) missions().AddValueToMission(1);
    ClaimBut(1).Click();
    world->RunSeconds(2.5);
    const std::vector<int> shown{0, 2, 3};
    ASSERT_EQ(ShownMissions(), shown);

    for (const char* how : {"scene change", "restart"}) {
        SCOPED_TRACE(how);
        // Reload keeps the process statics, while RestartApp clears them, so after a restart the
        // same results can only come from the store.
        if (std::string(how) == "restart")
            RestartApp();
        else
            Reload();
        EXPECT_EQ(ShownMissions(), shown);
        EXPECT_EQ(MissionsSystem::MissionsCompleted[1], 1);
        EXPECT_EQ(MissionsSystem::CurrentValues[1], 51);
        // Panel 1 holds mission 2 after the claim, with the three steps added at the start.
        EXPECT_EQ(ProgressText(1), "3/4");
        EXPECT_EQ(MoneyManager::Gems, 5);
    }
}

}  // namespace

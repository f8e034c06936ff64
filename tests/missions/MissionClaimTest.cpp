// Claiming a mission: the flying gems, the payment, the shine and the next missions; skipping.
#include <cmath>
#include <set>

#include "MissionsTestScene.h"

namespace {

// Drives claims and skips of missions and checks what follows on the panels, in the gem balance
// and in the log. A test stores any mission progress it needs, calls Open() or Reload(), presses a
// button, then lets simulated time run before it looks at the result. A claim moves missions
// between panels, so PanelOf and ClaimShown look a mission up by what is shown at that moment
// rather than by a fixed index. Click() presses a button directly, while Tap sends pointer events
// through the engine's input, so only taps test what lies in front of what.
float DistanceOnCanvas(const engine::GameObject& a, const engine::GameObject& b) {
    const engine::Vec2 p = a.GetComponent<engine::UiRect>()->CanvasPosition();
    const engine::Vec2 q = b.GetComponent<engine::UiRect>()->CanvasPosition();
    return std::hypot(p.x - q.x, p.y - q.y);
}

class MissionClaim : public MissionsScene {
  protected:
    // The panel that shows mission m now, or -1.
    int PanelOf(int m) {
        const std::vector<int> shown = ShownMissions();
        for (size_t j = 0; j < shown.size(); ++j)
            if (shown[j] == m) return static_cast<int>(j);
        return -1;
    }
    // An ASSERT that fails here leaves only this helper, and the calling test runs on. The panel
    // is looked up first because ClaimBut takes a panel index, not a mission number.
    void ClaimShown(int m) {
        const int j = PanelOf(m);
        ASSERT_GE(j, 0) << "mission " << m << " is not shown";
        ASSERT_TRUE(Shown(j, "ClaimBut"));
        ClaimBut(j).Click();
    }
    void Tap(const engine::GameObject& node) {
        const engine::Rect r = node.GetComponent<engine::UiRect>()->CanvasRect();
        const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        // Down and Up are queued together at the centre of the node, so the one frame that follows
        // handles the whole tap.
        world->engine().input().Push({engine::PointerEvent::Type::Down, centre});
        world->engine().input().Push({engine::PointerEvent::Type::Up, centre});
        world->RunFrames(1);
    }
};

TEST_F(MissionClaim, SequenceFliesFiveGemsThenPaysShinesAndBringsTheNextMission) {
    StoreMission(1, 0, 51);
    Open();
    engine::GameObject& panel = Panel(1);
    // Measured before the click, because the claim hides GemImg. A start more than 300 units away
    // gives meaning to the later check that some gem came within 2 units of the counter.
    const float startDistance = DistanceOnCanvas(Child(1, "GemImg"), *parts.MainGemImg);
    ASSERT_GT(startDistance, 300);

    ClaimBut(1).Click();
    // No frame has run since the click, so these three changes must happen inside the click
    // itself.
    EXPECT_FALSE(Shown(1, "GemAmountText"));
    EXPECT_FALSE(Shown(1, "GemImg"));
    EXPECT_FALSE(ClaimBut(1).interactable) << "a claimed mission's button looks and acts done";

    // Gems share one name and come and go, so their serials tell them apart. The set keeps each
    // serial once, however many frames the gem lives.
    std::set<long> gems;
    int mostAlive = 0;
    float closest = startDistance;
    // -1 means not seen yet. A beat that never comes stays at -1 and fails the lower bound of
    // expectBeat below.
    double paidAt = -1, shineAt = -1, shineGoneAt = -1, nextAt = -1, loggedAt = -1;
    const double start = world->engine().time().time;
    // Each pass looks first and then runs a frame, so pass 0 sees the state right after the click.
    // The beats add up to 0.6 + 0.25 + 0.8 + 0.2 = 1.85 s, plus up to eight late frames.
    for (int frame = 0; frame < 180; ++frame) {
        int alive = 0;
        for (auto& c : panel.children()) {
            if (c->name != "FlyingGem" || c->removed()) continue;
            ++alive;
            gems.insert(c->serial());
            closest = std::min(closest, DistanceOnCanvas(*c, *parts.MainGemImg));
        }
        mostAlive = std::max(mostAlive, alive);
        const double t = world->engine().time().time - start;
        if (paidAt < 0 && MoneyManager::Gems == 5) {
            paidAt = t;
            EXPECT_EQ(gems.size(), 5u) << "every gem is sent before the payment";
        }
        const int shines = CountNamed(*parts.missionsBackground, "MissionShine");
        if (shineAt < 0 && shines == 1) shineAt = t;
        if (shineAt >= 0 && shineGoneAt < 0 && shines == 0) shineGoneAt = t;
        // The panels began with 0, 1, 2. With mission 1 done, 2 moves up to panel 1 and 3 fills
        // panel 2.
        if (nextAt < 0 && ShownMissions() == std::vector<int>{0, 2, 3}) nextAt = t;
        if (loggedAt < 0 && !world->log.empty()) loggedAt = t;
        world->RunFrames(1);
    }

    EXPECT_EQ(gems.size(), 5u);
    EXPECT_GE(mostAlive, 2) << "the gems fly one after another, not one at a time";
    EXPECT_LT(closest, 2.0f) << "the gems reach the gem counter";
    EXPECT_EQ(CountNamed(panel, "FlyingGem"), 0);
    // Each wait ends on the first frame at or after its end, up to one frame late.
    const double frame = engine::kFixedStep + 1e-6;
    // Every wait in a beat may end up to a frame late, so the upper bound grows with their number.
    // Five gem waits of 0.12 s must take at least 0.6 s and at most 0.6 s plus five frames.
    auto expectBeat = [&](double from, double to, double seconds, int waits, const char* what) {
        EXPECT_GE(to - from, seconds - 1e-6) << what;
        EXPECT_LE(to - from, seconds + waits * frame) << what;
    };
    expectBeat(0, paidAt, 5 * 0.12, 5, "five gems sent, then the payment");
    expectBeat(paidAt, shineAt, 0.25, 1, "the shine after the payment");
    expectBeat(shineAt, nextAt, 0.8, 1, "the next missions once the shine is gone");
    EXPECT_DOUBLE_EQ(shineGoneAt, nextAt) << "the shine never lies over the next mission";
    expectBeat(nextAt, loggedAt, 0.2, 1, "the log line at the end");
    EXPECT_EQ(world->log, (std::vector<std::string>{"Mission 1"}));
    EXPECT_EQ(MoneyManager::Gems, 5);
    EXPECT_TRUE(Shown(1, "GemAmountText"));
    EXPECT_TRUE(Shown(1, "GemImg"));
    EXPECT_EQ(Child(1, "GemAmountText").GetComponent<engine::Text>()->text, "5");
}

TEST_F(MissionClaim, ClaimingTwiceOrALateRewardPaysOnce) {
    StoreMission(1, 0, 51);
    Open();
    ClaimBut(1).Click();
    ClaimBut(1).Click();
    // Half a second is still short of the payment, which comes no sooner than 0.6 s after the
    // claim.
    world->RunSeconds(0.5);
    ClaimBut(1).Click();  // still shown while the gems fly
    world->RunSeconds(2.5);
    // Called on the missions object itself, so no button state can stop it; the mission's own
    // record has to.
    missions().ClaimMissionBonus(1);  // an advertisement's reward arriving after the claim
    world->RunSeconds(2.5);
    EXPECT_EQ(MoneyManager::Gems, 5);
    EXPECT_EQ(world->prefs().GetInt("Gems"), 5);
    EXPECT_EQ(world->log, (std::vector<std::string>{"Mission 1"}));
}

TEST_F(MissionClaim, OverlappingClaimsEachPayAndEndWithTheRightPanels) {
    // The second claim comes during the first one's gems, and after its panels were chosen again.
    for (double gap : {0.3, 1.2}) {
        SCOPED_TRACE(gap);
        // Both passes use the same world, so the first pass's completed missions, gems and log
        // lines are cleared before Reload().
        for (int m = 0; m < MissionsSystem::kMissionCount; ++m) StoreMission(m, 0, 0);
        StoreMission(1, 0, 51);
        StoreMission(2, 0, 4);
        world->prefs().SetInt("Gems", 0);
        world->log.clear();
        Reload();
        ASSERT_EQ(BadgeText(), "2");

        ClaimShown(1);
        // By the beats of the sequence test, 0.3 s falls before the first payment at about 0.6 s,
        // and 1.2 s falls while the shine is up, between about 0.85 s and 1.65 s.
        world->RunSeconds(gap);
        ClaimShown(2);
        world->RunSeconds(3);

        EXPECT_EQ(MoneyManager::Gems, 10);
        EXPECT_EQ(world->log, (std::vector<std::string>{"Mission 1", "Mission 2"}));
        // Missions 1 and 2 are done, so the three lowest still open remain.
        EXPECT_EQ(ShownMissions(), (std::vector<int>{0, 3, 4}));
        EXPECT_FALSE(BadgeShown());
        EXPECT_EQ(CountNamed(*parts.missionsBackground, "MissionShine"), 0);
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(j);
            EXPECT_TRUE(Shown(j, "GemAmountText"));
            EXPECT_TRUE(Shown(j, "GemImg"));
            EXPECT_EQ(CountNamed(Panel(j), "FlyingGem"), 0);
            // Panels are filled again after each claim. A listener added without dropping the old
            // one would make the count 2, and one click would then act twice.
            EXPECT_EQ(ClaimBut(j).listenerCount(), 1u);
            EXPECT_EQ(SkipBut(j).listenerCount(), 1u);
        }
    }
}

TEST_F(MissionClaim, ButtonsCallTheMissionTheirPanelShowsAfterTheyMove) {
    StoreMission(1, 0, 51);
    StoreMission(3, 0, 1);
    Open();
    ClaimShown(1);
    world->RunSeconds(2.5);
    // Mission 3 moved into panel 2; its claim button must claim 3, not the old occupant.
    ASSERT_EQ(PanelOf(3), 2);
    ClaimBut(2).Click();
    world->RunSeconds(2.5);
    EXPECT_EQ(MissionsSystem::MissionsCompleted[3], 1);
    // A listener left over from the panel's earlier occupant would have counted here instead.
    EXPECT_EQ(MissionsSystem::MissionsCompleted[2], 0);
    EXPECT_EQ(ShownMissions(), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(MoneyManager::Gems, 10);
}

TEST_F(MissionClaim, SkipAsksForAnAdvertisementAndClaimsNothingByItself) {
    Open();
    // Without a loaded advertisement the count of shown ones must stay at 0, so the 1 checked
    // later belongs to the second click alone.
    SkipBut(2).Click();  // no advertisement loaded: nothing is shown
    EXPECT_EQ(ads().shownCount(), 0);

    MakeAdReady();
    SkipBut(2).Click();
    EXPECT_EQ(AdsManager::RewardName, "SkipMission");
    EXPECT_EQ(AdsManager::MissionID, 2);
    EXPECT_EQ(ads().shownCount(), 1);
    EXPECT_EQ(ads().state(), engine::StandInAds::State::Showing);
    // The advertisement is still showing and no reward has come, so the mission, the gems and the
    // panels must be as before.
    world->RunSeconds(1);
    EXPECT_EQ(MissionsSystem::MissionsCompleted[2], 0);
    EXPECT_EQ(MoneyManager::Gems, 0);
    EXPECT_EQ(ShownMissions(), (std::vector<int>{0, 1, 2}));
}

TEST_F(MissionClaim, WindowOpensWithSkipColoursAndTakesTaps) {
    StoreMission(1, 0, 51);
    Open();
    // Open() leaves the window closed, so the first tap has to open it.
    ASSERT_FALSE(parts.MissionsWindow->activeSelf());
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1}, yellow{1, 235 / 255.0f, 4 / 255.0f, 1};
    auto skipColour = [&](int j) {
        return Child(j, "SkipBut").GetComponent<engine::Image>()->color;
    };

    Tap(*parts.MissionsBut);
    ASSERT_TRUE(parts.MissionsWindow->activeSelf());
    for (int j = 0; j < 3; ++j) EXPECT_EQ(skipColour(j), grey);

    // A press on the backdrop beside the card does not reach the missions button behind it.
    Tap(*parts.MissionsBut);
    EXPECT_TRUE(parts.MissionsWindow->activeSelf());
    Tap(*parts.CloseBut);
    EXPECT_FALSE(parts.MissionsWindow->activeSelf());

    MakeAdReady();
    // The window was closed and is opened again here, now with an advertisement ready, and the
    // skip buttons must turn from grey to yellow.
    Tap(*parts.MissionsBut);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(skipColour(j), yellow);

    Tap(Child(1, "ClaimBut"));
    // One frame after the tap the mission already counts as completed, well before its gems are
    // paid.
    EXPECT_EQ(MissionsSystem::MissionsCompleted[1], 1);
    Tap(Child(0, "SkipBut"));
    EXPECT_EQ(AdsManager::MissionID, 0);
    EXPECT_EQ(AdsManager::RewardName, "SkipMission");
}

TEST_F(MissionClaim, WindowHoldsTheNamedPartsInTheirPlaces) {
    Open();
    const engine::GameObject& card = *parts.missionsBackground;
    EXPECT_EQ(card.parent(), parts.MissionsWindow);
    const char* order[] = {"Title",         "MissionsWindowCloseBut", "MissionPanel0",
                           "MissionPanel1", "MissionPanel2",          "AllDoneSign"};
    // Stops the test before GetChild could be asked for a missing child. More than six are
    // allowed, and the order is checked for the first six only.
    ASSERT_GE(card.childCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(card.GetChild(i)->name, order[i]);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(card.GetChild(2 + j), parts.panels[j].panel);

    const engine::Rect cardRect = card.GetComponent<engine::UiRect>()->CanvasRect();
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        for (const char* name : {"MissionText", "MissionProgress", "StarImgBG", "ClaimBut",
                                 "SkipBut", "GemAmountText", "GemImg"}) {
            const engine::Rect r = Child(j, name).GetComponent<engine::UiRect>()->CanvasRect();
            // The rectangles are upright, so two opposite corners inside the card put the whole
            // part inside.
            EXPECT_TRUE(cardRect.Contains({r.x, r.y}) && cardRect.Contains({r.x + r.w, r.y + r.h}))
                << name << " lies outside the card";
        }
        EXPECT_NE(Child(j, "ClaimBut").GetComponent<GetMissionID>(), nullptr);
        EXPECT_NE(Child(j, "SkipBut").GetComponent<GetMissionID>(), nullptr);
        EXPECT_EQ(Child(j, "MissionProgress").childCount(), 2);
        EXPECT_EQ(Child(j, "StarImgBG").childCount(), 2);
    }
    // The panels do not overlap one another.
    for (int j = 0; j + 1 < 3; ++j) {
        const engine::Rect a = Panel(j).GetComponent<engine::UiRect>()->CanvasRect();
        const engine::Rect b = Panel(j + 1).GetComponent<engine::UiRect>()->CanvasRect();
        // Panel j must end at or before the y where panel j + 1 begins; touching edges pass.
        EXPECT_LE(a.y + a.h, b.y);
    }
}

}  // namespace

// The experience bar, the earnings entry and the level-up, on a small city screen.
#include <gtest/gtest.h>

#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "scenes/GameScenes.h"
#include "scenes/Hud.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// The managers of the city scene with the HUD, but no city: only the bar and the wallet matter.
class LevelBar : public ::testing::Test {
  protected:
    // The scene is registered with a builder that captures this fixture, so Build runs anew on
    // each load of "Bar" and tests may load it more than once. The reset comes first because
    // level, need and bonus are statics that would otherwise carry over from an earlier test.
    void SetUp() override {
        ResetGameWideState();
        events = std::make_shared<std::vector<std::string>>();
        w.engine().RegisterScene("Bar", [this](engine::Scene& s) { Build(s); });
    }

    // The order matters: the HUD must exist before the wallet, the bar and the level label are
    // handed their parts of it. LevelSystem is created before the HUD, so its label is connected
    // last, by looking the component up. Each load overwrites hud, which therefore refers to the
    // objects of the latest load.
    void Build(engine::Scene& s) {
        s.Create("LevelSystem").AddComponent<LevelSystem>();
        s.Create("GameData").AddComponent<GameData>().sceneCity = [] { return std::nullopt; };
        auto& canvas = s.Create("Canvas");
        canvas.AddComponent<engine::UiCanvas>();
        hud = BuildHud(canvas);
        BuildLevelUpPanel(canvas, hud);
        auto& wallet = s.Create("MoneyManager").AddComponent<MoneyManager>();
        wallet.MoneyText[0] = hud.MoneyText;
        wallet.GemsText[0] = hud.GemsText;
        ConnectLevelBar(s.Create("GameProgress").AddComponent<GameProgress>(), hud);
        s.FindObjectOfType<LevelSystem>()->LevelText = hud.LevelText;
    }

    void Open() {
        // The observer holds its own copy of the shared pointer. The member events is declared
        // after w and so destroyed before it, and an observer still held by the engine keeps a
        // valid list.
        w.engine().services().analytics->observer = [ev = events](const std::string& st,
                                                                  const std::string& name) {
            ev->push_back(st + " " + name);
        };
        // A load while a scene runs happens at the frame's end; the next frame starts it.
        w.engine().LoadScene("Bar");
        w.RunFrames(2);
    }

    GameProgress& gp() { return *GameProgress::instance; }
    std::string Cash() { return CostsData::GetMoneyString(w.prefs()); }
    // The fallback of -1 tells a group that was never stored from one stored as 0.
    int Xp(int g) { return w.prefs().GetInt(PrefKeys::XpGroup(g), -1); }

    TestWorld w;
    Hud hud;
    std::shared_ptr<std::vector<std::string>> events;
};

}  // namespace

TEST_F(LevelBar, FaresFillTheBarThenOnlyExperienceUntilTheLevelUpIsTaken) {
    Open();
    ASSERT_EQ(GameProgress::XP, (RankedAmount{35, 0}));
    // Level 1 needs 35, so 34 fares of 1 leave the bar one short, at 34/35; the 35th fills it and
    // swaps the progress panel for the button.
    for (int i = 0; i < 34; ++i) gp().ProgressUpdate({1, 0});
    EXPECT_TRUE(hud.levelBar.LevelProgressPan->activeSelf());
    EXPECT_FALSE(hud.levelBar.LevelUpButton->activeSelf());
    gp().ProgressUpdate({1, 0});
    EXPECT_FLOAT_EQ(hud.levelBar.ProgressFill->fillAmount, 1);
    EXPECT_FALSE(hud.levelBar.LevelProgressPan->activeSelf());
    EXPECT_TRUE(hud.levelBar.LevelUpButton->activeSelf());
    gp().ProgressUpdate({5, 0});  // full: experience only
    EXPECT_EQ(Cash(), "35");
    EXPECT_EQ(Xp(0), 40);

    // The panel is shown by hand so that its closing by NextLevel can be observed below.
    hud.levelBar.LevelUpPanel->SetActive(true);
    gp().SetLevelUpBonus();
    EXPECT_EQ(hud.levelBar.offer.amount->text, "150");
    // The offer of 150 times 1 is added to the 35 already earned, which gives 185. The level rises
    // from 1 to 2, and the single event names the level reached, not the one left.
    gp().NextLevel(1);
    EXPECT_EQ(LevelSystem::Level, 2);
    EXPECT_EQ(hud.LevelText->text, "level 2");
    EXPECT_EQ(Cash(), "185");
    EXPECT_FALSE(hud.levelBar.LevelUpPanel->activeSelf());
    EXPECT_TRUE(hud.levelBar.LevelProgressPan->activeSelf());
    EXPECT_EQ(*events, (std::vector<std::string>{"Complete Level 2"}));
    gp().ProgressUpdate({1, 0});  // the bar fills again: cash again
    EXPECT_EQ(Cash(), "186");
}

TEST_F(LevelBar, TheBonusIsPaidOnceTimesTheMultiplierAndTheNextOneIsThatOfTheLevelLeft) {
    struct Case {
        int x;
        const char* cash;
    };
    // Each round starts from cleared statics and an empty store; otherwise the second would begin
    // at level 2 with the first bonus still in the wallet.
    for (Case c : {Case{1, "150"}, Case{2, "300"}}) {
        SCOPED_TRACE(c.x);
        ResetGameWideState();
        w.prefs().DeleteAll();
        Open();
        // SetLevelUpBonus is not called here, so the 150 paid must already have been set when the
        // scene started.
        gp().NextLevel(c.x);
        EXPECT_EQ(Cash(), c.cash);
        // After 1 -> 2 the next bonus is the bonus of level 1; entering again makes it level 2's.
        EXPECT_EQ(GameProgress::LevelUpBonus, CostsData::LevelUpBonus(1));
        // The statics are kept this time, so the scene starts with the level at 2 and works the
        // bonus out again from it.
        w.engine().LoadScene("Bar");
        w.RunFrames(2);
        EXPECT_EQ(GameProgress::LevelUpBonus, CostsData::LevelUpBonus(2));
    }
}

TEST_F(LevelBar, TheBarCountsTheGroupsOfTheRequirementAndIsFullWithAnyGroupAbove) {
    Open();
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> groups;  // (group, value) stored, the rest 0
        RankedAmount need;
        float fill;
    };
    // A need {v, g} is compared in units of group g, and each group above counts a thousand times
    // the one below it. With 250 in group 1 and 2 in group 2, a need of {5000, 1} sees 250 + 2 *
    // 1000 = 2250, so 2250/5000. A need of {1000, 2} sees only the 2, so 0.002. Against {500, 1}
    // the same 2250 is more than enough and the fill stops at 1.
    const Case cases[] = {
        {"one group counted", {{0, 999}, {1, 250}}, {500, 1}, 0.5f},
        {"two groups counted", {{0, 999}, {1, 250}, {2, 2}}, {5000, 1}, 2250.0f / 5000},
        {"lower groups ignored", {{0, 999}, {1, 250}, {2, 2}}, {1000, 2}, 0.002f},
        {"carried into the next group", {{0, 999}, {1, 250}, {2, 2}}, {500, 1}, 1},
        {"far above", {{0, 5}, {30, 1}}, {35, 0}, 1},
        {"into the top group", {{48, 1}}, {500, 47}, 1},
        {"the top group counted", {{48, 1}}, {5000, 47}, 0.2f},
        {"nothing above", {{0, 5}}, {35, 0}, 5.0f / 35},
    };
    for (const Case& c : cases) {
        // Every group is written, not just those of the case, because one high group left from the
        // case before would fill the bar.
        for (int g = 0; g < PrefKeys::kDigitGroups; ++g) w.prefs().SetInt(PrefKeys::XpGroup(g), 0);
        for (auto [g, v] : c.groups) w.prefs().SetInt(PrefKeys::XpGroup(g), v);
        // The need is set directly, which makes the case independent of what a level asks for.
        GameProgress::XP = c.need;
        gp().ProgressSliderUpdate();
        EXPECT_FLOAT_EQ(hud.levelBar.ProgressFill->fillAmount, c.fill) << c.name;
        EXPECT_EQ(hud.levelBar.LevelUpButton->activeSelf(), c.fill >= 1) << c.name;
    }
}

// Fares go on adding experience to a full bar; the carry into the next group must not empty it
// and let the cash flow again before the level-up is taken.
TEST_F(LevelBar, ABarFullPastItsGroupStaysFullAndTheCashWaits) {
    // Stored before the scene opens, so the bar is already full at the start: 998 against a need
    // of 35.
    w.prefs().SetInt(PrefKeys::XpGroup(0), 998);
    Open();
    ASSERT_EQ(GameProgress::XP, (RankedAmount{35, 0}));
    ASSERT_TRUE(hud.levelBar.LevelUpButton->activeSelf());
    const std::string cash = Cash();
    gp().ProgressUpdate({5, 0});  // 1003: group 0 reads 3, group 1 reads 1
    ASSERT_EQ(Xp(0), 3);
    ASSERT_EQ(Xp(1), 1);
    // Group 0 alone would now give 3/35, nearly empty. The carried 1 in group 1 has to count for
    // the bar to stay full.
    EXPECT_FLOAT_EQ(hud.levelBar.ProgressFill->fillAmount, 1);
    EXPECT_TRUE(hud.levelBar.LevelUpButton->activeSelf());
    EXPECT_FALSE(hud.levelBar.LevelProgressPan->activeSelf());
    // A second fare after the carry shows that the decision whether to pay cash also sees the
    // higher group.
    gp().ProgressUpdate({5, 0});
    EXPECT_EQ(Cash(), cash);
}

TEST_F(LevelBar, LevelUpClearsExperienceGroupsZeroToTwentyOnly) {
    Open();
    // Two groups past the last one cleared are filled as well, so both sides of the border at 20
    // are checked.
    for (int g = 0; g <= 22; ++g) w.prefs().SetInt(PrefKeys::XpGroup(g), 7);
    gp().NextLevel(1);
    for (int g = 0; g <= 20; ++g) EXPECT_EQ(Xp(g), 0) << g;
    EXPECT_EQ(Xp(21), 7);
    EXPECT_EQ(Xp(22), 7);
}

TEST_F(LevelBar, ABrokenStoredLevelNeitherCrashesNorDividesByZero) {
    // Zero, a negative and the smallest int each give a need of 0, which must not end up as a
    // divisor. Adding 1 to any of them does not overflow, so the level + 1 expected below is well
    // defined even for INT32_MIN.
    for (int level : {0, -7, INT32_MIN}) {
        SCOPED_TRACE(level);
        ResetGameWideState();
        w.prefs().DeleteAll();
        w.prefs().SetInt(PrefKeys::Level, level);
        Open();
        EXPECT_EQ(GameProgress::XP.value, 0);
        EXPECT_FLOAT_EQ(hud.levelBar.ProgressFill->fillAmount,
                        1);  // nothing needed: the level-up shows
        EXPECT_TRUE(hud.levelBar.LevelUpButton->activeSelf());
        gp().NextLevel(1);
        EXPECT_EQ(LevelSystem::Level, level + 1);
    }
}

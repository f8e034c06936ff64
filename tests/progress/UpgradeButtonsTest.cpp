// The upgrade buttons and the line badges show, without being pressed, what a purchase would
// do: coloured when the cash covers the price, grey when it does not, the maximum image at the
// limit; a badge counts the line's affordable upgrades, turns into the next prestige's marker on
// a full line and into the maximum image on a complete one.
#include <gtest/gtest.h>

#include <string>

#include "CityScene.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "missions/MissionsSystem.h"
#include "platform/Ui.h"
#include "progress/AvailabelUpgradesCounter.h"
#include "progress/GameProgress.h"
#include "progress/MainUpgButton.h"
#include "progress/SpeedUpgButton.h"
#include "progress/StationsUpgButton.h"
#include "progress/TicketUpgButton.h"
#include "progress/TracksUpgButton.h"
#include "progress/TrainsUpgButton.h"
#include "progress/UIManager.h"

namespace city_test {
namespace {

const engine::Color kRed{1, 0, 0, 1};

// Tests of what buttons and badges look like. They set cash and state, then call the check itself
// or open a panel, and read colours, texts and active flags; no button is clicked.
class UpgradeButtonsTest : public CityScene {
  protected:
    UIManager& ui() { return *UIManager::instance; }
    GameProgress& gp() { return *GameProgress::instance; }
    // A null component counts as not shown. Only the object's own flag is read, so a button image
    // inside a closed panel can still be "shown".
    bool Shown(engine::Component* c) { return c && c->gameObject().activeSelf(); }
    // Line 0 with the given stations in service and trains, at the given prestige level.
    void StoreLine0(int stations, int trains, int prestige = 0) {
        Fresh();
        w.prefs().SetInt("StationsAmount0", stations);
        w.prefs().SetInt("TrainsAmount0", trains);
        w.prefs().SetInt("PrestigeLevel0", prestige);
        Open();
    }
    // Needs an open scene. Tests take the number of stations of a full line from here, so they do
    // not depend on the length of the line in the content.
    int Points0() { return ui().StationCount(0); }
};

// Gives each kind of button a finder of the same function type, returning the common base, so that
// a table can hold them side by side.
template <class Kind>
MainUpgButton* Find(engine::Scene& s) {
    return s.FindObjectOfType<Kind>();
}

TEST_F(UpgradeButtonsTest, ACityWideButtonIsYellowWhenAffordableGreyWhenNotAndMaxAtItsLimit) {
    struct Case {
        const char* name;
        MainUpgButton* (*find)(engine::Scene&);
        const char* key;
        // The speed is stored as a float and the other two as ints. The limit is kept as a float
        // for all and cast when an int is written, because the value must be stored under the type
        // it is read with.
        bool isFloat;
        float limit;
        // A pointer, not a copy: the table is built before the scene opens, and the price is read
        // only afterwards.
        RankedAmount* price;
    };
    const Case cases[] = {
        {"TicketPriceUpgBut", &Find<TicketUpgButton>, "TicketPriceCoefficient0", false, 25,
         &GameData::TicketPriceUpgCost},
        {"TrainSpeedUpgBut", &Find<SpeedUpgButton>, "TrainSpeedUpgradeCoefficients0", true, 12,
         &GameData::TrainSpeedUpgCost},
        {"TracksAmountUpgBut", &Find<TracksUpgButton>, "TracksAmountInCity0", false, 5,
         &GameData::TracksAmountUpgCost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Open();
        MainUpgButton& b = *c.find(w.scene());
        EXPECT_EQ(&b.gameObject(), &Control(c.name)) << "the button the table binds";
        // An assertion rather than an expectation, since the lines below dereference all four.
        ASSERT_TRUE(b.background && b.maxUpgImg && b.texts[0] && b.texts[1]);
        EXPECT_EQ(b.texts[1]->text, CostsData::MoneyToString(*c.price));
        // Taken before the button turns grey. Grey paints the labels white, and the affordable
        // state has to bring this colour back; if it were white itself, the two states could not
        // be told apart.
        const engine::Color own = b.textColor;
        ASSERT_NE(own, MainUpgButton::kWhite) << "the label's own colour must tell apart";

        SetCash(0);
        b.ButtonCheck();
        EXPECT_EQ(b.background->color, MainUpgButton::kGrey);
        EXPECT_EQ(b.texts[0]->color, MainUpgButton::kWhite);
        EXPECT_EQ(b.texts[1]->color, MainUpgButton::kWhite);
        EXPECT_TRUE(Shown(b.background));
        EXPECT_FALSE(Shown(b.maxUpgImg));

        // The second argument is the digit group, so this is 999 in group 6, enough for each
        // upgrade tested here.
        SetCash(999, 6);
        b.ButtonCheck();
        EXPECT_EQ(b.background->color, MainUpgButton::kYellow);
        EXPECT_EQ(b.texts[0]->color, own);
        EXPECT_EQ(b.texts[1]->color, own);

        // At the limit the maximum image stays whatever the cash.
        if (c.isFloat)
            w.prefs().SetFloat(c.key, c.limit);
        else
            w.prefs().SetInt(c.key, static_cast<int>(c.limit));
        // Opened again without Fresh, so the limit just stored is kept and loaded. The button is
        // then looked up once more, as b belongs to the scene before.
        Open();
        MainUpgButton& max = *c.find(w.scene());
        for (int cash : {0, 999}) {
            SetCash(cash, 6);
            max.ButtonCheck();
            EXPECT_FALSE(Shown(max.background)) << cash;
            EXPECT_TRUE(Shown(max.maxUpgImg)) << cash;
        }
    }
}

TEST_F(UpgradeButtonsTest, TheLinePanelsButtonsTakeTheLinesColourNeverYellow) {
    // A second line has to be in service before its panel, index 1, can be opened below.
    w.prefs().SetInt("TracksAmountInCity0", 2);
    Open();
    TrainsUpgButton& trains = *gp().trainsUpgButton;
    StationsUpgButton& stations = *gp().stationsUpgButton;
    EXPECT_EQ(&trains.gameObject(), &Control("TrainsAmountUpgBut"));
    EXPECT_EQ(&stations.gameObject(), &Control("StationsAmountUpgBut"));
    // The cash is set before the panel opens, because the opening is what colours the two buttons
    // here.
    SetCash(999, 6);
    ui().TrackUpgPanelOpen(1);
    const engine::Color colour = ui().LineColor(1);
    // Without this the test would prove nothing for a line that happens to be yellow.
    ASSERT_NE(colour, MainUpgButton::kYellow);
    EXPECT_EQ(trains.background->color, colour);
    EXPECT_EQ(stations.background->color, colour);

    SetCash(0);
    gp().CheckAllButtons();  // the panel is shown: its two buttons are re-checked too
    EXPECT_EQ(trains.background->color, MainUpgButton::kGrey);
    EXPECT_EQ(stations.background->color, MainUpgButton::kGrey);
    EXPECT_TRUE(Shown(trains.background));
    EXPECT_FALSE(Shown(trains.maxUpgImg));
}

TEST_F(UpgradeButtonsTest, ALineAtItsLimitsShowsTheMaximumOnBothLineButtons) {
    Open();
    // The scene is opened once only to learn how many stations fill the line; StoreLine0 then
    // builds the state from that number.
    const int points = Points0();
    for (int cash : {0, 999}) {
        // Level 13 is what makes the line complete. A full line at a lower level would show the
        // prestige panel in place of the buttons.
        StoreLine0(points, 5, 13);
        SetCash(cash, 6);
        ui().TrackUpgPanelOpen(0);
        EXPECT_TRUE(ui().linePanel.ButtonsPanel->activeSelf())
            << "a complete line has no prestige left";
        EXPECT_TRUE(Shown(gp().trainsUpgButton->maxUpgImg)) << cash;
        EXPECT_FALSE(Shown(gp().trainsUpgButton->background)) << cash;
        EXPECT_TRUE(Shown(gp().stationsUpgButton->maxUpgImg)) << cash;
        EXPECT_FALSE(Shown(gp().stationsUpgButton->background)) << cash;
    }
}

TEST_F(UpgradeButtonsTest, ABadgeCountsTheLinesAffordableUpgradesAndMarksAFullOne) {
    Open();
    const int points = Points0();
    // With a single station the line would have all its stations from the start, and the cases
    // with one station would no longer leave a station to buy.
    ASSERT_GE(points, 2);
    // Red counts what the cash covers; quiet says nothing is affordable yet; grey sits under
    // the star of a complete line.
    enum Look { kRedBadge, kQuietBadge, kGreyBadge };
    struct Case {
        const char* name;
        int stations, trains, prestige;
        bool rich;
        const char* text;  // nullptr: the count is hidden
        Look look;
        bool pulse, max;
        const char* medal;  // nullptr: hidden
    };
    // With one station and one train both upgrades are open and the count is 2; five trains leave
    // only the station, so 1. On a full line the 1 stands for the prestige, shown even with no
    // cash, and the medal is that of the next level: 0 gives Prestige1, 4 gives Prestige5. At
    // level 13 nothing is left, so count and medal are hidden.
    const Case cases[] = {
        {"nothing affordable", 1, 1, 0, false, "!", kQuietBadge, false, false, nullptr},
        {"both affordable", 1, 1, 0, true, "2", kRedBadge, true, false, nullptr},
        {"trains full, a station affordable", 1, 5, 0, true, "1", kRedBadge, true, false, nullptr},
        {"stations full, a train affordable", points, 4, 0, true, "1", kRedBadge, true, false,
         nullptr},
        {"ready, whatever the cash", points, 5, 0, false, "1", kRedBadge, true, false, "Prestige1"},
        {"ready at level 4", points, 5, 4, true, "1", kRedBadge, true, false, "Prestige5"},
        {"complete", points, 5, 13, true, nullptr, kGreyBadge, false, true, nullptr},
        {"nothing affordable once more", 1, 1, 0, false, "!", kQuietBadge, false, false, nullptr},
    };
    // Each case after one of another look: the badge's look follows the state both ways.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLine0(c.stations, c.trains, c.prestige);
        SetCash(c.rich ? 999 : 0, 6);
        AvailabelUpgradesCounter& badge = *ui().upgradeBar.TrackUpgButts.badges[0];
        // The badge on the screen and the one that CheckAvailableUpgrades goes through must be the
        // same object, or the checks below would read a badge nobody updates.
        ASSERT_EQ(gp().availabelUpgrades[0], &badge);
        // Stands for a badge caught in mid-pulse. A badge that is not to pulse must be set back to
        // rest, not merely stop where it was.
        badge.gameObject().localScale = {2, 2, 2};
        gp().CheckAvailableUpgrades();
        EXPECT_EQ(Shown(badge.upgCountText), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(badge.upgCountText->text, c.text);
        }
        EXPECT_EQ(badge.bg->sprite, c.look == kQuietBadge ? "LineBadgeQuiet" : "LineBadge");
        // The quiet look has a sprite of its own, so its tint is not checked; red and grey share
        // one sprite and differ only in colour.
        if (c.look != kQuietBadge) {
            EXPECT_EQ(badge.bg->color, c.look == kRedBadge ? kRed : MainUpgButton::kGrey);
        }
        EXPECT_EQ(badge.animator->GetBool("Scale"), c.pulse);
        if (!c.pulse) {
            EXPECT_EQ(badge.gameObject().localScale.x, 1) << "a still badge is at rest";
            EXPECT_EQ(badge.gameObject().localScale.z, 0);
        }
        EXPECT_EQ(Shown(badge.maxUpgImg), c.max);
        EXPECT_EQ(Shown(badge.prestigeImg), c.medal != nullptr);
        if (c.medal) {
            EXPECT_EQ(badge.prestigeImg->sprite, c.medal);
        }
    }
}

TEST_F(UpgradeButtonsTest, OnlyTheBadgesOfOpenLinesAreChecked) {
    Open();
    AvailabelUpgradesCounter& closed = *ui().upgradeBar.TrackUpgButts.badges[1];
    ASSERT_FALSE(closed.gameObject().activeInHierarchy());
    // A marker text that no check would write: if it is still there afterwards, the badge was
    // skipped.
    closed.upgCountText->text = "untouched";
    SetCash(999, 6);
    gp().CheckAvailableUpgrades();
    EXPECT_EQ(closed.upgCountText->text, "untouched");
    // Shows that the check did run: the open line has a train and a station to buy.
    EXPECT_EQ(ui().upgradeBar.TrackUpgButts.badges[0]->upgCountText->text, "2");
}

TEST_F(UpgradeButtonsTest, ACompleteLinesBadgeAdvancesTheFullyUpgradedMissionOnceLoaded) {
    Open();
    const int points = Points0();
    StoreLine0(points, 5, 13);
    ShowMissions({11, 0, 1});
    // The mission can advance only once the mission state is loaded, so a failure here would make
    // the next expectation meaningless.
    ASSERT_TRUE(MissionsSystem::StateLoaded());
    gp().CheckAvailableUpgrades();
    EXPECT_EQ(MissionValue(11), 1);

    ShowMissions({0, 1, 2});
    // The first half left the value at 1. It is set back so that a 0 at the end means the check
    // added nothing while mission 11 is not among the three shown.
    MissionsSystem::CurrentValues.at(11) = 0;
    gp().CheckAvailableUpgrades();
    EXPECT_EQ(MissionValue(11), 0) << "not shown, not advanced";
}

}  // namespace
}  // namespace city_test

// The city screen on the real city scene: its texts from the stored levels, the line panel's
// opening steps, the prestige section's switch, the profit display, the world-map badge, the
// golden-metro panel, the open-panel test and the developer shortcuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CityScene.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "progress/MainUpgButton.h"
#include "progress/UIManager.h"

namespace city_test {
namespace {

class CityScreenTest : public CityScene {
  protected:
    UIManager& ui() { return *UIManager::instance; }
    std::string TextOf(const std::string& name) {
        // A control without a Text gives a marker string, so a comparison fails with a readable
        // message instead of following a null pointer.
        auto* t = Control(name).GetComponent<engine::Text>();
        return t ? t->text : "<no text>";
    }
    engine::Vec2 Anchored(engine::Component* c) {
        return c->gameObject().GetComponent<engine::UiRect>()->anchoredPosition;
    }
    engine::StandInAds& Ads() {
        return *dynamic_cast<engine::StandInAds*>(w.engine().services().ads.get());
    }
    // Line 0 full: every station in service and five trains, at the given prestige level.
    void StoreFullLine0(int prestige) {
        // The station count is asked of an open scene, so it is opened once just to read it. The
        // count is kept in a local across Fresh, and the second Open shows the stored full line.
        Open();
        const int points = ui().StationCount(0);
        Fresh();
        w.prefs().SetInt("StationsAmount0", points);
        w.prefs().SetInt("TrainsAmount0", 5);
        w.prefs().SetInt("PrestigeLevel0", prestige);
        Open();
    }
};

TEST_F(CityScreenTest, TheTextsShowTheStoredLevelsAndTheCachedPrices) {
    struct Case {
        const char* key;
        bool isFloat;
        float value;
        const char* control;
        const char* shows;
    };
    // The float is shown without needless decimals, 12 as "12x" and 1.5 as "1.5x". The last two
    // rows are counts out of a maximum of five.
    const Case cases[] = {
        {"TrainSpeedUpgradeCoefficients0", true, 1.5f, "TrainSpeedDataText", "1.5x"},
        {"TrainSpeedUpgradeCoefficients0", true, 12, "TrainSpeedDataText", "12x"},
        {"TicketPriceCoefficient0", false, 25, "TicketPriceDataText", "$ x25"},
        {"TracksAmountInCity0", false, 2, "TracksAmountDataText", "2/5"},
        {"TrainsAmount0", false, 3, "TrainsAmountDataText", "3/5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Fresh();
        if (c.isFloat)
            w.prefs().SetFloat(c.key, c.value);
        else
            w.prefs().SetInt(c.key, static_cast<int>(c.value));
        Open();
        EXPECT_EQ(TextOf(c.control), c.shows);
    }
    // These read the scene left open by the last case and compare with the prices cached in
    // GameData, so no price is fixed in the test.
    EXPECT_EQ(TextOf("TicketPriceUpgCostText"),
              CostsData::MoneyToString(GameData::TicketPriceUpgCost));
    EXPECT_EQ(TextOf("TrainSpeedUpgCostText"),
              CostsData::MoneyToString(GameData::TrainSpeedUpgCost));
    EXPECT_EQ(TextOf("TracksAmountUpgCostText"),
              CostsData::MoneyToString(GameData::TracksAmountUpgCost));

    // The stations text counts the line's own station points, which differ from line to line.
    Fresh();
    w.prefs().SetInt("TracksAmountInCity0", 5);
    w.prefs().SetInt("StationsAmount3", 2);
    Open();
    ui().TrackUpgPanelOpen(3);
    EXPECT_EQ(TextOf("StationsAmountDataText"), "2/" + std::to_string(ui().StationCount(3)));
    EXPECT_EQ(TextOf("StationAmountUpgCostText"),
              CostsData::MoneyToString(GameData::StationsAmountUpgCost));
}

TEST_F(CityScreenTest, TheLineButtonsShowTheOpenLinesOfTheCityWithTheirNames) {
    w.prefs().SetInt("TracksAmountInCity0", 3);
    Open();
    // With three lines stored, buttons 0 to 2 are shown and 3 and 4 are hidden.
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(Control("TrackUpgButt" + std::to_string(t)).activeSelf(), t < 3) << t;
    EXPECT_EQ(ui().upgradeBar.TrackUpgButts.labels[0]->text, "Harbour");
    EXPECT_EQ(ui().upgradeBar.TrackUpgButts.labels[3]->text, "Tide Loop");
    EXPECT_EQ(ui().upgradeBar.TrackUpgButts.faces[1]->color, ui().LineColor(1));
    // Each open line's badge is the progression's, by line number.
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(GameProgress::instance->availabelUpgrades[t],
                  ui().upgradeBar.TrackUpgButts.badges[t]);
}

TEST_F(CityScreenTest, ALineButtonOpensThePanelTintedWithTheLinesColourAndItsName) {
    w.prefs().SetInt("TracksAmountInCity0", 2);
    Open();
    Control("TrackUpgButt1").GetComponent<engine::Button>()->Click();
    EXPECT_EQ(GameProgress::SelectedTrackNum, 1);
    EXPECT_TRUE(ui().linePanel.TrackUpgPanel->activeSelf());
    EXPECT_EQ(ui().linePanel.LineName->text, "Lighthouse Line");
    const engine::Color colour = ui().LineColor(1);
    EXPECT_NE(colour, ui().LineColor(0));
    EXPECT_EQ(ui().linePanel.LineName->color, colour);
    // An empty list would let the loop below pass without checking one image.
    ASSERT_FALSE(ui().linePanel.TrackUpgPanelImages.empty());
    for (engine::Image* i : ui().linePanel.TrackUpgPanelImages) EXPECT_EQ(i->color, colour);
    for (engine::Text* t : ui().linePanel.ColorPrestigeTexts) EXPECT_EQ(t->color, colour);
    EXPECT_EQ(ui().linePanel.TrackUpgTrainImg->sprite, ui().trainSprites[0][1]);

    // Opening always recomputes the line's two prices, even when nothing changed.
    GameData::TrainsAmountUpgCost = {-5, 9};
    // A deliberately impossible price: if opening the panel kept the cached values, the comparison
    // with the computed prices would fail.
    GameData::StationsAmountUpgCost = {-5, 9};
    ui().TrackUpgPanelOpen(1);
    EXPECT_EQ(GameData::TrainsAmountUpgCost, CostsData::MetrosUpgPrice(1));
    EXPECT_EQ(GameData::StationsAmountUpgCost, CostsData::StationUpgPrice(1));

    Control("TrackUpgPanelCloseBut").GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(ui().linePanel.TrackUpgPanel->activeSelf());
}

TEST_F(CityScreenTest, TheFirstLinePanelEverOpenedPassesTheTutorialsSecondStep) {
    for (bool tutorialDone : {false, true}) {
        SCOPED_TRACE(tutorialDone ? "tutorial done" : "tutorial running");
        Fresh();
        if (tutorialDone) w.prefs().SetInt("TutorPassed", 1);
        Open();
        int told = 0;
        // The callback is replaced after Open, so the counter covers the two panel openings and
        // nothing the scene did while starting.
        ui().SetTutorPanels = [&told] { ++told; };
        ui().TrackUpgPanelOpen(0);
        // The second opening must neither raise the stored step nor call the callback again, so
        // both stay at 1.
        ui().TrackUpgPanelOpen(0);
        EXPECT_EQ(StoredInt("PassedTutors1", 0), tutorialDone ? 0 : 1);
        EXPECT_EQ(told, tutorialDone ? 0 : 1) << "only the first opening";
    }
}

TEST_F(CityScreenTest, AFullLineOpensOnItsPrestigeSectionWithTheMedalsOfItsLevels) {
    struct Case {
        int prestige;
        bool prestigeSection;
        bool current;  // the present level's medal and the arrow
        const char* next;
        float nextX;
        const char* got;  // nullptr: hidden
    };
    // Level 0 has no medal yet, so the next one stands alone at x 0. From level 1 the present
    // medal and the arrow join it and the next one moves to x 80. Level 13 has nothing after it: a
    // full line then opens on the ordinary buttons with its last medal shown.
    const Case cases[] = {
        {0, true, false, "Prestige1", 0, nullptr},
        {1, true, true, "Prestige2", 80, "Prestige1"},
        {12, true, true, "Prestige13", 80, "Prestige12"},
        {13, false, false, nullptr, 0, "Prestige13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prestige);
        StoreFullLine0(c.prestige);
        ui().TrackUpgPanelOpen(0);
        EXPECT_TRUE(ui().linePanel.TrackUpgPanel->activeSelf());
        EXPECT_EQ(ui().linePanel.PrestigeUpgPanel->activeSelf(), c.prestigeSection);
        EXPECT_EQ(ui().linePanel.ButtonsPanel->activeSelf(), !c.prestigeSection);
        // At level 13 the section is hidden and next is null, so its medals must not be compared.
        if (c.prestigeSection) {
            EXPECT_EQ(ui().linePanel.CurrentPrestige->gameObject().activeSelf(), c.current);
            EXPECT_EQ(ui().linePanel.Arrow->activeSelf(), c.current);
            EXPECT_EQ(ui().linePanel.NextPrestige->sprite, c.next);
            EXPECT_EQ(Anchored(ui().linePanel.NextPrestige).x, c.nextX);
            if (c.current) {
                EXPECT_EQ(ui().linePanel.CurrentPrestige->sprite,
                          "Prestige" + std::to_string(c.prestige));
            }
        }
        // The medal already earned is checked in both layouts; only level 0 has none to show.
        EXPECT_EQ(ui().linePanel.GotPrestigeImg->gameObject().activeSelf(), c.got != nullptr);
        if (c.got) {
            EXPECT_EQ(ui().linePanel.GotPrestigeImg->sprite, c.got);
        }
    }
}

TEST_F(CityScreenTest, ThePurchaseThatFillsALineClosesThePanelAndTheNextOpeningShowsThePrestige) {
    Open();
    const int points = ui().StationCount(0);
    Fresh();
    // One station short with all five trains, so a single station purchase is what completes the
    // line.
    w.prefs().SetInt("StationsAmount0", points - 1);
    w.prefs().SetInt("TrainsAmount0", 5);
    Open();
    ui().TrackUpgPanelOpen(0);
    ASSERT_TRUE(ui().linePanel.ButtonsPanel->activeSelf());
    // Cash far above the price, so the purchase cannot fail for want of money.
    SetCash(999, 6);
    GameProgress::instance->StationsUpgrade();
    EXPECT_FALSE(ui().linePanel.TrackUpgPanel->activeSelf());
    ui().TrackUpgPanelOpen(0);
    EXPECT_TRUE(ui().linePanel.TrackUpgPanel->activeSelf());
    EXPECT_TRUE(ui().linePanel.PrestigeUpgPanel->activeSelf());
    EXPECT_EQ(TextOf("PrestigesUpgCostText"), "0") << "a line's first prestige is free";
}

TEST_F(CityScreenTest, ThePrestigeButtonsGreyWhatIsNotAvailableWhenThePanelOpens) {
    // Level 1 rather than 0, because a line's first prestige is free and a price of 0 leaves no
    // way to be one gem short.
    StoreFullLine0(1);
    engine::Image& gems = *ui().prestigeOffer.take->GetComponent<engine::Image>();
    engine::Image& ad = *ui().prestigeOffer.ad->GetComponent<engine::Image>();
    // The colours are copied before anything is greyed. The two checks below make sure they are
    // not grey already, or greying and restoring could not be told apart.
    const engine::Color gemsOwn = gems.color, adOwn = ad.color;
    ASSERT_NE(gemsOwn, MainUpgButton::kGrey);
    ASSERT_NE(adOwn, MainUpgButton::kGrey);
    const int price = GameData::PrestigeUpgCost[0];
    ASSERT_GT(price, 0);

    Ads().mode = engine::StandInAds::Mode::NeverFills;
    // The call takes a change, not a total, so the gems held are subtracted: with a price of 50
    // and none held it adds 49, one short.
    MoneyManager::instance->AddOrRemoveGems(price - 1 - MoneyManager::Gems);
    ui().TrackUpgPanelOpen(0);
    EXPECT_EQ(gems.color, MainUpgButton::kGrey) << "one gem short";
    EXPECT_EQ(ad.color, MainUpgButton::kGrey) << "no advertisement ready";

    // Once the gems and an advertisement are there, the next opening gives the colours back.
    Ads().mode = engine::StandInAds::Mode::Fills;
    Ads().Load();
    // Loading takes loadSeconds of game time; the extra half second puts the check past its end.
    Seconds(Ads().loadSeconds + 0.5);
    ASSERT_TRUE(Ads().IsReady());
    // The missing gem brings the total to exactly the price, which must be enough.
    MoneyManager::instance->AddOrRemoveGems(1);
    ui().TrackUpgPanelOpen(0);
    EXPECT_EQ(gems.color, gemsOwn);
    EXPECT_EQ(ad.color, adOwn);
}

TEST_F(CityScreenTest, TheProfitDisplayShowsTheTotalAboveOneWhiteOrYellowDuringMoneyTimesTwo) {
    Open();
    EXPECT_FALSE(ui().hud.ProfitMultiplyerPan->activeSelf()) << "a coefficient of exactly 1";
    // 1 + 0.02 gives 1.02. The update both shows the coefficient and stores it.
    ui().ProfitCoefficientUpdate(GameData::MoneyCoefficient + 0.02f);
    EXPECT_TRUE(ui().hud.ProfitMultiplyerPan->activeSelf());
    EXPECT_EQ(ui().hud.moneyCoeffText->text, "x1.02");
    EXPECT_EQ(ui().hud.moneyCoeffText->color, MainUpgButton::kWhite);
    EXPECT_FLOAT_EQ(w.prefs().GetFloat("MoneyCoefficient", 0), 1.02f);

    // The display shows the product, 1.02 x 2 = 2.04, while the coefficient passed in is still
    // 1.02.
    GameData::DoubleCoefficient = 2;
    ui().ProfitCoefficientUpdate(GameData::MoneyCoefficient);
    EXPECT_EQ(ui().hud.moneyCoeffText->text, "x2.04");
    EXPECT_EQ(ui().hud.moneyCoeffText->color, MainUpgButton::kYellow);
    // Put back before the update, since 1 x 2 would still be above one and keep the display shown.
    // It is also a static, which would otherwise carry over.
    GameData::DoubleCoefficient = 1;
    ui().ProfitCoefficientUpdate(1);
    EXPECT_FALSE(ui().hud.ProfitMultiplyerPan->activeSelf());

    // A stored coefficient shows as the scene starts.
    w.prefs().SetFloat("MoneyCoefficient", 1.02f);
    Open();
    EXPECT_TRUE(ui().hud.ProfitMultiplyerPan->activeSelf());
    EXPECT_EQ(ui().hud.moneyCoeffText->text, "x1.02");
}

TEST_F(CityScreenTest, TheWorldMapBadgeCountsAffordableLockedCitiesWithinReachAndReadyGems) {
    const RankedAmount city1 = CostsData::WorldUnlockPrice(1);
    const RankedAmount city2 = CostsData::WorldUnlockPrice(2);
    // The rich cases hold cash one rank above city 2's price. That covers city 1 as well only if
    // city 1's price is not of a higher rank.
    ASSERT_LE(city1.rank, city2.rank);
    struct Case {
        const char* name;
        int level;
        bool rich;  // cash enough for cities 1 and 2
        bool city1Unlocked;
        int gemsReady;
        int shows;  // 0: hidden
    };
    // The badge is a sum: at level 40 cities 1 and 2 are both within reach and affordable, and one
    // ready gem makes 3. At level 19 no city is in reach, however much cash there is.
    const Case cases[] = {
        {"level 19 counts only the gems", 19, true, false, 0, 0},
        {"ready gems", 19, true, false, 1, 1},
        {"level 20 reaches city 1", 20, true, false, 0, 1},
        {"too dear", 20, false, false, 0, 0},
        {"already unlocked", 20, true, true, 0, 0},
        {"level 40 reaches city 2, with gems", 40, true, false, 1, 3},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene stays open for the whole table, so each case sets the level, the unlock, the
        // gems and the cash anew, leaving nothing from the case before.
        LevelSystem::Level = c.level;
        w.prefs().SetInt("UnlockedCity1", c.city1Unlocked ? 1 : 0);
        w.prefs().SetInt("GemsReady", c.gemsReady);
        if (c.rich)
            SetCash(999, city2.rank + 1);
        else
            SetCash(0);
        ui().CheckWorldMapUpdates();
        EXPECT_EQ(ui().hud.WorldMapCounterImg->activeSelf(), c.shows > 0);
        if (c.shows) {
            EXPECT_EQ(ui().hud.WorldMapCounterText->text, std::to_string(c.shows));
        }
    }
    // No case stores this key, so the value comes from the game itself.
    EXPECT_EQ(StoredInt("UnlockedCity0"), 1) << "the first city is always unlocked";
}

TEST_F(CityScreenTest, TheGoldenMetroPanelsDoubleTakesPressesOnlyWithAnAdvertisementReady) {
    Open();
    // Set before the panel opens, so that the offer is laid out with no advertisement ready.
    Ads().mode = engine::StandInAds::Mode::NeverFills;
    ui().GoldenMetroPanelOpen();
    ASSERT_TRUE(ui().goldMetro.GoldMetroPanel->activeSelf());
    EXPECT_EQ(ui().goldMetro.offer.amount->text,
              CostsData::MoneyToString(GameProgress::GoldMetroBonus));
    // The ad button keeps its place with this offer's double, grey and deaf.
    EXPECT_TRUE(ui().goldMetro.offer.ad->activeSelf());
    EXPECT_FALSE(ui().goldMetro.offer.ad->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(ui().goldMetro.offer.adAmount->text,
              AdOffer::MoneyTimes(GameProgress::GoldMetroBonus, 2));
    EXPECT_TRUE(ui().AtLeastOnePanelIsActive());
    // Taking the single bonus closes the panel, which lets the second half start from a closed
    // one.
    GameProgress::instance->TakeGoldMetroBonus(1);
    EXPECT_FALSE(ui().goldMetro.GoldMetroPanel->activeSelf());

    Ads().mode = engine::StandInAds::Mode::Fills;
    Ads().Load();
    Seconds(Ads().loadSeconds + 0.5);
    ASSERT_TRUE(Ads().IsReady());
    // A new opening, now with an advertisement loaded, so the offer is built again for the other
    // case.
    ui().GoldenMetroPanelOpen();
    const RankedAmount bonus = GameProgress::GoldMetroBonus;
    EXPECT_TRUE(ui().goldMetro.offer.ad->activeSelf());
    EXPECT_EQ(ui().goldMetro.offer.adAmount->text,
              CostsData::MoneyToStringFloat(MoneyManager::GetMultipliedMoneyFloat(
                  static_cast<float>(bonus.value), bonus.rank, 2)));
    const float adX = Anchored(ui().goldMetro.offer.ad->GetComponent<engine::UiRect>()).x;
    // The two buttons stand at mirrored places around the middle. An x of 0 would satisfy the
    // mirror check even with one on top of the other.
    ASSERT_NE(adX, 0);
    EXPECT_EQ(Anchored(ui().goldMetro.offer.take->GetComponent<engine::UiRect>()).x, -adX);
    EXPECT_EQ(ui().goldMetro.offer.take->GetComponent<engine::Image>()->sprite,
              std::string("GreyUpdButton"));
    EXPECT_EQ(ui().goldMetro.offer.amount->color, engine::Color::Rgba8(229, 229, 229));
}

TEST_F(CityScreenTest, TapsAreBlockedWhileAnyPanelOfTheScreenIsShown) {
    Open();
    EXPECT_FALSE(ui().AtLeastOnePanelIsActive());
    for (const char* panel :
         {"TrackUpgPanel", "GoldMetroPanel", "MissionsWindow", "LevelUpPanel", "SponsorCard"}) {
        SCOPED_TRACE(panel);
        engine::GameObject& p = Control(panel);
        // The panels are opened through the scene's own record and not through the UIManager,
        // which shows that the open-panel test covers panels the manager did not open itself.
        engine::Panels& panels = p.scene().panels();
        panels.Open(&p);
        EXPECT_TRUE(ui().AtLeastOnePanelIsActive());
        EXPECT_TRUE(p.activeSelf()) << "the panel shows what the record says";
        // Closed again in each pass, so the next panel is tested alone and the test is seen to
        // return to false.
        panels.Close(&p);
        EXPECT_FALSE(ui().AtLeastOnePanelIsActive());
        EXPECT_FALSE(p.activeSelf());
    }
}

TEST_F(CityScreenTest, TheDeveloperShortcutsGiveAMillionALevelAndAFreshStart) {
    // Money in city 2 is a million times a thousand squared.
    w.prefs().SetInt("SelectedCity", 2);
    w.prefs().SetInt("UnlockedCity2", 1);
    Open();
    ASSERT_EQ(LevelSystem::SelectedCity, 2);
    // Starts from no cash, so the one million is the only money the groups can hold.
    SetCash(0);
    w.engine().input().PushKey("N");
    Frames(1);
    // Each group holds three decimal digits. A million is 1 in group 2, and city 2's factor of a
    // thousand squared moves it up two more, to group 4; every other group must be 0.
    for (int g = 0; g < 20; ++g)
        EXPECT_EQ(StoredInt(PrefKeys::MoneyGroup(g), 0), g == 4 ? 1 : 0) << "group " << g;

    w.engine().input().PushKey("F12");
    Frames(1);
    ASSERT_TRUE(Control("DevPanel").activeSelf());
    // Kept before the click, so the test asks for one level more than whatever the game had. Both
    // the live value and the stored one must move.
    const int level = LevelSystem::Level;
    Control("QuickProgressBut").GetComponent<engine::Button>()->Click();
    EXPECT_EQ(LevelSystem::Level, level + 1);
    EXPECT_EQ(StoredInt("Level"), level + 1);

    // A key with a known value, so its absence afterwards proves that the store was cleared.
    w.prefs().SetInt("Gems", 77);
    Control("ResetProgressBut").GetComponent<engine::Button>()->Click();
    // The reset loads the scene again. At least one frame runs first, then frames go on until no
    // load is pending and the new scene has run one itself; checking earlier could read the old
    // scene.
    do Frames(1);
    while (w.engine().loadPending() || w.engine().sceneFrames() < 1);
    EXPECT_EQ(w.engine().scene().name(), "Game");
    EXPECT_FALSE(w.prefs().HasKey("Gems"));
    EXPECT_EQ(StoredInt("SelectedCity", 0), 0);
    EXPECT_EQ(LevelSystem::Level, 1);
}

TEST_F(CityScreenTest, EveryControlOfTheScreenIsAFingersSizeAndEveryTextReadsOnAPhone) {
    Open();
    // On the 1080 x 1920 canvas: tap targets of 120 units at least, texts of 28.
    int buttons = 0, texts = 0;
    // A std::function because the lambda calls itself for the children, which a plain auto lambda
    // cannot do by its own name.
    std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
        const auto* rect = o.GetComponent<engine::UiRect>();
        if (o.GetComponent<engine::Button>() && rect) {
            ++buttons;
            const engine::Rect r = rect->CanvasRect();
            // The shorter side decides: a button of 400 x 100 fails although it is wide.
            EXPECT_GE(std::min(r.w, r.h), 120) << engine::Scene::PathOf(o);
        }
        if (const auto* t = o.GetComponent<engine::Text>()) {
            ++texts;
            EXPECT_GE(t->fontSize, 28) << engine::Scene::PathOf(o);
        }
        // Children are visited whether or not they are shown, so controls of closed panels are
        // measured too.
        for (const auto& c : o.children()) visit(*c);
    };
    for (const char* root : {"TopBar", "BottomBar", "TrackUpgPanel", "GoldMetroPanel", "DevPanel",
                             "WorldMapBut", "MissionsBut", "MissionsWindow", "LevelUpPanel"})
        visit(Control(root));
    // Lower bounds on what was visited: without them a walk that found no controls would pass.
    EXPECT_GE(buttons, 20);
    EXPECT_GE(texts, 40);
}

// A level-up and a line reset are celebrated with confetti over the screen and their sound; a
// reset refused for want of gems is not.
TEST_F(CityScreenTest, ALevelUpAndALineResetSetOffTheCelebration) {
    struct Case {
        const char* what;
        int prestige, gems;
        std::function<void()> act;
        bool celebrated;
        const char* sound;
    };
    // The last two cases sit on either side of the price at prestige level 1: 50 gems pay for the
    // reset, 49 are refused and give the refusal sound. The free reset goes through with no gems
    // at all.
    const Case cases[] = {
        {"level-up", 0, 0, [] { GameProgress::instance->NextLevel(1); }, true, "LevelUp"},
        {"free reset", 0, 0, [] { GameProgress::instance->PrestigeUpgrade(false); }, true,
         "Prestige"},
        {"reset for gems", 1, 50, [] { GameProgress::instance->PrestigeUpgrade(false); }, true,
         "Prestige"},
        {"too few gems", 1, 49, [] { GameProgress::instance->PrestigeUpgrade(false); }, false,
         "Refusal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFullLine0(c.prestige);
        // Set after the line is stored and its scene opened, so the count the action sees is
        // exactly the case's.
        MoneyManager::Gems = c.gems;
        ui().TrackUpgPanelOpen(0);
        // Fetched in each pass, because StoreFullLine0 opens the scene anew and an earlier pointer
        // would belong to the previous one.
        engine::ParticleEffect* confetti = GameProgress::instance->celebration;
        ASSERT_NE(confetti, nullptr);
        EXPECT_FALSE(confetti->isPlaying());
        auto& audio = dynamic_cast<engine::SilentAudio&>(w.engine().audio());
        // Counted just before the action, so sounds from opening the scene or the panel are left
        // out.
        const long heard = audio.heardCount();
        c.act();
        EXPECT_EQ(confetti->isPlaying(), c.celebrated);
        // Makes sure something was played since the count; otherwise the last sound compared below
        // could be an old one.
        ASSERT_GT(audio.heardCount(), heard);
        EXPECT_EQ(audio.played().back(), c.sound);
        // Two seconds are enough for the effect to end by itself, so it must not loop.
        Seconds(2);
        EXPECT_FALSE(confetti->isPlaying()) << "a short celebration";
    }
}

}  // namespace
}  // namespace city_test

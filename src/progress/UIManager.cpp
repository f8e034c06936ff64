/*
 * Fills and switches the controls of the city screen from the game's shared state in GameData,
 * GameProgress and LevelSystem. Awake registers the screen, and Start then finds the line data,
 * writes the texts, dresses the line buttons and hands over their badges. Opening a line stores
 * its number as the selection first, because the line texts and the prestige check look their
 * values up through that selection or the same number. The control pointers tested here may be
 * null, and a text or button that is missing is passed over. Methods that need a valid city or
 * line return without touching the screen when there is none.
 */
#include "progress/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/NumberText.h"
#include "economy/PrefKeys.h"
#include "economy/ShortText.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"
#include "platform/Ui.h"
#include "progress/AvailabelUpgradesCounter.h"
#include "progress/CityLines.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "progress/MainUpgButton.h"
#include "progress/StationsUpgButton.h"
#include "progress/TrainsUpgButton.h"
#include "sound/SoundNames.h"

UIManager* UIManager::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&UIManager::ResetStatics};

namespace {

// The two kinds of helper below carry the null check, so callers can pass a control that the scene
// did not supply.
void SetText(engine::Text* t, std::string s) {
    if (t) t->text = std::move(s);
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

int City() {
    return LevelSystem::SelectedCity;
}

// The selected line's index, or nothing outside the game.
std::optional<int> SelectedLine() {
    // The optional is empty when the selected line or city is out of range; callers must test it
    // before indexing the per-line arrays of GameData.
    return GameData::LineIndex(GameProgress::SelectedTrackNum, City());
}

// "x1.02": built by appending, since g++ 12 warns falsely on a short literal plus a string.
std::string ProfitText(float coefficient) {
    std::string text(1, 'x');
    text += NumberText::Decimals(coefficient, 2);
    return text;
}

}  // namespace

UIManager::~UIManager() {
    // A newer screen may have registered itself before this one is destroyed, so the pointer is
    // cleared only while it still names this object.
    if (instance == this) instance = nullptr;
}

void UIManager::Awake() {
    instance = this;
    const std::string first = PrefKeys::Indexed(PrefKeys::UnlockedCity, 0);
    // The flag is written only when it is still 0. CheckWorldMapUpdates reads the same key, so the
    // first city is not counted there as locked.
    if (prefs().GetInt(first, 0) == 0) prefs().SetInt(first, 1);
    if (GemTrain) GemTrain(scene());
}

void UIManager::Start() {
    // Must come before the texts and buttons below: without it LineColor gives the default colour
    // and StationCount gives 0.
    levelController = scene().FindObjectOfType<CityLines>();
    gameProgress = GameProgress::instance;
    // The map button leads nowhere until the game has a map scene.
    Show(hud.WorldMapBut, engine().HasScene("WorldMap"));
    AllTextsUpdate();
    SetTrackUpgButts();
    // The badges are handed over before CheckAvailableUpgrades is called, so the progression
    // manager already holds them when it checks.
    SetAvailableUpgButts();
    if (gameProgress) gameProgress->CheckAvailableUpgrades();
    // The text's colour is not set here; ProfitCoefficientUpdate does that when the coefficient
    // changes.
    if (GameData::TotalProfitCoefficient > 1) {
        SetText(hud.moneyCoeffText, ProfitText(GameData::TotalProfitCoefficient));
        Show(hud.ProfitMultiplyerPan, true);
    }
    CheckWorldMapUpdates();
}

void UIManager::Update() {
    // The advertisement buttons of an open panel follow the ad as it loads or is used up.
    const bool adReady = AdOffer::AdReady();
    // An offer is refreshed only while its panel is open; both panels also set their offer when
    // they are opened, so nothing stale shows on the first frame.
    if (scene().panels().IsOpen(goldMetro.GoldMetroPanel)) goldMetro.offer.Refresh(adReady);
    if (scene().panels().IsOpen(linePanel.TrackUpgPanel)) prestigeOffer.TintAd(adReady);
    // A developer's shortcut where a keyboard is attached: a million in this city's money.
    if (engine().input().GetKeyDown("N") && gameProgress)
        gameProgress->ProgressUpdate({1000000, City()});
    if (engine().input().GetKeyDown("F12")) scene().panels().Toggle(devPanel.panel);
}

void UIManager::SetLineName(const std::string& line) {
    // "Harbour" is the Harbour Line; the Tide Loop is already a line's name.
    const bool named = line.ends_with("Line") || line.ends_with("Loop");
    selectedLineName = named ? line : line + " Line";
}

engine::Color UIManager::LineColor(int num) const {
    return levelController ? levelController->LineColor(num) : engine::Color{};
}

int UIManager::StationCount(int num) const {
    return levelController ? levelController->StationCount(num) : 0;
}

void UIManager::TrackUpgPanelOpen(int num) {
    // Must be first: SelectedLine, and through it the stations, trains and prestige texts below,
    // read this number.
    GameProgress::SelectedTrackNum = num;
    const engine::Color colour = LineColor(num);
    for (engine::Image* i : linePanel.TrackUpgPanelImages)
        if (i) i->color = colour;
    for (engine::Text* t : linePanel.ColorPrestigeTexts)
        if (t) t->color = colour;
    if (linePanel.LineName) {
        linePanel.LineName->text = selectedLineName;
        linePanel.LineName->color = colour;
    }
    // Both indices are checked because trainSprites is a fixed array by city and line; with either
    // out of range the picture stays as it was.
    if (linePanel.TrackUpgTrainImg && GameData::IsCity(City()) && num >= 0 &&
        num < GameData::kTracksPerCity)
        linePanel.TrackUpgTrainImg->sprite = trainSprites[City()][num];
    // The two upgrade costs are single values, not one per line, so they are brought up to date
    // for this line before the texts print them.
    GameData::TrainAmountCostUpdate(num);
    GameData::StationsAmountCostUpdate(num);
    StationsTextsUpdate();
    TrainsAmountTextsUpdate();
    PrestigeTextsUpdate();
    // Closes the line panel when the line is ready for prestige, so it has to run before the Open
    // call further down, which leaves the panel showing with the right section.
    CheckIfCanPrestigeUpgrade(num);
    if (gameProgress) {
        if (gameProgress->stationsUpgButton)
            gameProgress->stationsUpgButton->ButtonCheck(colour, StationCount(num));
        if (gameProgress->trainsUpgButton) gameProgress->trainsUpgButton->ButtonCheck(colour);
    }
    prestigeOffer.TintAd(AdOffer::AdReady());
    // The gem button is tinted by whether the gems cover this line's cost; having exactly the cost
    // is enough.
    if (auto line = SelectedLine())
        prestigeOffer.TintTake(MoneyManager::Gems >= GameData::PrestigeUpgCost[*line]);
    scene().panels().Open(linePanel.TrackUpgPanel);
    // The first line panel ever opened passes the tutorial's second step.
    const std::string step1 = PrefKeys::Indexed(PrefKeys::PassedTutors, 1);
    if (prefs().GetInt(step1, 0) == 0 && prefs().GetInt(PrefKeys::TutorPassed, 0) == 0) {
        // Stored before the callback runs, since the tutorial reloads its steps from the store
        // when it chooses the panel to show. Once step 1 or the whole guide is stored as passed,
        // this block does nothing.
        prefs().SetInt(step1, 1);
        if (SetTutorPanels) SetTutorPanels();
    }
}

void UIManager::SetTrackUpgButts() {
    Show(upgradeBar.TrackUpgButts.group, true);
    // Without a valid city the count is 0, which hides the whole row. With 2 open lines, buttons 0
    // and 1 show and the others are hidden.
    const int open = GameData::IsCity(City()) ? GameData::TracksAmountInCity[City()] : 0;
    for (int t = 0; t < GameData::kTracksPerCity; ++t) {
        engine::GameObject* b = upgradeBar.TrackUpgButts.buttons[t];
        Show(b, t < open);
        // TrackNames is indexed by city, so the label and colour are skipped when the city is
        // invalid. Hidden buttons of a valid city are dressed as well.
        if (!b || !GameData::IsCity(City())) continue;
        SetText(upgradeBar.TrackUpgButts.labels[t], TrackNames[City()][t]);
        if (upgradeBar.TrackUpgButts.faces[t])
            upgradeBar.TrackUpgButts.faces[t]->color = LineColor(t);
    }
}

void UIManager::SetAvailableUpgButts() {
    if (!gameProgress) return;
    // The entries are copied by position, so badge t must belong to line t; an entry may be null.
    for (int t = 0; t < GameData::kTracksPerCity; ++t)
        gameProgress->availabelUpgrades[t] = upgradeBar.TrackUpgButts.badges[t];
}

void UIManager::AllTextsUpdate() {
    PrestigeTextsUpdate();
    TrainSpeedTextsUpdate();
    TicketPriceTextsUpdate();
    TracksAmountTextsUpdate();
    TrainsAmountTextsUpdate();
    StationsTextsUpdate();
}

void UIManager::PrestigeTextsUpdate() {
    auto line = SelectedLine();
    if (!line) return;
    const int32_t cost = GameData::PrestigeUpgCost[*line];
    SetText(linePanel.PrestigesUpgCostText, std::to_string(cost));
    // A free reset needs no advertisement to pay for it: one button in the middle, "Reset free",
    // rather than "Reset 0" beside a "Free reset" that gives the same.
    const bool free = cost == 0;
    Show(linePanel.PrestigeCaption, !free);
    Show(linePanel.PrestigeGemImg, !free);
    Show(linePanel.PrestigesUpgCostText, !free);
    Show(linePanel.PrestigeFreeText, free);
    Show(linePanel.AdPrestigeUpgBut, !free);
    // The button moves to the centre when the reset is free and back to its usual place beside the
    // ad button when it costs gems. The position is set on each call, so it follows a cost that
    // changes either way.
    if (auto* r = linePanel.PrestigeUpgBut
                      ? linePanel.PrestigeUpgBut->GetComponent<engine::UiRect>()
                      : nullptr)
        r->anchoredPosition.x = free ? 0 : prestigeOffer.plain.takeX;
}

void UIManager::TrainSpeedTextsUpdate() {
    if (!GameData::IsCity(City())) return;
    SetText(upgradeBar.TrainSpeedDataText,
            ShortText(GameData::TrainSpeedUpgradeCoefficients[City()]) + "x");
    SetText(upgradeBar.TrainSpeedUpgCostText,
            CostsData::MoneyToString(GameData::TrainSpeedUpgCost));
}

void UIManager::TicketPriceTextsUpdate() {
    if (!GameData::IsCity(City())) return;
    SetText(upgradeBar.TicketPriceDataText,
            "$ x" + ShortText(static_cast<float>(GameData::TicketPriceCoefficient[City()])));
    SetText(upgradeBar.TicketPriceUpgCostText,
            CostsData::MoneyToString(GameData::TicketPriceUpgCost));
}

void UIManager::TracksAmountTextsUpdate() {
    if (!GameData::IsCity(City())) return;
    SetText(upgradeBar.TracksAmountDataText, std::to_string(GameData::TracksAmountInCity[City()]) +
                                                 "/" + std::to_string(GameData::kTracksPerCity));
    SetText(upgradeBar.TracksAmountUpgCostText,
            CostsData::MoneyToString(GameData::TracksAmountUpgCost));
}

void UIManager::TrainsAmountTextsUpdate() {
    auto line = SelectedLine();
    if (!line) return;
    // Shows owned against possible, for example "3/5" for three trains when MaxTrains is 5.
    SetText(linePanel.TrainsAmountDataText,
            std::to_string(GameData::TrainsAmount[*line]) + "/" +
                std::to_string(static_cast<int>(GameData::MaxTrains)));
    SetText(linePanel.TrainsAmountUpgCostText,
            CostsData::MoneyToString(GameData::TrainsAmountUpgCost));
}

void UIManager::StationsTextsUpdate() {
    auto line = SelectedLine();
    if (!line) return;
    // The limit comes from the line's own station points in the city, so it can differ between
    // lines, and it reads 0 while no CityLines has been found.
    SetText(linePanel.StationsAmountDataText,
            std::to_string(GameData::StationsAmount[*line]) + "/" +
                std::to_string(StationCount(GameProgress::SelectedTrackNum)));
    SetText(linePanel.StationAmountUpgCostText,
            CostsData::MoneyToString(GameData::StationsAmountUpgCost));
}

void UIManager::ProfitCoefficientUpdate(float c) {
    GameData::MoneyCoefficient = c;
    // The total is the product of three factors, so it must be recomputed when one of them
    // changes. With c = 1.02, a double coefficient of 2 and a multiplier of 1 it is 2.04, shown as
    // "x2.04" in yellow.
    GameData::TotalProfitCoefficient =
        GameData::MoneyCoefficient * GameData::DoubleCoefficient * GameData::Multiplier;
    if (hud.moneyCoeffText) {
        hud.moneyCoeffText->text = ProfitText(GameData::TotalProfitCoefficient);
        hud.moneyCoeffText->color =
            GameData::DoubleCoefficient >= 2 ? MainUpgButton::kYellow : MainUpgButton::kWhite;
    }
    // Only the base coefficient is stored here, not the total, so the doubling and the multiplier
    // are not baked into the saved value.
    prefs().SetFloat(PrefKeys::MoneyCoefficient, GameData::MoneyCoefficient);
    // A total of 1 or less hides the panel, because it would announce no gain. Otherwise the panel
    // is activated only if it is hidden.
    if (GameData::TotalProfitCoefficient <= 1)
        Show(hud.ProfitMultiplyerPan, false);
    else if (hud.ProfitMultiplyerPan && !hud.ProfitMultiplyerPan->activeSelf())
        Show(hud.ProfitMultiplyerPan, true);
}

void UIManager::CheckWorldMapUpdates() {
    // Only the first n cities, those the level has reached, are looked at. A city counts when its
    // flag is 0 and its price does not exceed the money; without a MoneyManager none counts.
    const int n = GameData::CitiesReached(LevelSystem::Level);
    int count = 0;
    for (int c = 0; c < n; ++c)
        if (prefs().GetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, c), 0) == 0 &&
            MoneyManager::instance &&
            !MoneyManager::instance->IsMoreThenMoney(CostsData::WorldUnlockPrice(c)))
            ++count;
    // Ready gems join the same number: two affordable cities and one ready gem show "3".
    count += prefs().GetInt(PrefKeys::GemsReady, 0);
    if (count >= 1) {
        SetText(hud.WorldMapCounterText, std::to_string(count));
        Show(hud.WorldMapCounterImg, true);
    } else {
        Show(hud.WorldMapCounterImg, false);
    }
}

bool UIManager::AtLeastOnePanelIsActive() const {
    return scene().panels().AnyOpen();
}

void UIManager::LoadWorldMap() {
    // Until the game has a map scene its button is hidden and leads nowhere.
    if (engine().HasScene("WorldMap")) engine().LoadScene("WorldMap");
}

void UIManager::CheckIfCanPrestigeUpgrade(int num) {
    auto line = GameData::LineIndex(num, City());
    if (!line) return;
    const int level = GameData::PrestigeLevel[*line];
    // The line must have all its stations and trains in service. The level must also be below the
    // number of medals, because the next medal is read at index level, which would lie past the
    // end at the highest level.
    const bool ready = GameData::StationsAmount[*line] >= StationCount(num) &&
                       GameData::TrainsAmount[*line] >= GameData::MaxTrains &&
                       level < kPrestigeSprites;
    if (ready) {
        // A line without prestige has no current medal, so the first one stands alone in the
        // centre, without an arrow.
        if (level <= 0) {
            Show(linePanel.CurrentPrestige, false);
            if (linePanel.NextPrestige) linePanel.NextPrestige->sprite = PrestigeSprites[0];
            Show(linePanel.Arrow, false);
            if (linePanel.NextPrestige)
                if (auto* r = linePanel.NextPrestige->gameObject().GetComponent<engine::UiRect>())
                    r->anchoredPosition.x = 0;
        } else {
            // Medals are stored one below their level: at level 2 the current medal is entry 1 and
            // the next is entry 2, placed at 80 to leave room for the arrow.
            if (linePanel.CurrentPrestige)
                linePanel.CurrentPrestige->sprite = PrestigeSprites[level - 1];
            if (linePanel.NextPrestige) linePanel.NextPrestige->sprite = PrestigeSprites[level];
            if (linePanel.NextPrestige)
                if (auto* r = linePanel.NextPrestige->gameObject().GetComponent<engine::UiRect>())
                    r->anchoredPosition.x = 80;
            Show(linePanel.CurrentPrestige, true);
            Show(linePanel.Arrow, true);
        }
        Show(linePanel.PrestigeUpgPanel, true);
        Show(linePanel.ButtonsPanel, false);
        // TrackUpgPanelOpen opens the panel again after this call; a call from elsewhere leaves it
        // closed.
        scene().panels().Close(linePanel.TrackUpgPanel);
    } else {
        Show(linePanel.PrestigeUpgPanel, false);
        Show(linePanel.ButtonsPanel, true);
    }
    // The medal already earned is shown whichever section is open. The highest level is allowed
    // here, since the index is level - 1.
    if (level >= 1 && level <= kPrestigeSprites) {
        if (linePanel.GotPrestigeImg) linePanel.GotPrestigeImg->sprite = PrestigeSprites[level - 1];
        Show(linePanel.GotPrestigeImg, true);
    } else {
        Show(linePanel.GotPrestigeImg, false);
    }
}

void UIManager::GoldenMetroPanelOpen() {
    // The reward is drawn once and kept in GoldMetroBonus, so the plain amount and the doubled ad
    // amount rest on the same draw.
    GameProgress::GoldMetroBonus = CostsData::GoldenMetroReward(random());
    SetText(goldMetro.offer.amount, CostsData::MoneyToString(GameProgress::GoldMetroBonus));
    goldMetro.offer.Offer(AdOffer::AdReady(), AdOffer::MoneyTimes(GameProgress::GoldMetroBonus, 2));
    scene().panels().Open(goldMetro.GoldMetroPanel);
    engine().audio().PlaySound(sound::kGoldenTrain);
}

void UIManager::ResetProgress() {
    // Everything in the store goes, tutorial steps and city unlocks included; Awake writes the
    // first city's unlock again when the screen is next made.
    prefs().DeleteAll();
    engine().LoadScene("Game");
}

void UIManager::QuickProgress() {
    if (gameProgress) gameProgress->NextLevel(1);
}

void UIManager::ResetStatics() {
    instance = nullptr;
}

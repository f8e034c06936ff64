// The five upgrades of the city screen and the refresh of their buttons and badges.
#include <optional>

#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "economy/SafeMath.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "progress/AvailabelUpgradesCounter.h"
#include "progress/CityLines.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "progress/LineBoosts.h"
#include "progress/MainUpgButton.h"
#include "progress/StationsUpgButton.h"
#include "progress/TrainsUpgButton.h"
#include "progress/TutorialController.h"
#include "progress/UIManager.h"
#include "progress/VisualProgress.h"
#include "sound/SoundNames.h"

namespace {

constexpr int kSpeedMission = 2;    // "Upgrade Speed 4 times"
constexpr int kTrackMission = 4;    // "Build 1 new track"
constexpr int kPriceMission = 5;    // "Upgrade Price 4 times"
constexpr int kAnyUpgMission = 10;  // "Do any 15 upgrades"
// A half is exact in binary floating point, so repeated steps add no rounding error to the stored
// speed level.
constexpr float kSpeedStep = 0.5f;

// The selected city; a stored city outside the game reads as the first (as the load does).
int City() {
    return GameData::IsCity(LevelSystem::SelectedCity) ? LevelSystem::SelectedCity : 0;
}

// Empty when LineIndex rejects the selected track for this city. The trains and stations purchases
// then return before Pay, so nothing is charged and no refusal sound plays.
std::optional<int> SelectedLine() {
    return GameData::LineIndex(GameProgress::SelectedTrackNum, City());
}

}  // namespace

// Callers may report every purchase: an id that is not among the selected missions, or is already
// completed, adds nothing.
void GameProgress::AdvanceMission(int id) {
    if (MissionsSystem::instance && MissionsSystem::MissionSelectedAndNotCompleted(id))
        MissionsSystem::instance->AddValueToMission(id);
}

// Steps 1 and 2 of every purchase: refused (false) at the limit or when too dear; otherwise the
// price leaves the cash.
bool GameProgress::Pay(bool atLimit, RankedAmount price) {
    // The null test must stay ahead of IsMoreThenMoney, which is called through the pointer.
    // Without a money manager every purchase is refused like one that is too dear.
    if (atLimit || !moneyManager || moneyManager->IsMoreThenMoney(price)) {
        engine().audio().PlaySound(sound::kRefusal);
        return false;
    }
    // The price came in by value, so the caller can recompute its cost field afterwards without
    // changing what was charged. From here on the purchase is paid for, and the caller has to
    // raise the level.
    moneyManager->RemoveCoinFunc(price.value, price.rank);
    moneyManager->MoneyTextUpdate();
    engine().audio().PlaySound(sound::kPurchase);
    if (TutorialController::instance) TutorialController::instance->UpgradeBought();
    return true;
}

// The three city-wide upgrades end alike: one more upgrade bought here, one step nearer the
// next building.
void GameProgress::CountCityUpgrade() {
    const int city = City();
    // Saturated: the count read from a damaged save may already be the largest int.
    GameData::TotalUpgradesCount[city] =
        safe::Saturate(int64_t{GameData::TotalUpgradesCount[city]} + 1);
    prefs().SetInt(PrefKeys::Indexed(PrefKeys::TotalUpgradesCount, city),
                   GameData::TotalUpgradesCount[city]);
    VisualUpdate(true);
}

void GameProgress::VisualUpdate(bool withAnim) {
    if (visualProgress) visualProgress->VisualUpdate(withAnim);
}

void GameProgress::TicketPriceUpgrade() {
    const int city = City();
    // A reference into the GameData table: raising it changes the live level at once, and the
    // preference write below only makes it last.
    int32_t& level = GameData::TicketPriceCoefficient[city];
    if (!Pay(GameData::MaxTicketCoeff <= static_cast<float>(level), GameData::TicketPriceUpgCost))
        return;
    level += 1;
    prefs().SetInt(PrefKeys::Indexed(PrefKeys::TicketPriceCoefficient, city), level);
    // The next price follows from the raised level, so this comes after the increment and before
    // the texts and buttons that show or test the price.
    GameData::TicketPriceCostUpdate();
    if (uiManager) uiManager->TicketPriceTextsUpdate();
    CheckAllButtons();
    // The second bound guards against a stored track count larger than a city can hold; the loop
    // then stops at kTracksPerCity.
    if (levelController)
        for (int track = 0;
             track < GameData::TracksAmountInCity[city] && track < GameData::kTracksPerCity;
             ++track)
            levelController->TicketPriceEffect(track);
    AdvanceMission(kPriceMission);
    AdvanceMission(kAnyUpgMission);
    CountCityUpgrade();
}

void GameProgress::TrainSpeedUpgrade() {
    const int city = City();
    float& level = GameData::TrainSpeedUpgradeCoefficients[city];
    // The limit is tested before the step is added. A level 0.5 below it is accepted and lands
    // exactly on it, and the next purchase is refused; a level 0.25 below would end 0.25 above.
    if (!Pay(level >= GameData::MaxTrainSpeedCoeff, GameData::TrainSpeedUpgCost)) return;
    level += kSpeedStep;
    prefs().SetFloat(PrefKeys::Indexed(PrefKeys::TrainSpeedUpgradeCoefficients, city), level);
    GameData::TrainSpeedCostUpdate();
    if (uiManager) uiManager->TrainSpeedTextsUpdate();
    CheckAllButtons();
    // A timed boost already runs the lines faster: the burst would cut it short.
    if (touchSystem && !touchSystem->TimedBoostRunning()) touchSystem->BoostAllLines();
    AdvanceMission(kSpeedMission);
    AdvanceMission(kAnyUpgMission);
    CountCityUpgrade();
}

void GameProgress::TracksAmountUpgrade() {
    const int city = City();
    int32_t& tracks = GameData::TracksAmountInCity[city];
    if (!Pay(GameData::MaxTracksAmount <= static_cast<float>(tracks),
             GameData::TracksAmountUpgCost))
        return;
    tracks += 1;
    // Must precede OpenStoredTracks, which opens lines according to the stored count; called
    // earlier, it would miss the track just bought.
    prefs().SetInt(PrefKeys::Indexed(PrefKeys::TracksAmountInCity, city), tracks);
    if (levelController) levelController->OpenStoredTracks();
    if (uiManager) uiManager->SetTrackUpgButts();
    GameData::TrackAmountCostUpdate();
    if (uiManager) uiManager->TracksAmountTextsUpdate();
    CheckAllButtons();
    AdvanceMission(kTrackMission);
    AdvanceMission(kAnyUpgMission);
    CountCityUpgrade();
}

void GameProgress::TrainsAmountUpgrade() {
    const auto line = SelectedLine();
    if (!line) return;
    int32_t& trains = GameData::TrainsAmount[*line];
    // TrainsAmountUpgCost is one value shared by all lines, so it must have been computed for the
    // selected line before this purchase. The update below does that for the next one.
    if (!Pay(trains >= GameData::MaxTrains, GameData::TrainsAmountUpgCost)) return;
    trains += 1;
    prefs().SetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, *line), trains);
    if (levelController) levelController->AddTrain(SelectedTrackNum);
    GameData::TrainAmountCostUpdate(SelectedTrackNum);
    if (uiManager) uiManager->TrainsAmountTextsUpdate();
    CheckAllButtons();
    // This train may have been the last one the line lacked. PrestigeUpgrade does not test
    // readiness itself, so the offer has to be re-evaluated after each line purchase.
    if (uiManager) uiManager->CheckIfCanPrestigeUpgrade(SelectedTrackNum);
    AdvanceMission(kAnyUpgMission);
}

void GameProgress::StationsUpgrade() {
    const auto line = SelectedLine();
    if (!line) return;
    int32_t& stations = GameData::StationsAmount[*line];
    // Each line has its own limit, its number of station points. With 8 points, a line at 7 may
    // buy its eighth and is then refused; without the city's lines the limit is 0, so a purchase
    // is refused rather than charged.
    const int points = levelController ? levelController->StationCount(SelectedTrackNum) : 0;
    if (!Pay(stations >= points, GameData::StationsAmountUpgCost)) return;
    stations += 1;
    prefs().SetInt(PrefKeys::Indexed(PrefKeys::StationsAmount, *line), stations);
    if (levelController) levelController->ShowStations(SelectedTrackNum);
    GameData::StationsAmountCostUpdate(SelectedTrackNum);
    if (uiManager) uiManager->StationsTextsUpdate();
    CheckAllButtons();
    if (uiManager) uiManager->CheckIfCanPrestigeUpgrade(SelectedTrackNum);
    AdvanceMission(kAnyUpgMission);
}

bool GameProgress::LinePanelShown() const {
    return uiManager && scene().panels().IsOpen(uiManager->linePanel.TrackUpgPanel);
}

// The line buttons are skipped while their panel is closed, so they can show an old state until a
// check runs with it open.
void GameProgress::CheckAllButtons() {
    for (MainUpgButton* button : mainUpgButtons)
        if (button) button->ButtonCheck();
    if (LinePanelShown() && levelController) {
        const engine::Color color = levelController->LineColor(SelectedTrackNum);
        if (trainsUpgButton) trainsUpgButton->ButtonCheck(color);
        if (stationsUpgButton)
            stationsUpgButton->ButtonCheck(color, levelController->StationCount(SelectedTrackNum));
    }
    CheckAvailableUpgrades();
}

void GameProgress::CheckAvailableUpgrades() {
    for (AvailabelUpgradesCounter* badge : availabelUpgrades) {
        // The badges of lines not open yet sit on hidden buttons.
        if (!badge || !badge->gameObject().activeInHierarchy()) continue;
        // The station count is looked up by the badge's own TrackID, not by its place in the
        // array.
        badge->CheckUpgrades(levelController ? levelController->StationCount(badge->TrackID) : 0);
    }
}

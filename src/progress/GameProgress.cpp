#include "progress/GameProgress.h"

#include <algorithm>
#include <cstdint>

#include "ads/AdsManager.h"
#include "economy/CostsData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"
#include "progress/CityLines.h"
#include "progress/LevelSystem.h"
#include "progress/LineBoosts.h"
#include "progress/MainUpgButton.h"
#include "progress/StationsUpgButton.h"
#include "progress/TrainsUpgButton.h"
#include "progress/TutorialController.h"
#include "progress/UIManager.h"
#include "progress/VisualProgress.h"
#include "sound/SoundNames.h"
#include "stats/PlayerStats.h"

GameProgress* GameProgress::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&GameProgress::ResetStatics};
int GameProgress::SelectedTrackNum = 0;
RankedAmount GameProgress::XP;
RankedAmount GameProgress::LevelUpBonus;

namespace {
constexpr int kLevelUpMission = 6;  // "Level up 1 time"
constexpr int kClearedXpGroups = 21;

// The level just below the current one; a stored level at the bottom of the int range would
// otherwise wrap round to the top.
int32_t LevelBelow() {
    return LevelSystem::Level == INT32_MIN ? INT32_MIN : LevelSystem::Level - 1;
}

// The experience key of a digit group; groups past the table are never written, so they read 0.
int XpGroup(const engine::PreferencesStore& prefs, int64_t g) {
    if (g < 0 || g >= PrefKeys::kDigitGroups) return 0;
    return prefs.GetInt(PrefKeys::XpGroup(static_cast<int>(g)), 0);
}

// Experience above the groups the bar counts: it carried past them, so there is more than the
// bar could ever ask for. (Read as only the counted groups, a carry would empty the bar.)
bool XpAboveGroup(const engine::PreferencesStore& prefs, int64_t top) {
    const engine::StoreKey* keys = PrefKeys::XpGroups();
    for (int64_t g = std::max<int64_t>(top + 1, 0); g < PrefKeys::kDigitGroups; ++g)
        if (prefs.GetInt(keys[g], 0) != 0) return true;
    return false;
}
}  // namespace

void GameProgress::Awake() {
    instance = this;
    moneyManager = scene().FindObjectOfType<MoneyManager>();
    levelSystem = scene().FindObjectOfType<LevelSystem>();
    uiManager = scene().FindObjectOfType<UIManager>();
    // The city was made before the progression's first phase.
    levelController = scene().FindObjectOfType<CityLines>();
}

void GameProgress::Start() {
    if (!levelController) levelController = scene().FindObjectOfType<CityLines>();
    touchSystem = scene().FindObjectOfType<LineBoosts>();
    visualProgress = scene().FindObjectOfType<VisualProgress>();
    mainUpgButtons.clear();
    for (MainUpgButton* button : scene().FindObjectsOfType<MainUpgButton>())
        if (button->gameObject().activeInHierarchy()) mainUpgButtons.push_back(button);
    if (!trainsUpgButton) trainsUpgButton = scene().FindObjectOfType<TrainsUpgButton>();
    if (!stationsUpgButton) stationsUpgButton = scene().FindObjectOfType<StationsUpgButton>();
    XP = CostsData::RequiredXP(LevelBelow());
    LevelUpBonus = CostsData::LevelUpBonus(LevelSystem::Level);
    ProgressSliderUpdate();
}

void GameProgress::ShowBar(bool bar) {
    if (levelBar.LevelProgressPan) levelBar.LevelProgressPan->SetActive(bar);
    if (levelBar.LevelUpButton) levelBar.LevelUpButton->SetActive(!bar);
}

void GameProgress::ProgressUpdate(RankedAmount value) {
    if (!moneyManager) return;
    if (!BarFull()) moneyManager->AddCoinFunc(value.value, value.rank);
    moneyManager->AddXp(value.value, value.rank);
    ProgressSliderUpdate();
    if (BarFull()) ShowBar(false);
    // Fares come many a frame: the cash, the buttons and the badges are brought up to date once,
    // after the frame's trigger pass.
    screenStale_ = true;
}

void GameProgress::TakeBonus(RankedAmount amount, int32_t times) {
    if (!moneyManager) return;
    moneyManager->AddCoinProduct(amount, times);
    moneyManager->AddXpProduct(amount, times);
    ProgressSliderUpdate();
    if (BarFull()) ShowBar(false);
    screenStale_ = true;
}

void GameProgress::LateUpdate() {
    if (scene().panels().IsOpen(levelBar.LevelUpPanel)) levelBar.offer.Refresh(AdOffer::AdReady());
    if (!screenStale_) return;
    screenStale_ = false;
    if (moneyManager) moneyManager->MoneyTextUpdate();
    CheckScreen();
}

void GameProgress::CheckScreen() {
    CheckAllButtons();
    if (uiManager) uiManager->CheckWorldMapUpdates();
}

void GameProgress::ProgressSliderUpdate() {
    const auto& store = prefs();
    int64_t rank = XP.rank;
    const bool twoGroups = XP.value >= 1000;
    float counted = twoGroups
                        ? static_cast<float>(XpGroup(store, rank + 1) * 1000 + XpGroup(store, rank))
                        : static_cast<float>(XpGroup(store, rank));
    // A requirement of nothing (a broken stored level) is met at once rather than divided by.
    float fraction = XP.value > 0 ? engine::Clamp01(counted / static_cast<float>(XP.value)) : 1;
    if (XpAboveGroup(store, twoGroups ? rank + 1 : rank)) fraction = 1;
    xpFraction_ = fraction;
    if (levelBar.ProgressFill) levelBar.ProgressFill->fillAmount = fraction;
    if (fraction >= 1) {
        ShowBar(false);
        // The guide's last step points at the level-up button as soon as it shows.
        if (TutorialController::instance) TutorialController::instance->ShowLevelUpStep();
    } else if (!scene().panels().IsOpen(levelBar.LevelUpPanel))
        ShowBar(true);
}

void GameProgress::SetLevelUpBonus() {
    if (engine::Text* t = levelBar.offer.amount) t->text = CostsData::MoneyToString(LevelUpBonus);
    // The first level-up panel ever filled ends the guide, whichever steps were done.
    if (TutorialController::instance) TutorialController::instance->LevelUpPanelFilled();
    levelBar.offer.Offer(AdOffer::AdReady(), AdOffer::MoneyTimes(LevelUpBonus, 2));
}

void GameProgress::NextLevel(int x) {
    if (levelSystem) levelSystem->LevelUpdate(1);
    PlayerStats::Count(PlayerStats::kLevels);
    ShowBar(true);
    XP = CostsData::RequiredXP(LevelBelow());
    if (moneyManager) {
        moneyManager->AddCoinProduct(LevelUpBonus, x);
        moneyManager->MoneyTextUpdate();
    }
    LevelUpBonus = CostsData::LevelUpBonus(LevelBelow());
    ResetXP();
    if (MissionsSystem::MissionSelectedAndNotCompleted(kLevelUpMission) && MissionsSystem::instance)
        MissionsSystem::instance->AddValueToMission(kLevelUpMission);
    scene().panels().Close(levelBar.LevelUpPanel);
    engine().audio().PlaySound(sound::kLevelUp);
    if (celebration) celebration->Play();
    engine().services().analytics->ProgressionEvent("Complete",
                                                    "Level " + std::to_string(LevelSystem::Level));
    CheckScreen();
}

void GameProgress::NextLevelWithAd() {
    if (AdsManager::instance) AdsManager::instance->ShowRewarded("LevelUpBonus");
}

void GameProgress::ResetXP() {
    for (int g = 0; g < kClearedXpGroups; ++g) prefs().SetInt(PrefKeys::XpGroup(g), 0);
    ProgressSliderUpdate();
}

void GameProgress::ResetStatics() {
    instance = nullptr;
    SelectedTrackNum = 0;
    XP = {};
    LevelUpBonus = {};
    GoldMetroBonus = {};
}

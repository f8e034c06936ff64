// The prestige of a line and the golden-metro bonus.
#include <optional>

#include "ads/AdsManager.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "progress/CityLines.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "progress/UIManager.h"
#include "sound/SoundNames.h"
#include "stats/PlayerStats.h"

RankedAmount GameProgress::GoldMetroBonus;

namespace {

constexpr int kPrestigeMission = 3;       // "Prestige a line"
constexpr int kGoldPrestigeMission = 15;  // "Gold prestige 1 line": levels 3 and up
constexpr int kGoldPrestigeFrom = 3;
constexpr float kPrestigeProfit = 0.02f;

}  // namespace

void GameProgress::PrestigeUpgrade(bool withAd) {
    const int city = GameData::IsCity(LevelSystem::SelectedCity) ? LevelSystem::SelectedCity : 0;
    const auto line = GameData::LineIndex(SelectedTrackNum, city);
    if (!line || !moneyManager) return;
    const int i = *line;
    // The section that offers the prestige is shown only while the line is ready for one, so
    // readiness is not tested again here; the gems are, unless an advertisement paid.
    if (!withAd) {
        const int32_t cost = GameData::PrestigeUpgCost[i];
        if (MoneyManager::Gems < cost) {
            engine().audio().PlaySound(sound::kRefusal);
            return;
        }
        moneyManager->AddOrRemoveGems(-cost);
    }
    engine().audio().PlaySound(sound::kPrestige);
    PlayerStats::Count(PlayerStats::kLineResets);
    if (celebration) celebration->Play();
    engine::PreferencesStore& store = prefs();
    GameData::StationsAmount[i] = 1;
    store.SetInt(PrefKeys::Indexed(PrefKeys::StationsAmount, i), 1);
    GameData::TrainsAmount[i] = 1;
    store.SetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, i), 1);
    GameData::PrestigeLevel[i] += 1;
    store.SetInt(PrefKeys::Indexed(PrefKeys::PrestigeLevel, i), GameData::PrestigeLevel[i]);
    GameData::PrestigeUpgCost[i] = CostsData::PrestigeUpgPrice(i);
    store.SetInt(PrefKeys::Indexed(PrefKeys::PrestigeUpgCost, i), GameData::PrestigeUpgCost[i]);

    if (uiManager) uiManager->CheckIfCanPrestigeUpgrade(SelectedTrackNum);
    // Both levels and the prestige level changed: so did both line prices.
    GameData::TrainAmountCostUpdate(SelectedTrackNum);
    GameData::StationsAmountCostUpdate(SelectedTrackNum);
    CheckAllButtons();
    if (uiManager) uiManager->PrestigeTextsUpdate();
    if (levelController) levelController->ResetLine(SelectedTrackNum);
    if (uiManager) {
        uiManager->ProfitCoefficientUpdate(GameData::MoneyCoefficient + kPrestigeProfit);
        uiManager->StationsTextsUpdate();
        uiManager->TrainsAmountTextsUpdate();
    }
    AdvanceMission(kPrestigeMission);
    if (GameData::PrestigeLevel[i] >= kGoldPrestigeFrom) AdvanceMission(kGoldPrestigeMission);
}

void GameProgress::PrestigeUpgradeWithAd() {
    if (AdsManager::instance) AdsManager::instance->ShowRewarded("PrestigeUpgrade");
}

void GameProgress::TakeGoldMetroBonus(int x) {
    TakeBonus(GoldMetroBonus, x);
    if (uiManager) scene().panels().Close(uiManager->goldMetro.GoldMetroPanel);
}

void GameProgress::TakeMetroBonusWithAd() {
    if (AdsManager::instance) AdsManager::instance->ShowRewarded("GoldMetroBonus");
}

#include "offline/OfflineEarn.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "ads/AdsManager.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "progress/UIManager.h"
#include "shop/ShopManager.h"
#include "sound/SoundNames.h"
#include "worldmap/GemTrainController.h"

OfflineEarn* OfflineEarn::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&OfflineEarn::ResetStatics};

namespace {

// "3 min", "16 h 40 min", "2 d 3 h 0 min".
std::string Duration(int64_t minutes) {
    std::string text;
    if (minutes >= 1440) text = std::to_string(minutes / 1440) + " d ";
    if (minutes >= 60) text += std::to_string(minutes / 60 % 24) + " h ";
    return text + std::to_string(minutes % 60) + " min";
}

// How long the player was away, and for how long of it the bonus pays when that is less.
std::string AwayText(int64_t minutes) {
    std::string text = "Away " + Duration(minutes);
    if (minutes > OfflineEarn::kMaxMinutes)
        text += " (paid for " + Duration(OfflineEarn::kMaxMinutes) + ")";
    return text;
}

}  // namespace

OfflineEarn::~OfflineEarn() {
    if (instance == this) instance = nullptr;
}

void OfflineEarn::Awake() {
    instance = this;
}

void OfflineEarn::Start() {
    uiManager = scene().FindObjectOfType<UIManager>();
    missionsSystem = scene().FindObjectOfType<MissionsSystem>();
    gameProgress = scene().FindObjectOfType<GameProgress>();
    checkTime();
    const int m = CappedMinutes(ts);
    timeInSeconds = CappedSeconds(ts);
    if (m >= kMinMinutes) OfferBonus(m);
    if (shopManager) shopManager->CatchUp(static_cast<float>(timeInSeconds));
    if (GemTrainController::instance)
        GemTrainController::instance->CatchUp(static_cast<float>(timeInSeconds));
    AdvanceTwoDaysMission();
}

void OfflineEarn::Update() {
    if (adLoaded || !AdOffer::AdReady()) return;
    SetAdLayout();
}

void OfflineEarn::OnApplicationPause(bool paused) {
    if (paused) RecordNow();
}

void OfflineEarn::OnApplicationQuit() {
    RecordNow();
}

void OfflineEarn::checkTime() {
    const engine::ZonedTime now = engine().services().clock->NowZoned();
    ts = 0;
    if (prefs().HasKey(PrefKeys::LastSession)) {
        // Compared as instants: local times alone would gain or lose the hour of a change to
        // or from summer time. A text that is no time counts as none recorded, and is replaced.
        if (auto then = SessionInstant(prefs().GetString(PrefKeys::LastSession), now))
            ts = now.Instant() - *then;
    }
    prefs().SetString(PrefKeys::LastSession, SessionText(now));
}

void OfflineEarn::RecordNow() {
    prefs().SetString(PrefKeys::LastSession, SessionText(engine().services().clock->NowZoned()));
}

void OfflineEarn::OfferBonus(int minutes) {
    earnedMoney = CostsData::WorldSecEarnings(prefs());
    earnedMoney = MoneyManager::GetMultipliedMoney(earnedMoney.value, earnedMoney.rank, minutes);
    // The whole part of the coefficient; a damaged one (NaN, below 0) pays nothing.
    const float whole = std::trunc(GameData::TotalProfitCoefficient);
    const int32_t k = whole > 0 ? static_cast<int32_t>(std::fmin(whole, 1e9f)) : 0;
    earnedMoney = MoneyManager::GetMultipliedMoney(earnedMoney.value, earnedMoney.rank, k);
    if (engine::Text* amount = view.offer.amount)
        amount->text = CostsData::MoneyToString(earnedMoney);
    if (view.awayText) view.awayText->text = AwayText(WholeMinutes(ts));
    scene().panels().Open(view.BonusPanel);
}

void OfflineEarn::SetAdLayout() {
    adLoaded = true;  // laid out once: the panel shows once a scene
    view.offer.ShowAdReady(AdOffer::MoneyTimes(earnedMoney, 2));
}

void OfflineEarn::AdvanceTwoDaysMission() {
    const int64_t u = WholeMinutes(ts);
    const auto id = static_cast<size_t>(kTwoDaysMission);
    const bool open =
        id < MissionsSystem::MissionsCompleted.size() && MissionsSystem::MissionsCompleted[id] == 0;
    // Unlike the other missions this one counts whether or not it is among those shown.
    if (u >= kMissionFromMinutes && u <= kMissionToMinutes && open && missionsSystem)
        missionsSystem->AddValueToMission(kTwoDaysMission);
}

void OfflineEarn::GetBonus(int x) {
    if (gameProgress)
        gameProgress->ProgressUpdate(
            MoneyManager::GetMultipliedMoney(earnedMoney.value, earnedMoney.rank, x));
    engine().audio().PlaySound(sound::kBonus);
    scene().panels().Close(view.BonusPanel);
}

void OfflineEarn::GetBonusWithAd() {
    if (AdsManager::instance) AdsManager::instance->ShowRewarded("OfflineEarnBonus");
}

int OfflineEarn::CappedMinutes(int64_t seconds) {
    const int64_t m = WholeMinutes(seconds);
    return static_cast<int>(
        std::clamp<int64_t>(m, std::numeric_limits<int>::min() / 60, kMaxMinutes));
}

int OfflineEarn::CappedSeconds(int64_t seconds) {
    // A clock set back by decades would not fit: the countdowns it feeds are bounded anyway.
    const int64_t s = int64_t{CappedMinutes(seconds)} * 60 + seconds % 60;
    return static_cast<int>(
        std::clamp<int64_t>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string OfflineEarn::SessionText(engine::ZonedTime t) {
    return engine::ToText(t);
}

std::optional<int64_t> OfflineEarn::SessionInstant(std::string_view text, engine::ZonedTime now) {
    if (auto zoned = engine::ParseZonedTime(text)) return zoned->Instant();
    if (auto local = engine::ParseLocalTime(text))
        return engine::ZonedTime{*local, now.utcOffset}.Instant();
    return std::nullopt;
}

void OfflineEarn::ResetStatics() {
    instance = nullptr;
}

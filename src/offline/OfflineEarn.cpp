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

// How long the player was away (or on the map), and for how long of it the bonus pays when that
// is less.
std::string AwayText(int64_t minutes, bool onMap) {
    std::string text = (onMap ? "On the map " : "Away ") + Duration(minutes);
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
    const bool leftForMap = prefs().GetInt(PrefKeys::AwayOnMap, 0) == 1;
    const std::optional<int64_t> closedOnMap = MapClosedSeconds();
    checkTime();
    if (leftForMap) prefs().SetInt(PrefKeys::AwayOnMap, 0);  // the start is recorded now
    const int m = CappedMinutes(ts);
    timeInSeconds = CappedSeconds(ts);
    OfferBonus(m >= kMinMinutes ? m : 0, leftForMap && !closedOnMap);
    // The multiplier counts down in the city alone: the whole time out of it. The gem train
    // counted the time on the map itself: only the time the game was closed.
    if (shopManager) shopManager->CatchUp(static_cast<float>(timeInSeconds));
    const int64_t closed = leftForMap ? closedOnMap.value_or(0) : ts;
    if (GemTrainController::instance)
        GemTrainController::instance->CatchUp(static_cast<float>(CappedSeconds(closed)));
    AdvanceTwoDaysMission();
}

void OfflineEarn::Update() {
    if (scene().panels().IsOpen(view.BonusPanel)) view.offer.Refresh(AdOffer::AdReady());
}

void OfflineEarn::OnApplicationPause(bool paused) {
    if (paused) RecordNow(false);
}

void OfflineEarn::OnApplicationQuit() {
    RecordNow(false);
}

void OfflineEarn::OnSceneLeaving(const std::string& nextScene) {
    if (nextScene == "WorldMap") RecordNow(true);
}

std::optional<int64_t> OfflineEarn::MapClosedSeconds() {
    if (!prefs().HasKey(PrefKeys::MapClosedAt)) return std::nullopt;
    const std::string closedAt = prefs().GetString(PrefKeys::MapClosedAt);
    if (closedAt.empty()) return std::nullopt;     // read before: empty is none
    prefs().SetString(PrefKeys::MapClosedAt, "");  // read once
    const engine::ZonedTime now = engine().services().clock->NowZoned();
    const auto then = SessionInstant(closedAt, now);
    if (!then) return std::nullopt;
    return std::max<int64_t>(0, now.Instant() - *then);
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

void OfflineEarn::RecordNow(bool forMap) {
    prefs().SetString(PrefKeys::LastSession, SessionText(engine().services().clock->NowZoned()));
    // Written only when it changes: a game that never visits the map keeps no such key.
    if (forMap || prefs().GetInt(PrefKeys::AwayOnMap, 0) != 0)
        prefs().SetInt(PrefKeys::AwayOnMap, forMap ? 1 : 0);
}

void OfflineEarn::OfferBonus(int newMinutes, bool onMap) {
    // A bonus offered before and not taken waits in the store and is offered again with the
    // new time away, under the same cap.
    const int waiting =
        std::clamp(prefs().GetInt(PrefKeys::OfflineBonusMinutes, 0), 0, kMaxMinutes);
    const int64_t shownMinutes = int64_t{waiting} + (newMinutes > 0 ? WholeMinutes(ts) : 0);
    const int minutes = std::min(waiting + newMinutes, kMaxMinutes);
    if (minutes < kMinMinutes) return;
    prefs().SetInt(PrefKeys::OfflineBonusMinutes, minutes);
    earnedMoney = CostsData::WorldSecEarnings(prefs());
    earnedMoney = MoneyManager::GetMultipliedMoney(earnedMoney.value, earnedMoney.rank, minutes);
    // The whole part of the coefficient; a damaged one (NaN, below 0) pays nothing.
    const float whole = std::trunc(GameData::TotalProfitCoefficient);
    const int32_t k = whole > 0 ? static_cast<int32_t>(std::fmin(whole, 1e9f)) : 0;
    earnedMoney = MoneyManager::GetMultipliedMoney(earnedMoney.value, earnedMoney.rank, k);
    if (engine::Text* amount = view.offer.amount)
        amount->text = CostsData::MoneyToString(earnedMoney);
    if (view.awayText) view.awayText->text = AwayText(shownMinutes, onMap && waiting == 0);
    view.offer.Offer(AdOffer::AdReady(), AdOffer::MoneyTimes(earnedMoney, 2));
    scene().panels().Open(view.BonusPanel);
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
    if (gameProgress) gameProgress->TakeBonus(earnedMoney, x);
    prefs().SetInt(PrefKeys::OfflineBonusMinutes, 0);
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

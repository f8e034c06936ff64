/*
 * Runs two independent timers as routines: the cycle of offered boosts and the doubling of money.
 * An offer appears after a random wait and is withdrawn when its time runs out, which starts the
 * next wait; opening the panel halts that cycle, and it resumes when the panel is closed or the
 * boost taken has ended. The kind drawn for the offer stays in rndBoost, which the panel and the
 * boost itself read later. The doubling saves its elapsed time as it runs, so that the next scene
 * can go on with the rest.
 */
#include "boosts/BoostSystem.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.h"
#include "boosts/TouchSystem.h"
#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "economy/SafeMath.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"
#include "progress/LevelSystem.h"
#include "progress/UIManager.h"
#include "sound/SoundNames.h"

BoostSystem* BoostSystem::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&BoostSystem::ResetStatics};
float BoostSystem::elapsedSeconds = 0;

namespace {

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

bool Shown(const engine::GameObject* o) {
    return o && o->activeSelf();
}

// Whole seconds of a countdown, cut toward zero; what has run out reads 0.
int WholeSeconds(float remaining) {
    return remaining > 0 ? safe::FromIntegral(std::trunc(remaining)) : 0;
}

std::string SecText(int seconds) {
    std::string text = std::to_string(seconds);
    text += " sec";
    return text;
}

}  // namespace

BoostSystem::~BoostSystem() {
    // Cleared only while it still points here: a newer system may already have put itself there in
    // Awake.
    if (instance == this) instance = nullptr;
}

void BoostSystem::OnCopied() {
    // The copied handles stand for the source's routines; emptied, they keep the copy from
    // stopping or replacing those.
    suggestCor = timerCor = boostTimerCor = moneyX2Cor = {};
}

void BoostSystem::Awake() {
    instance = this;
}

void BoostSystem::Start() {
    touchSystem = scene().FindObjectOfType<TouchSystem>();
    uiManager = scene().FindObjectOfType<UIManager>();
    missionsSystem = scene().FindObjectOfType<MissionsSystem>();
    levelController = scene().FindObjectOfType<LevelController>();
    // A timed boost does not outlive its scene, unlike the doubling of money below.
    Boosted = false;
    BoostAllLines = false;
    StartRoutine(suggestCor, BoostSuggest());
    // A money x2 that ran when the scene before ended goes on with the time it had left; time
    // away from the city does not count. A new process starts with it off.
    if (GameData::DoubleCoefficient > 1) {
        elapsedSeconds = prefs().GetFloat(PrefKeys::DoubleElapsedSeconds, 0);
        MoneyX2(kMoneyX2Seconds - elapsedSeconds);
    }
}

void BoostSystem::Update() {
    if (scene().panels().IsOpen(view.BoostPanel)) view.offer.Refresh(AdOffer::AdReady());
    // The flag is down while a doubling runs, which keeps the button hidden however ready an
    // advertisement is.
    if (!checkMoneyX2But || !view.MoneyX2But) return;
    const bool ready = AdOffer::AdReady();
    if (ready != Shown(view.MoneyX2But)) view.MoneyX2But->SetActive(ready);
}

int BoostSystem::BoostSeconds(int kind, int x) const {
    // x is the reward factor, 1 for the plain boost and 2 for the length the panel offers with an
    // advertisement. mult is set when the panel opens, so the length is asked for only after that.
    return mult * (kind == kTapBoost ? kTapBoostBaseSeconds : kBaseSeconds) * x;
}

engine::Routine BoostSystem::BoostSuggest() {
    co_await engine::WaitRealtime{random().Range(kOfferWaitMin, kOfferWaitMax)};
    // Both ends can be drawn, hence kKinds - 1 to stay inside Boosts and OfferFills.
    rndBoost = random().IntInclusive(0, kKinds - 1);
    Show(view.Boosts[rndBoost], true);
    StartRoutine(timerCor, TimerOfSuggestedBoost(view.OfferFills[rndBoost]));
}

engine::Routine BoostSystem::TimerOfSuggestedBoost(engine::Image* img) {
    // Kept for the life of this offer, so the button hidden at the end is the one that was shown.
    const int kind = rndBoost;
    float remaining = kOfferSeconds;
    for (;;) {
        if (remaining <= 0) {
            Show(view.Boosts[kind], false);
            StartRoutine(suggestCor, BoostSuggest());
            co_return;
        }
        // Unscaled time, so the offer runs out at the same pace whatever the game's time scale is.
        remaining -= time().unscaledDeltaTime;
        if (img) img->fillAmount = remaining / kOfferSeconds;
        co_await engine::NextFrame{};
    }
}

void BoostSystem::BoostPanelOpen() {
    mult = kLengthFactor;
    const int n = BoostSeconds(rndBoost, 1);
    if (engine::Text* seconds = view.offer.amount) seconds->text = SecText(n);
    if (view.BoostText) view.BoostText->text = boostTexts[rndBoost];
    if (view.BoostImg) view.BoostImg->sprite = BoostSprites[rndBoost];
    Show(view.Boosts[rndBoost], false);
    // Both must stop before the panel is up: an offer running out behind it would start a new
    // wait, and the next draw would change rndBoost under the open panel.
    suggestCor.Stop();
    timerCor.Stop();
    view.offer.Offer(AdOffer::AdReady(), SecText(2 * n));
    scene().panels().Open(view.BoostPanel);
}

void BoostSystem::TakeBoost(int x) {
    Boosted = true;
    if (rndBoost == kTapBoost) {
        BoostAllLines = true;
        // The tap boost leaves the lines' acceleration alone; it works through BoostAllLines and a
        // larger touch effect. The other kinds do the reverse.
        StartRoutine(boostTimerCor, BoostTimer(static_cast<float>(BoostSeconds(kTapBoost, x))));
        if (TapParticle)
            TapParticle->localScale = {kTapEffectScale, kTapEffectScale, kTapEffectScale};
    } else {
        if (touchSystem)
            touchSystem->SetLinesAcceleration(rndBoost == kFrenzy ? kFrenzyFactor : kX4Factor);
        StartRoutine(boostTimerCor, BoostTimer(static_cast<float>(BoostSeconds(rndBoost, x))));
    }
    scene().panels().Close(view.BoostPanel);
    engine().audio().PlaySound(sound::kBoost);
    AdvanceMission();
}

void BoostSystem::AdvanceMission() {
    if (missionsSystem && MissionsSystem::MissionSelectedAndNotCompleted(kBoostMission))
        missionsSystem->AddValueToMission(kBoostMission);
}

void BoostSystem::TakeBonusWithAd() {
    // Nothing is granted here: the reward follows once the advertisement has closed, under the
    // placement named in this call.
    if (AdsManager::instance) AdsManager::instance->ShowRewarded("Boost");
}

void BoostSystem::CloseBoostPanel() {
    scene().panels().Close(view.BoostPanel);
    // Opening the panel stopped the offers; without this they would not come back until the
    // city scene starts again.
    StartRoutine(suggestCor, BoostSuggest());
}

engine::Routine BoostSystem::BoostTimer(float t) {
    float remaining = t;
    if (view.timerText) view.timerText->text = BoostTimerText(remaining);
    if (view.timerBoostImg && view.BoostImg) view.timerBoostImg->sprite = view.BoostImg->sprite;
    Show(view.TimerPanel, true);
    while (remaining > 0) {
        remaining -= time().unscaledDeltaTime;
        if (view.timerText) view.timerText->text = BoostTimerText(remaining);
        co_await engine::NextFrame{};
    }
    // The flag, not rndBoost, tells which kind is ending, so it is lowered only after the tap
    // boost's particles have been put back.
    if (BoostAllLines) {
        if (TapParticle) TapParticle->localScale = {1, 1, 1};
        const int city = LevelSystem::SelectedCity;
        // The clamp keeps the loop between 0 and kTracksPerCity whatever count is recorded; a
        // count of 0 leaves the spawners untouched.
        const int open = std::clamp(safe::At(GameData::TracksAmountInCity, city, 0), 0,
                                    GameData::kTracksPerCity);
        if (levelController)
            for (int track = 0; track < open; ++track)
                if (TrainSpawner* spawner = levelController->trainSpawners[track])
                    spawner->SetBoostParticleOnOff(false);
        BoostAllLines = false;
    }
    if (touchSystem) touchSystem->SetLinesAcceleration(1);
    Show(view.TimerPanel, false);
    // No offers are made while a boost runs; the wait for the next one starts only here.
    StartRoutine(suggestCor, BoostSuggest());
    Boosted = false;
}

std::string BoostSystem::BoostTimerText(float remaining) {
    const int s = WholeSeconds(remaining);
    // The pad is chosen on the uncut value, which agrees with the cut one: 9.7 gives "00:09", 10.2
    // gives "00:10", and anything below zero "00:00".
    std::string text = remaining < 10 ? "00:0" : "00:";
    text += std::to_string(s);
    return text;
}

std::string BoostSystem::MoneyX2Text(float remaining) {
    const int s = WholeSeconds(remaining);
    // 125.8 is cut to 125, which makes 2 minutes and 5 seconds: "02:05".
    const int minutes = s / 60, seconds = s - minutes * 60;
    std::string text(1, '0');
    text += std::to_string(minutes);
    text += seconds <= 9 ? ":0" : ":";
    text += std::to_string(seconds);
    return text;
}

void BoostSystem::MoneyX2ButFunc() {
    if (AdsManager::instance) AdsManager::instance->ShowRewarded("DoubleMoney");
}

void BoostSystem::MoneyX2(float seconds) {
    // Nothing to run: the doubling (a resumed one) is over.
    if (!(seconds > 0)) {
        EndMoneyX2();
        return;
    }
    checkMoneyX2But = false;
    Show(view.MoneyX2But, false);
    if (view.MoneyX2TimerText) view.MoneyX2TimerText->text = MoneyX2Text(kMoneyX2Seconds);
    Show(view.MoneyX2Timer, true);
    StartRoutine(moneyX2Cor, MoneyX2TimerCounter(seconds));
    // Start reads this in the next scene: as long as it is above 1, the doubling is resumed there.
    GameData::DoubleCoefficient = 2;
    if (uiManager) {
        uiManager->ProfitCoefficientUpdate(GameData::MoneyCoefficient);
        Show(uiManager->hud.ProfitMultiplyerPan, true);
    }
}

engine::Routine BoostSystem::MoneyX2TimerCounter(float startSeconds) {
    float remaining = startSeconds;
    while (remaining > 0) {
        remaining -= time().unscaledDeltaTime;
        if (view.MoneyX2TimerText) view.MoneyX2TimerText->text = MoneyX2Text(remaining);
        // Measured against the full length, not startSeconds, so a resumed run keeps counting from
        // the first start. Resumed with 40 seconds left, it stores the full length minus 39 one
        // second later.
        elapsedSeconds = kMoneyX2Seconds - remaining;
        prefs().SetFloat(PrefKeys::DoubleElapsedSeconds, elapsedSeconds);
        // Leaves before the wait, so the doubling ends in the very frame that used up its time.
        if (remaining <= 0) break;
        co_await engine::NextFrame{};
    }
    EndMoneyX2();
}

void BoostSystem::EndMoneyX2() {
    GameData::DoubleCoefficient = 1;
    Show(view.MoneyX2Timer, false);
    // Has to be up before the call to Update below, which otherwise returns without touching the
    // button.
    checkMoneyX2But = true;
    Update();  // the button as the advertisement's readiness says, from this frame on
    if (uiManager) uiManager->ProfitCoefficientUpdate(GameData::MoneyCoefficient);
    // The profit panel hides by the total, which the update above has done: hidden on
    // MoneyCoefficient alone, a running shop multiplier would vanish from it.
}

// Registered with kGameWideReset above; elapsedSeconds is static and would otherwise carry over
// from one game to the next within a process.
void BoostSystem::ResetStatics() {
    instance = nullptr;
    elapsedSeconds = 0;
}

#include "worldmap/GemTrainController.h"

#include <algorithm>

#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"
#include "progress/UIManager.h"
#include "worldmap/GemTrip.h"
#include "worldmap/WorldMapSpawner.h"

GemTrainController* GemTrainController::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&GemTrainController::ResetStatics};
float GemTrainController::ElapsedSeconds = 0;
float GemTrainController::RemainingSeconds = 0;
engine::RoutineHandle GemTrainController::TimerCor;

namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};

// The city screen's map badge counts waiting gems.
void RefreshMapBadge() {
    if (UIManager::instance) UIManager::instance->CheckWorldMapUpdates();
}

}  // namespace

GemTrainController::~GemTrainController() {
    if (instance == this) instance = nullptr;
}

void GemTrainController::Awake() {
    instance = this;
}

void GemTrainController::OnSceneLoaded(const std::string&) {
    UnlinkMap();
    // A store erased meanwhile (the progress reset) holds a locked train: it travels no more.
    if (prefs().GetInt(PrefKeys::GemTrainUnlocked, 0) != 1) TimerCor.Stop();
}

int GemTrainController::StoredStop() const {
    return prefs().GetInt(PrefKeys::StopNum, 0);
}

bool GemTrainController::GemsReady() const {
    return prefs().GetInt(PrefKeys::GemsReady, 0) == 1;
}

void GemTrainController::StartTimer(float seconds) {
    StartRoutine(TimerCor, Timer(seconds));
}

engine::Routine GemTrainController::Timer(float seconds) {
    // Counted in double: a float near 900 would lose a little of every frame, and the trip
    // would run late by a tenth of a second or more.
    double t = seconds;
    if (!(t > 0)) co_return;
    while (true) {
        // Real time: a slowed or paused game does not slow the train.
        t = std::max(0.0, t - time().unscaledDeltaTime);
        if (TimerText) TimerText->text = gem_trip::CountdownText(static_cast<float>(t));
        ElapsedSeconds = static_cast<float>(gem_trip::TripSeconds(StoredStop()) - t);
        prefs().SetFloat(PrefKeys::ElapsedSeconds, ElapsedSeconds);
        if (worldMapSpawner) worldMapSpawner->GoldGemTrainMove();
        if (t > 0) {
            ColourCollectButton(false);
            co_await engine::NextFrame{};
            continue;
        }
        prefs().SetInt(PrefKeys::GemsReady, 1);
        ShowGemsReady();
        // The city's map button counts them at once, not at its next recheck.
        RefreshMapBadge();
        TimerCor = {};
        co_return;
    }
}

void GemTrainController::CatchUp(float timeInSeconds) {
    if (prefs().GetInt(PrefKeys::GemTrainUnlocked, 0) != 1) return;
    const float trip = gem_trip::TripSeconds(StoredStop());
    if (prefs().GetInt(PrefKeys::GemsReady, 0) != 0) {
        RemainingSeconds = 0;
        ElapsedSeconds = trip;
        RefreshMapBadge();
        return;
    }
    // A clock set back shortens the trip travelled, but never below its start: the countdown
    // must not read longer than the trip.
    ElapsedSeconds = std::max(0.0f, prefs().GetFloat(PrefKeys::ElapsedSeconds, 0) + timeInSeconds);
    RemainingSeconds = trip - ElapsedSeconds;
    if (RemainingSeconds <= 0) {
        prefs().SetInt(PrefKeys::GemsReady, 1);
        // The trip is over: a countdown still running would go on showing time left and turn
        // the collect button grey over gems that wait.
        TimerCor.Stop();
        RefreshMapBadge();
        return;
    }
    // A countdown that runs already counted the time away itself (the map was up meanwhile).
    if (!TimerCor.Running()) StartTimer(RemainingSeconds);
}

void GemTrainController::LinkMap(engine::Text* timer, engine::Text* nextStop,
                                 engine::GameObject* collect) {
    TimerText = timer;
    NextStopText = nextStop;
    CollectButton = collect;
}

void GemTrainController::UnlinkMap() {
    TimerText = nullptr;
    NextStopText = nullptr;
    CollectButton = nullptr;
    worldMapSpawner = nullptr;
}

void GemTrainController::ShowGemsReady() {
    if (TimerText) TimerText->text = "Gem collected";
    if (NextStopText) NextStopText->text = "Reached:";
    ColourCollectButton(true);
    if (CollectButton)
        if (auto* pulse = CollectButton->GetComponent<engine::Animator>())
            pulse->SetBool("Scale", true);
}

void GemTrainController::ColourCollectButton(bool ready) {
    if (!CollectButton) return;
    if (auto* img = CollectButton->GetComponent<engine::Image>())
        img->color = ready ? kYellow : kGrey;
}

void GemTrainController::ResetStatics() {
    instance = nullptr;
    ElapsedSeconds = 0;
    RemainingSeconds = 0;
    TimerCor = {};
}

/*
 * Turns the first press of a frame into a tap effect, a speed burst for the line under it and the
 * catch of a golden train. Update casts the rays and hands each hit on; the taps write a speed
 * factor for the selected city and light a glow, and a routine undoes both after 1.7 s. The flags
 * in BoostState decide whether a tap may set the speed and whether a routine may put it back.
 */
#include "boosts/TouchSystem.h"

#include "boosts/BoostState.h"
#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "lines/GetTrackID.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "progress/LevelSystem.h"
#include "progress/UIManager.h"
#include "stats/PlayerStats.h"

namespace {

void Advance(MissionsSystem* missions, int id) {
    if (missions && MissionsSystem::MissionSelectedAndNotCompleted(id))
        missions->AddValueToMission(id);
}

}  // namespace

void TouchSystem::OnCopied() {
    for (engine::RoutineHandle& h : stopBoostCor) h = {};
    stopAllLinesBoost = {};
}

void TouchSystem::Start() {
    uiManager = scene().FindObjectOfType<UIManager>();
    levelController = scene().FindObjectOfType<LevelController>();
    missionsSystem = scene().FindObjectOfType<MissionsSystem>();
    for (engine::RoutineHandle& h : stopBoostCor) h = {};
    if (engine::GameObject* child = gameObject().Find("TapParticle"))
        tapParticle = child->GetComponent<engine::ParticleEffect>();
}

void TouchSystem::Update() {
    // The primary pointer only: the frame's first press. A press the screen's controls took
    // (a button, a panel) is theirs, not the city's.
    for (const engine::PointerEvent& e : engine().input().events()) {
        if (e.type != engine::PointerEvent::Type::Down) continue;
        // Ends the whole frame, so a second press in the same frame is ignored too.
        if (e.overUi) return;
        // Runs before the rays are cast, so the effect, and the burst of all lines under "Tap
        // Boost!", come even when the press hits nothing or a panel is open.
        PointerDown(e.position);
        const auto* camera = scene().FindObjectOfType<engine::Camera>();
        if (!camera) return;
        const engine::Ray ray = camera->ScreenPointToRay(e.position);
        const engine::Physics& physics = engine().physics();
        auto hit = physics.Raycast(scene(), ray, kRayLength, kLineLayerMask);
        // Trains are tried only when no line was hit, so one press boosts at most one line.
        if (!hit) hit = physics.Raycast(scene(), ray, kRayLength, kTrainLayerMask);
        const bool panelOpen = uiManager && uiManager->AtLeastOnePanelIsActive();
        if (hit && !panelOpen)
            if (auto* marker = hit->collider->gameObject().GetComponent<GetTrackID>())
                LineTap(marker->TrackID);
        // A tap may hit a line and the golden train at once: it does both.
        auto gold = physics.Raycast(scene(), ray, kRayLength, kGoldLayerMask);
        if (gold && !panelOpen) GoldTrainTap(gold->collider->gameObject());
        return;
    }
}

void TouchSystem::LineTap(int num) {
    // The number comes from a scene marker and indexes stopBoostCor below, so one outside the
    // tracks must stop here.
    if (num < 0 || num >= GameData::kTracksPerCity) return;
    // While a boost runs at factor 6, a tap writing 3 would slow its line; the tap then only
    // counts for the mission.
    if (!BoostState::Boosted) {
        if (prefs().GetInt(PrefKeys::Vibro, 1) == 1) engine().services().haptics.LightTap();
        SetFactor(num, kBoostFactor);
        SetBoostEffect(num, true);
        // Each tap gives its line the whole 1.7 s again.
        StartRoutine(stopBoostCor[num], StopTrainBoost(num));
        if (boostingTap) boostingTap();
    }
    Advance(missionsSystem, kTapMission);
}

void TouchSystem::GoldTrainTap(engine::GameObject& train) {
    if (uiManager) uiManager->GoldenMetroPanelOpen();
    PlayerStats::Count(PlayerStats::kGoldenTrains);
    scene().Remove(train);
    Advance(missionsSystem, kGoldMission);
}

void TouchSystem::PointerDown(engine::Vec2 canvas) {
    if (tapParticle) {
        tapParticle->Stop();
        if (const auto* camera = scene().FindObjectOfType<engine::Camera>()) {
            engine::GameObject& effect = tapParticle->gameObject();
            effect.SetPosition(camera->CanvasToGround(canvas));
            // Must follow SetPosition, which would overwrite the height.
            effect.localPosition.y = 0;
        }
        tapParticle->Play();
    }
    if (BoostState::BoostAllLines) BoostAllLines();
}

void TouchSystem::BoostAllLines() {
    for (int track = 0; track < GameData::kTracksPerCity; ++track) {
        SetFactor(track, kBoostFactor);
        SetBoostEffect(track, true);
    }
    // The per-line ends keep running: one that comes first slows its own line back down.
    StartRoutine(stopAllLinesBoost, stopBoostOfAllLines());
}

// True during "Tap Boost!" as well, unlike TimedBoostSetsSpeed.
bool TouchSystem::TimedBoostRunning() const {
    return BoostState::Boosted;
}

// Schedules no end: the factor stays until something writes it again, so the caller must set it
// back to 1.
void TouchSystem::SetLinesAcceleration(int x) {
    // The taps' ends keep running: each puts out its glow on time, and leaves the speed alone
    // while the timed boost sets it.
    for (int track = 0; track < GameData::kTracksPerCity; ++track)
        SetFactor(track, static_cast<float>(x));
}

// "Tap Boost!" is left out because its speed comes from 1.7 s bursts, which their routines must
// still end.
bool TouchSystem::TimedBoostSetsSpeed() {
    return BoostState::Boosted && !BoostState::BoostAllLines;
}

// A selected city outside the game falls back to city 0, and a track without a line index writes
// nothing.
void TouchSystem::SetFactor(int track, float factor) {
    const int city = GameData::IsCity(LevelSystem::SelectedCity) ? LevelSystem::SelectedCity : 0;
    if (auto line = GameData::LineIndex(track, city))
        GameData::TrainSpeedAcceleration[*line] = factor;
}

void TouchSystem::SetBoostEffect(int track, bool on) {
    if (!levelController || track < 0 || track >= GameData::kTracksPerCity) return;
    if (TrainSpawner* spawner = levelController->trainSpawners[track])
        spawner->SetBoostParticleOnOff(on);
}

engine::Routine TouchSystem::StopTrainBoost(int num) {
    co_await engine::WaitSeconds{kBoostSeconds};
    // Asked after the wait, since a boost may begin meanwhile: tap at 0 s sets 3, a boost at 1 s
    // sets 6, and at 1.7 s the 6 stays while the glow goes out.
    if (!TimedBoostSetsSpeed()) SetFactor(num, kNormalFactor);
    SetBoostEffect(num, false);
}

engine::Routine TouchSystem::stopBoostOfAllLines() {
    co_await engine::WaitSeconds{kBoostSeconds};
    for (int track = 0; track < GameData::kTracksPerCity; ++track) {
        if (!TimedBoostSetsSpeed()) SetFactor(track, kNormalFactor);
        SetBoostEffect(track, false);
    }
}

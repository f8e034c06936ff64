#include "lines/LevelController.h"

#include <algorithm>

#include "economy/GameData.h"
#include "economy/SafeMath.h"
#include "lines/GetTrackID.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "platform/Engine.h"
#include "platform/References.h"

LevelController* LevelController::instance = nullptr;

LevelController::~LevelController() {
    if (instance == this) instance = nullptr;
}

void LevelController::ResetStatics() {
    instance = nullptr;
}

void LevelController::VisitReferences(const engine::References& refs) {
    refs(trainSpawners);
    refs(hitColliders);
    refs(Buildings);
}

void LevelController::OnCopied() {
    goldTrainRoutine = {};
}

void LevelController::Awake() {
    instance = this;
    Buildings.clear();
    if (engine::GameObject* buildings = gameObject().Find("Buildings"))
        for (const auto& child : buildings->children()) Buildings.push_back(child.get());
}

void LevelController::Start() {
    hitColliders = gameObject().Find("HitColliders");
    SetTracks();
    StartRoutine(goldTrainRoutine, GoldTrainSchedule());
    if (!hitColliders) return;
    const int tracks = std::min(static_cast<int>(trainSpawners.size()), hitColliders->childCount());
    for (int j = 0; j < tracks; ++j)
        for (const auto& target : hitColliders->GetChild(j)->children())
            if (auto* marker = target->GetComponent<GetTrackID>()) marker->TrackID = j;
}

int LevelController::OpenTracks() const {
    // A count the game never writes (0, negative, above five) opens what the city can show.
    const int32_t stored = safe::At(GameData::TracksAmountInCity, CityID, 1);
    return std::clamp(stored, 1, kTracks);
}

void LevelController::SetTracks() {
    if (!hitColliders) hitColliders = gameObject().Find("HitColliders");
    for (TrainSpawner* spawner : trainSpawners)
        if (spawner) spawner->gameObject().SetActive(false);
    if (hitColliders)
        for (const auto& targets : hitColliders->children()) targets->SetActive(false);

    const int open = OpenTracks();
    for (int j = 0; j < open; ++j) {
        TrainSpawner* spawner = trainSpawners[j];
        if (!spawner) continue;
        spawner->TrainTemplate = TrainTemplates[j];
        if (TrainTemplates[j])
            if (auto* train = TrainTemplates[j]->GetComponent<TrainController>()) {
                train->CityID = CityID;
                train->TrackID = j;
            }
        spawner->gameObject().SetActive(true);
        if (hitColliders)
            if (engine::GameObject* targets = hitColliders->GetChild(j)) targets->SetActive(true);
        spawner->StartSpawn();
    }
}

// One interval per visit: the same wait before the first golden train and between the next.
engine::Routine LevelController::GoldTrainSchedule() {
    goldTrainWait = random().Range(kGoldWaitMin, kGoldWaitMax);
    co_await engine::WaitSeconds{goldTrainWait};
    for (;;) {
        const int track = random().IntInclusive(0, OpenTracks() - 1);
        if (trainSpawners[track] && GoldTrainTemplate)
            trainSpawners[track]->SpawnGoldTrain(*GoldTrainTemplate);
        co_await engine::WaitSeconds{goldTrainWait};
    }
}

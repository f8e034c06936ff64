/*
 * Sets up a city's lines and passes the progression's requests on to the spawner of the track
 * concerned. Awake registers the instance and gathers the buildings; Start then opens the stored
 * number of lines, starts the golden-train routine and labels the tap targets. SetTracks can run
 * again later through OpenStoredTracks, and both it and the golden-train routine take the number
 * of open lines from OpenTracks.
 */
#include "lines/LevelController.h"

#include <algorithm>

#include "economy/GameData.h"
#include "economy/SafeMath.h"
#include "lines/GetTrackID.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"
#include "platform/Path.h"
#include "platform/References.h"
#include "progress/VisualProgress.h"

LevelController* LevelController::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&LevelController::ResetStatics};

LevelController::~LevelController() {
    // Another controller may have registered itself since; its registration must survive the end
    // of this one.
    if (instance == this) instance = nullptr;
}

void LevelController::ResetStatics() {
    instance = nullptr;
}

void LevelController::VisitReferences(const engine::References& refs) {
    refs(trainSpawners);
    refs(tapTargets);
    refs(Buildings);
}

void LevelController::OnCopied() {
    // A copy begins with an empty handle, and its own Start fills it.
    goldTrainRoutine = {};
}

void LevelController::Awake() {
    instance = this;
    // Emptied first, so that entries already in the list are not doubled.
    Buildings.clear();
    if (engine::GameObject* buildings = gameObject().Find("Buildings"))
        for (const auto& child : buildings->children()) Buildings.push_back(child.get());
    visualProgress = scene().FindObjectOfType<VisualProgress>();
    if (visualProgress) visualProgress->Buildings = Buildings;
}

void LevelController::Start() {
    SetTracks();
    StartRoutine(goldTrainRoutine, GoldTrainSchedule());
    // Labels the targets of closed lines too, so a line opened later by SetTracks already has its
    // track numbers.
    for (int j = 0; j < GameData::kTracksPerCity; ++j)
        if (tapTargets[j])
            for (const auto& target : tapTargets[j]->children())
                if (auto* marker = target->GetComponent<GetTrackID>()) marker->TrackID = j;
}

void LevelController::RebuildRoads() {
    // Each spawner's first child carries its line's road strip.
    for (TrainSpawner* spawner : trainSpawners)
        if (spawner && spawner->gameObject().childCount() > 0)
            if (auto* road = spawner->gameObject().GetChild(0)->GetComponent<engine::RoadStrip>())
                road->Build();
}

namespace {

// Gives null for a track outside the array as well as for an empty slot, so callers need just one
// test.
TrainSpawner* SpawnerOf(const std::array<TrainSpawner*, GameData::kTracksPerCity>& spawners,
                        int track) {
    return track >= 0 && track < GameData::kTracksPerCity ? spawners[track] : nullptr;
}

}  // namespace

int LevelController::StationCount(int track) const {
    const TrainSpawner* spawner = SpawnerOf(trainSpawners, track);
    return spawner ? static_cast<int>(spawner->TrackPoints.size()) : 0;
}

// Without a spawner, a first child or a road strip on it, the result is a default-constructed
// colour.
engine::Color LevelController::LineColor(int track) const {
    const TrainSpawner* spawner = SpawnerOf(trainSpawners, track);
    if (spawner && spawner->gameObject().childCount() > 0)
        if (auto* road = spawner->gameObject().GetChild(0)->GetComponent<engine::RoadStrip>())
            return road->color;
    return {};
}

void LevelController::AddTrain(int track) {
    if (TrainSpawner* spawner = SpawnerOf(trainSpawners, track)) spawner->AddTrain();
}

void LevelController::ShowStations(int track) {
    if (TrainSpawner* spawner = SpawnerOf(trainSpawners, track)) spawner->ShowPoints();
}

void LevelController::TicketPriceEffect(int track) {
    if (TrainSpawner* spawner = SpawnerOf(trainSpawners, track))
        spawner->SpawnTicketPriceParticles();
}

void LevelController::ResetLine(int track) {
    if (TrainSpawner* spawner = SpawnerOf(trainSpawners, track)) spawner->ResetTrack();
}

// A CityID outside the table counts as one open line. The clamp also keeps the track indices in
// SetTracks and the golden-train routine inside their arrays: a stored 9 gives 5.
int LevelController::OpenTracks() const {
    // A count the game never writes (0, negative, above five) opens what the city can show.
    const int32_t stored = safe::At(GameData::TracksAmountInCity, CityID, 1);
    return std::clamp(stored, 1, GameData::kTracksPerCity);
}

void LevelController::SetTracks() {
    // Everything is hidden first, so a line beyond the open count, or one without a spawner, ends
    // up with its tap targets off.
    for (TrainSpawner* spawner : trainSpawners)
        if (spawner) spawner->gameObject().SetActive(false);
    for (engine::GameObject* targets : tapTargets)
        if (targets) targets->SetActive(false);

    const int open = OpenTracks();
    for (int j = 0; j < open; ++j) {
        TrainSpawner* spawner = trainSpawners[j];
        if (!spawner) continue;
        spawner->TrainTemplate = TrainTemplates[j];
        if (TrainTemplates[j])
            if (auto* train = TrainTemplates[j]->GetComponent<TrainController>()) {
                // City and track are written into the template before StartSpawn below, so they
                // are in place when spawning begins.
                train->CityID = CityID;
                train->TrackID = j;
            }
        spawner->gameObject().SetActive(true);
        if (tapTargets[j]) tapTargets[j]->SetActive(true);
        // Comes last, when the spawner has its template and is active.
        spawner->StartSpawn();
    }
}

// One interval per visit: the same wait before the first golden train and between the next.
engine::Routine LevelController::GoldTrainSchedule() {
    // A draw of 72 sends trains about 72, 144 and 216 seconds after the routine starts.
    goldTrainWait = random().Range(kGoldWaitMin, kGoldWaitMax);
    co_await engine::WaitSeconds{goldTrainWait};
    for (;;) {
        // The upper bound is included, hence the - 1: three open lines draw from 0 to 2. The count
        // is read anew each round, so a line opened meanwhile joins the draw.
        const int track = random().IntInclusive(0, OpenTracks() - 1);
        // If the spawner or the template is absent, this round sends no train and the wait simply
        // starts again.
        if (trainSpawners[track] && GoldTrainTemplate)
            trainSpawners[track]->SpawnGoldTrain(*GoldTrainTemplate);
        co_await engine::WaitSeconds{goldTrainWait};
    }
}

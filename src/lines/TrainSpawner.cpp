/*
 * Runs one line's trains. StartSpawn fixes the spacing and starting distance, shows the stations
 * and starts a routine that calls AddTrain each time the last train has cleared enough path. The
 * list of trains is shared with TrainController, which looks at the entry before its own to keep
 * its distance and calls SortTrains after a lap, so each change here must leave the list in
 * running order. ResetTrack reuses the values StartSpawn worked out, so StartSpawn has to come
 * first.
 */
#include "lines/TrainSpawner.h"

#include <algorithm>
#include <utility>

#include "economy/GameData.h"
#include "lines/TrainController.h"
#include "lines/TrainTail.h"
#include "platform/Engine.h"
#include "platform/Path.h"
#include "platform/References.h"

void TrainSpawner::VisitReferences(const engine::References& refs) {
    refs(TrackPoints);
    refs(linePath);
}

void TrainSpawner::OnCopied() {
    // A copy runs its own trains and routine.
    trains.clear();
    spawnRoutine = {};
    // The marks belong to the source's path and are measured afresh on the copy's first query.
    stationReach = {};
}

float TrainSpawner::PathLength() const {
    return linePath ? linePath->length() : 0;
}

int TrainSpawner::LineIndex() const {
    // A track with no line in the selected city falls back to index 0, so the result can always
    // index the tables.
    return GameData::LineIndex(trackID, TrainController::SelectedCity()).value_or(0);
}

int TrainSpawner::StationsInService() const {
    const int stored = GameData::StationsAmount[LineIndex()];
    return std::clamp(stored, 0, static_cast<int>(TrackPoints.size()));
}

int TrainSpawner::TrainsWanted() const {
    return GameData::TrainsAmount[LineIndex()];
}

void TrainSpawner::StartSpawn() {
    if (SpawnStarted) return;
    const TrainController* model =
        TrainTemplate ? TrainTemplate->GetComponent<TrainController>() : nullptr;
    // Set before ShowPoints, which finds its station count through trackID.
    trackID = model ? model->TrackID : 0;
    spawnDist = Reverse ? PathLength() - 1 : 0;
    ShowPoints();
    // Divides by the maximum, not the current count: a path of 300 with a maximum of 10 would give
    // 30 however many trains run.
    distanceBtwTrains = PathLength() / GameData::MaxTrains;
    StartRoutine(spawnRoutine, SpawnTrains());
    SpawnStarted = true;
}

engine::Routine TrainSpawner::SpawnTrains() {
    AddTrain();
    for (size_t i = 1;;) {
        // Read again each frame, so a count raised while the routine still waits is honoured.
        if (static_cast<int>(i) >= TrainsWanted()) co_return;
        // The size check matters because RemoveTrain can shorten the list between frames.
        if (i - 1 < trains.size() && trains[i - 1]->distanceTravelled >= distanceBtwTrains) {
            AddTrain();
            ++i;
        }
        co_await engine::NextFrame{};
    }
}

void TrainSpawner::AddTrain() {
    if (static_cast<int>(trains.size()) >= TrainsWanted()) return;
    if (!TrainTemplate || !linePath) return;
    // Puts the rearmost train at the back, since the newcomer's distance is taken from it.
    SortTrains();
    engine::GameObject& object = scene().Instantiate(
        *TrainTemplate, linePath->GetPointAtDistance(spawnDist, engine::EndOfPath::Loop), {});
    auto* train = object.GetComponent<TrainController>();
    if (!train) {
        scene().Remove(object);
        return;
    }
    train->trainSpawner = this;
    train->linePath = linePath;
    train->TrainID = static_cast<int>(trains.size());
    const float length = PathLength();
    if (Reverse) {
        train->FaceAgainstPath();
        // An empty line leaves 0: the first move wraps the train to the end of the path.
        if (!trains.empty())
            train->distanceTravelled =
                std::min(trains.back()->distanceTravelled + distanceBtwTrains, length - 1);
    } else if (!trains.empty()) {
        // With a spacing of 30, a rearmost train at 42 puts the new one at 12; one at 20 gives 0,
        // not a negative distance.
        train->distanceTravelled =
            std::max(trains.back()->distanceTravelled - distanceBtwTrains, 0.0f);
    }
    trains.push_back(train);
    SortTrains();
}

// A bubble sort, as many passes as entries: entry 0 ends up the train furthest ahead in the
// running direction (the largest distance, or the smallest on a reversed line).
void TrainSpawner::SortTrains() {
    const size_t n = trains.size();
    for (size_t pass = 0; pass < n; ++pass)
        for (size_t j = 0; j + 1 < n; ++j) {
            const float a = trains[j]->distanceTravelled, b = trains[j + 1]->distanceTravelled;
            // Strict comparisons leave equal distances in their order. Distances 10, 40, 25 become
            // 40, 25, 10, or 10, 25, 40 when reversed.
            if (Reverse ? a > b : a < b) std::swap(trains[j], trains[j + 1]);
        }
}

void TrainSpawner::ShowPoints() {
    for (engine::GameObject* point : TrackPoints)
        if (point) point->SetActive(false);
    const int shown = StationsInService();
    for (int i = 0; i < shown; ++i)
        if (TrackPoints[i]) TrackPoints[i]->SetActive(true);
}

// A golden train stays out of the list and gets no spawner, so it neither counts towards the
// wanted trains nor holds others back.
void TrainSpawner::SpawnGoldTrain(const engine::GameObject& train) {
    if (!linePath) return;
    const float length = PathLength();
    const float start = Reverse ? length - 1 : 0;
    engine::GameObject& object = scene().Instantiate(
        train, linePath->GetPointAtDistance(start, engine::EndOfPath::Loop), {});
    auto* gold = object.GetComponent<TrainController>();
    if (!gold) return;
    gold->linePath = linePath;
    if (Reverse) {
        gold->FaceAgainstPath();
        // MoveGold removes a reversed train once its distance falls to 0, so it has to start from
        // the far end.
        gold->distanceTravelled = length;
    }
}

void TrainSpawner::RemoveTrain(engine::GameObject& train) {
    // Dropped from the list first, so that no following train measures its gap to a removed one.
    if (auto* controller = train.GetComponent<TrainController>()) std::erase(trains, controller);
    RemoveWithCarriages(train);
}

void TrainSpawner::RemoveWithCarriages(engine::GameObject& train) {
    // Carriages have no parent, so removing the train alone would leave them standing.
    if (auto* tail = train.GetComponent<TrainTail>()) tail->RemoveCarriages();
    scene().Remove(train);
}

void TrainSpawner::SpawnTicketPriceParticles() {
    if (!TicketPriceParticle) return;
    const int shown = StationsInService();
    for (int i = 0; i < shown; ++i) {
        if (!TrackPoints[i]) continue;
        engine::Vec3 at = TrackPoints[i]->position() + engine::Vec3{0, kTicketEffectHeight, 0};
        engine::GameObject& effect =
            scene().Instantiate(*TicketPriceParticle, at, TicketPriceParticle->localEulerAngles);
        scene().Remove(effect, kTicketEffectSeconds);
    }
}

void TrainSpawner::ResetTrack() {
    // RemoveTrain would erase from the list while this loop walks it, so the list is cleared
    // afterwards instead.
    for (TrainController* train : trains) RemoveWithCarriages(train->gameObject());
    trains.clear();
    ShowPoints();
    StartRoutine(spawnRoutine, SpawnTrains());
}

void TrainSpawner::SetBoostParticleOnOff(bool play) {
    for (TrainController* train : trains) {
        if (train->boostParticle) train->boostParticle->gameObject().SetActive(play);
    }
}

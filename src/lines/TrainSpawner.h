#pragma once
// One line of the city: puts its trains on the path one after another, keeps them in running
// order, and shows the stations in service.
#include <vector>

#include "lines/StationReach.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace engine {
class GameObject;
class Path;
}  // namespace engine
class TrainController;

class TrainSpawner : public engine::ComponentOf<TrainSpawner> {
  public:
    bool Reverse = false;
    const engine::GameObject* TrainTemplate = nullptr;
    bool SpawnStarted = false;
    std::vector<engine::GameObject*> TrackPoints;  // station points in order along the line
    std::vector<TrainController*> trains;          // running order: the one furthest ahead first
    engine::Path* linePath = nullptr;              // the line's path, set with the line
    int trackID = 0;
    float distanceBtwTrains = 0;
    const engine::GameObject* TicketPriceParticle = nullptr;
    float spawnDist = 0;
    StationReach stationReach;  // where on the path its trains may pass through a zone

    static constexpr float kTicketEffectHeight = 15;
    static constexpr float kTicketEffectSeconds = 1;

    void VisitReferences(const engine::References& refs) override;
    void OnCopied() override;

    void StartSpawn();
    void AddTrain();
    void ShowPoints();
    void SortTrains();
    void SpawnGoldTrain(const engine::GameObject& train);
    void RemoveTrain(engine::GameObject& train);
    void SpawnTicketPriceParticles();
    void ResetTrack();
    void SetBoostParticleOnOff(bool play);

    // The line index of this line in the selected city.
    int LineIndex() const;
    // Station points in service: the stored count, but never more points than the line has.
    int StationsInService() const;
    // The trains the line should run: the stored count.
    int TrainsWanted() const;

  private:
    engine::Routine SpawnTrains();
    void RemoveWithCarriages(engine::GameObject& train);
    float PathLength() const;

    engine::RoutineHandle spawnRoutine;
};

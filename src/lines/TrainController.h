#pragma once
// One train of a line: moves along the line's path, keeps its distance to the train ahead,
// starts over at the end of the path and earns a fare each time it leaves one of its stations.
#include <vector>

#include "economy/RankedAmount.h"
#include "platform/Component.h"
#include "platform/Path.h"

namespace engine {
class Collider;
class GameObject;
class ParticleEffect;
}  // namespace engine
class GameProgress;
class GetTrackID;
class MissionsSystem;
class TrainSpawner;

class TrainController : public engine::ComponentOf<TrainController> {
  public:
    static constexpr int kMetrosMission = 9;  // "Spawn 350 metros": one step per lap
    static constexpr float kGoldSpeedFactor = 3;
    // The model's turn on a reversed line; the drawing knows it as facing back along the path.
    static constexpr float kReversedModelYaw = 270;
    // A train that runs further than this in one frame tells the physics where it passed: well
    // below the depth of a station zone, so that every pose-to-pose jump lands in each zone.
    static constexpr float kSweepSpacing = 2;
    static constexpr int kMaxSweepPoses = 1024;  // a frame never runs past a lap

    int TrackID = 0;
    int CityID = 0;
    int TrainID = 0;
    int MoveDirection = 1;
    engine::Path* linePath = nullptr;
    engine::EndOfPath pathEndRule = engine::EndOfPath::Loop;
    float distanceTravelled = 0;
    GameProgress* gameProgress = nullptr;
    bool move = true;
    const engine::GameObject* AddedMoney = nullptr;  // the floating fare text
    // The train's parts, set with its template: the model, the point the carriages hang from,
    // the boost effect and the tap target.
    engine::GameObject* model = nullptr;
    engine::GameObject* tailStart = nullptr;
    engine::ParticleEffect* boostParticle = nullptr;
    GetTrackID* tapTarget = nullptr;
    TrainSpawner* trainSpawner = nullptr;  // none for a golden train
    MissionsSystem* missionsSystem = nullptr;
    bool Gold = false;
    const engine::Collider* prevColl = nullptr;  // the station zone paid last

    ~TrainController() override;
    void VisitReferences(const engine::References& refs) override;

    void Start() override;
    // An ordinary train keeps its distance and runs on here, in steps of the movement's length;
    // it is placed, and its run handed to the trigger pass, once a frame in Update.
    void MoveUpdate(float dt) override;
    void Update() override;
    void OnTriggerExit(engine::Collider& zone) override;

    // The train runs against the path: direction −1, model turned, the chain at the other end.
    void FaceAgainstPath();

    // The fare of one station pass on `track` in the selected city: (truncated profit
    // coefficient × ticket level × (track + 1) × (prestige + 1), city).
    static RankedAmount Fare(int track);

    // The selected city, or 0 when the stored one lies outside the game.
    static int SelectedCity();

  private:
    void KeepDistance();
    void MoveGold(float dt);
    void MoveOrdinary(float dt);
    void Place(float distance);
    void PassOnTheWay(float from, float to, bool toIncluded);
    void StationPulse(engine::GameObject& station);
    void ShowFare(const engine::GameObject& station, RankedAmount fare);

    int pathSegment_ = 0;  // where on the path the train stood last frame: a hint for the next
    // The frame's run so far: from where it started (or the last lap's start) to where the train
    // is to be placed (past the path's end after a lap, as the lap ran).
    float runFrom_ = 0, placeAt_ = 0;
    bool moved_ = false;
    struct Lap {
        float from, end;
    };
    std::vector<Lap> laps_;  // the laps this frame's run ended, not yet told to the physics
    static constexpr size_t kLapsAFrame = 4;  // room kept: more is a train far too fast
};

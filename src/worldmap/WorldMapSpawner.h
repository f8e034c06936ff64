#pragma once
// Sends the map's birds and ships, and creates the gem train's model and puts it on the road of
// the current trip.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Random.h"

namespace engine {
class GameObject;
class Path;
}  // namespace engine
class WorldMapController;

class WorldMapSpawner : public engine::ComponentOf<WorldMapSpawner> {
  public:
    static constexpr float kBirdDepthMin = -90, kBirdDepthMax = 290;
    static constexpr float kBirdWaitMin = 2, kBirdWaitMax = 6;
    static constexpr float kShipWaitMin = 4, kShipWaitMax = 7;

    // Set with the scene.
    std::vector<engine::Path*> Paths;              // the sea routes; at least three
    std::vector<const engine::GameObject*> Ships;  // ship templates
    const engine::GameObject* Bird = nullptr;      // its height is every bird's
    std::array<float, 2> xPos{-100, 100};          // where birds come in from
    engine::GameObject* cam = nullptr;
    const engine::GameObject* GemTrainTemplate = nullptr;
    std::vector<engine::Path*> Roads;           // road k: the trip to stop k
    engine::GameObject* decorations = nullptr;  // parent of what is spawned

    WorldMapController* worldMapController = nullptr;
    engine::GameObject* gemGoldTrain = nullptr;  // the train model
    std::vector<engine::Path*> usedPaths;        // routes taken by the current batch of ships

    WorldMapSpawner() = default;
    WorldMapSpawner(const WorldMapSpawner& o) = default;
    ~WorldMapSpawner() override;

    void Start() override;

    // Puts the train model on its road at the share of the trip travelled.
    void GoldGemTrainMove();
    // One batch's size: one, then one more while the count is below a fresh draw of 1 to 3.
    template <class Spawn>
    int SpawnBatch(Spawn&& spawn);
    engine::GameObject* SpawnBird();
    engine::GameObject* SpawnShip();

  private:
    engine::Routine BirdFlights();
    engine::Routine ShipSailings();
};

template <class Spawn>
int WorldMapSpawner::SpawnBatch(Spawn&& spawn) {
    int count = 0;
    do {
        spawn();
        ++count;
    } while (count < random().IntInclusive(1, 3));
    return count;
}

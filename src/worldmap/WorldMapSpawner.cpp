#include "worldmap/WorldMapSpawner.h"

#include <algorithm>

#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/Path.h"
#include "worldmap/GemTrainController.h"
#include "worldmap/GemTrip.h"
#include "worldmap/ShipController.h"
#include "worldmap/WorldMapController.h"

// The link is cleared only if it still points here, so another spawner that has registered since
// keeps its own.
WorldMapSpawner::~WorldMapSpawner() {
    if (GemTrainController* train = GemTrainController::instance;
        train && train->worldMapSpawner == this)
        train->worldMapSpawner = nullptr;
}

void WorldMapSpawner::Start() {
    worldMapController = scene().FindObjectOfType<WorldMapController>();
    // A model already assigned is kept; with neither model nor template, GoldGemTrainMove does
    // nothing.
    if (!gemGoldTrain && GemTrainTemplate) gemGoldTrain = &scene().Instantiate(*GemTrainTemplate);
    if (GemTrainController* train = GemTrainController::instance) train->worldMapSpawner = this;
    GoldGemTrainMove();
    StartRoutine(BirdFlights());
    StartRoutine(ShipSailings());
}

void WorldMapSpawner::GoldGemTrainMove() {
    if (!gemGoldTrain) return;
    const engine::PreferencesStore& store = prefs();
    const int stop = store.GetInt(PrefKeys::StopNum, 0);
    const bool unlocked = store.GetInt(PrefKeys::GemTrainUnlocked, 0) == 1;
    // The train runs the road that leads to its stop's city (road i ends at city i + 1).
    const int road =
        worldMapController ? gem_trip::StopCity(stop, worldMapController->UnlockedCity) - 1 : stop;
    // A locked train is nowhere yet; one out of the roads (a damaged stop) is not drawn.
    if (!unlocked || road < 0 || road >= static_cast<int>(Roads.size()) || !Roads[road]) {
        gemGoldTrain->SetActive(false);
        return;
    }
    const engine::Path& path = *Roads[road];
    const float trip = gem_trip::TripSeconds(stop);
    // A train waiting at its stop stands at the road's end, whatever the last count said.
    const float share = store.GetInt(PrefKeys::GemsReady, 0) == 1
                            ? 1.0f
                            : std::clamp(GemTrainController::ElapsedSeconds / trip, 0.0f, 1.0f);
    const float d = share * path.length();
    gemGoldTrain->SetPosition(path.GetPointAtDistance(d, engine::EndOfPath::Stop));
    gemGoldTrain->SetYaw(path.GetYawAtDistance(d, engine::EndOfPath::Stop));
    gemGoldTrain->SetActive(true);
}

engine::GameObject* WorldMapSpawner::SpawnBird() {
    if (!Bird || !cam) return nullptr;
    engine::Random& r = random();
    const float x = xPos[r.IntInclusive(0, 1)];
    // The range moves with the camera: at depth 100, birds start between 10 and 390.
    const float z = cam->position().z + r.Range(kBirdDepthMin, kBirdDepthMax);
    // Every bird flies in over the map, away from the side it came from.
    const float yaw = x > 0 ? r.Range(-135, -45) : r.Range(45, 135);
    return &scene().Instantiate(*Bird, {x, Bird->localPosition.y, z}, {0, yaw, 0}, decorations);
}

engine::GameObject* WorldMapSpawner::SpawnShip() {
    if (Ships.empty() || Paths.empty()) return nullptr;
    engine::Random& r = random();
    const engine::GameObject& model = *Ships[r.IntInclusive(0, static_cast<int>(Ships.size()) - 1)];
    // Every route already taken by this batch: no free one to draw.
    if (usedPaths.size() >= Paths.size()) return nullptr;
    engine::Path* route = nullptr;
    // Redraws until a free route comes up. The size check above guarantees one as long as Paths
    // holds no duplicates.
    do {
        route = Paths[r.IntInclusive(0, static_cast<int>(Paths.size()) - 1)];
    } while (std::find(usedPaths.begin(), usedPaths.end(), route) != usedPaths.end());
    usedPaths.push_back(route);
    engine::GameObject& ship = scene().Instantiate(model, decorations);
    if (auto* sailing = ship.GetComponent<ShipController>()) {
        // The route is set before Sail is called. A model without a ShipController is still
        // spawned and still uses up its route.
        sailing->route = route;
        sailing->Sail(0);
    }
    return &ship;
}

engine::Routine WorldMapSpawner::BirdFlights() {
    while (true) {
        // The first batch precedes any wait. Draws of 3 then 2 give two birds, as 1 < 3 continues
        // and 2 < 2 stops.
        SpawnBatch([this] { SpawnBird(); });
        co_await engine::WaitSeconds{random().Range(kBirdWaitMin, kBirdWaitMax)};
    }
}

engine::Routine WorldMapSpawner::ShipSailings() {
    while (true) {
        SpawnBatch([this] { SpawnShip(); });
        // Without this, taken routes would pile up until SpawnShip returned null for good.
        usedPaths.clear();
        co_await engine::WaitSeconds{random().Range(kShipWaitMin, kShipWaitMax)};
    }
}

#include "worldmap/ShipController.h"

#include "platform/Engine.h"
#include "platform/Path.h"

void ShipController::Update() {
    Sail(Speed * time().deltaTime);
}

void ShipController::Sail(float distance) {
    if (!route) return;
    engine::GameObject& ship = gameObject();
    distanceTravelled += distance;
    ship.SetPosition(route->GetPointAtDistance(distanceTravelled, engine::EndOfPath::Loop));
    // The model faces backwards: turned round, it sails bow first. Its own roll is kept.
    ship.SetYaw(route->GetYawAtDistance(distanceTravelled, engine::EndOfPath::Loop) + 180);
    const float length = route->length();
    if (length <= 0 || distanceTravelled / length >= 1) scene().Remove(ship);
}

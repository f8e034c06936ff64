#pragma once
// One ship on a sea route: it sails from the route's start at a steady speed and is gone at its
// end. The ship's bow points along its local -z.
#include "platform/Component.h"

namespace engine {
class Path;
}

class ShipController : public engine::ComponentOf<ShipController> {
  public:
    static constexpr float kSpeed = 15;

    engine::Path* route = nullptr;  // given by the spawner
    float Speed = kSpeed;
    float distanceTravelled = 0;

    void Update() override;
    // Moves `distance` further along the route and stands there, facing along it.
    void Sail(float distance);
};

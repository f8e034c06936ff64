#pragma once
// One bird over the map: it flies ahead at its own speed, turns now and then, and is gone after
// twenty seconds.
#include "platform/Component.h"

class BirdController : public engine::ComponentOf<BirdController> {
  public:
    static constexpr float kLifetime = 20;
    static constexpr float kSpeedMin = 10, kSpeedMax = 25;
    static constexpr float kScaleMin = 0.9f, kScaleMax = 1.5f;
    static constexpr float kTurnSeconds = 2;
    static constexpr float kTurnWaitMin = 2, kTurnWaitMax = 5;
    static constexpr float kTurnMax = 90;

    float Speed = 0;  // units per second, drawn at the start

    void Start() override;
    void Update() override;

  private:
    engine::Routine Turning();
};

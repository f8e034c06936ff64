/*
 * Steers a bird through its yaw alone: a routine turns the yaw by a tween every few seconds, and
 * each frame's step goes where the yaw points by then, so that a turn comes out as a curve.
 */
#include "worldmap/BirdController.h"

#include "platform/Engine.h"

void BirdController::Start() {
    engine::Random& r = random();
    Speed = r.Range(kSpeedMin, kSpeedMax);
    const float s = r.Range(kScaleMin, kScaleMax);
    gameObject().localScale = {s, s, s};
    StartRoutine(Turning());
    scene().Remove(gameObject(), kLifetime);
}

void BirdController::Update() {
    engine::GameObject& bird = gameObject();
    const engine::Vec3 ahead = engine::RotateYaw({0, 0, 1}, bird.yaw());
    bird.SetPosition(bird.position() + ahead * (Speed * time().deltaTime));
}

engine::Routine BirdController::Turning() {
    co_await engine::WaitSeconds{random().Range(kTurnWaitMin, kTurnWaitMax)};
    while (true) {
        engine::GameObject& bird = gameObject();
        const float heading = bird.localEulerAngles.y + random().Range(-kTurnMax, kTurnMax);
        engine().tweens().Rotate(bird, {0, heading, 0}, kTurnSeconds);
        // The shortest wait equals the turn's length, so turns follow one another.
        co_await engine::WaitSeconds{random().Range(kTurnWaitMin, kTurnWaitMax)};
    }
}

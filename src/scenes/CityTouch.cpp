/*
 * Creates the city scene's touch object with a child that carries its tap effect, a nearly opaque
 * white effect lasting 0.35 seconds.
 */
#include "scenes/CityTouch.h"

#include "boosts/TouchSystem.h"
#include "platform/Engine.h"

namespace {
const engine::Color kTapRing{1, 1, 1, 0.85f};
constexpr float kTapEffectSeconds = 0.35f;
}  // namespace

void BuildTouchSystem(engine::Scene& scene) {
    engine::GameObject& root = scene.Create("TouchSystem");
    root.AddComponent<TouchSystem>();
    engine::GameObject& tap = scene.Create("TapParticle", &root);
    auto& effect = tap.AddComponent<engine::ParticleEffect>();
    effect.kind = "tap";
    effect.color = kTapRing;
    effect.duration = kTapEffectSeconds;
    // Keeps the effect still when the scene starts.
    effect.playOnAwake = false;
}

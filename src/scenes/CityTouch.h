#pragma once
// The tap handler of the city scene with its tap effect.
namespace engine {
class Scene;
}

void BuildTouchSystem(engine::Scene& scene);

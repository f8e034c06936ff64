#pragma once
// Which control of the city screen calls which operation, with which fixed argument.
namespace engine {
class Scene;
}
struct Hud;

void BindGameControls(engine::Scene& scene, const Hud& hud);

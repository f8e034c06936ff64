#pragma once
// The city scene "Game": its managers, city templates, HUD and windows, and their bindings.
namespace engine {
class Scene;
}
class GameContent;

// The cities come from `content`, read once for the run.
void BuildGameScene(engine::Scene& scene, GameContent& content);

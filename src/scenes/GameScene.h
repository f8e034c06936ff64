#pragma once
// The city scene "Game": its managers, city templates, HUD and windows, and their bindings.
#include "scenes/GameScenes.h"

namespace engine {
class Scene;
}

void BuildGameScene(engine::Scene& scene, const SceneConfig& config);

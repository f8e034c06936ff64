#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "scenes/GameScene.h"

void RegisterGameScenes(engine::Engine& engine, const SceneConfig& config) {
    engine.RegisterScene("Game", [config](engine::Scene& s) { BuildGameScene(s, config); });
}

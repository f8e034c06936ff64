#include "scenes/GameScene.h"

#include "platform/Engine.h"

void BuildGameScene(engine::Scene& scene, const SceneConfig&) {
    // Filled in as the city's parts land.
    auto& canvas = scene.Create("Canvas");
    canvas.AddComponent<engine::UiCanvas>();
    auto& camera = scene.Create("Main Camera");
    camera.localPosition = {0, 100, 0};
    camera.AddComponent<engine::Camera>();
}

#include "scenes/GameScenes.h"

#include <memory>

#include "platform/Engine.h"
#include "progress/UIManager.h"
#include "scenes/GameContent.h"
#include "scenes/GameScene.h"
#include "scenes/GemTrainObject.h"
#include "scenes/WorldMapScene.h"

void RegisterGameScenes(engine::Engine& engine, const SceneConfig& config) {
    // Read by the first scene that needs it and kept for the run: the files are parsed once.
    auto content = std::make_shared<GameContent>(config.contentDir);
    engine.RegisterScene("Game", [content](engine::Scene& s) {
        BuildGameScene(s, *content);
        // The city screen makes the gem train as it wakes, when the app has none yet.
        if (auto* screen = s.FindObjectOfType<UIManager>())
            screen->GemTrain = MakeGemTrainIfMissing;
        else
            MakeGemTrainIfMissing(s);
    });
    engine.RegisterScene("WorldMap",
                         [content](engine::Scene& s) { BuildWorldMapScene(s, *content); });
}

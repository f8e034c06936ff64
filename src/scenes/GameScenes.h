#pragma once
// The game's scenes, registered with an engine: "Game" (the city) and, later, "WorldMap".
#include <string>

namespace engine {
class Engine;
}

struct SceneConfig {
    std::string contentDir = LOOPLINE_CONTENT_DIR;  // content/cities/*.json below it
};

void RegisterGameScenes(engine::Engine& engine, const SceneConfig& config = {});

// Every game-wide (static) value back to what a new process has.
void ResetGameWideState();

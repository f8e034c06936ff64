#pragma once
// The game's scenes, registered with an engine: "Game" (the city) and, later, "WorldMap".
#include <filesystem>

#include "platform/GameWide.h"  // ResetGameWideState, for whoever starts a game afresh

namespace engine {
class Engine;
}

// What the scenes are built from; the app finds the content folder at run time.
struct SceneConfig {
    std::filesystem::path contentDir;  // cities/*.json below it
};

void RegisterGameScenes(engine::Engine& engine, const SceneConfig& config);

#pragma once
// The game's scenes, registered with an engine: "Game" (the city) and, later, "WorldMap".
#include <filesystem>

namespace engine {
class Engine;
}

// What the scenes are built from; the app finds the content folder at run time.
struct SceneConfig {
    std::filesystem::path contentDir;  // cities/*.json below it
};

void RegisterGameScenes(engine::Engine& engine, const SceneConfig& config);

// Every game-wide (static) value back to what a new process has.
void ResetGameWideState();

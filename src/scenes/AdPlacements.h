#pragma once
// The grants of the rewarded-advertisement placements of the game's scenes: which operation, with
// which number, each placement pays when its advertisement closes.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct AdPlacementRow {
    std::string placement;
    std::function<void()> grant;
};

// The rows of the scene's managers (the progression, the missions, the world map).
std::vector<AdPlacementRow> GameAdPlacements(engine::Scene& scene);
// Hands the rows to the scene's AdsManager.
void FillAdPlacements(engine::Scene& scene);

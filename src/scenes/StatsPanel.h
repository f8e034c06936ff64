#pragma once
// The player's statistics: their panel on the city screen (opened from the settings) and the
// counting itself, which every scene runs.
#include "stats/StatsView.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The panel, hidden, under `canvas`: a title, one row per statistic, "StatsPanelCloseBut".
StatsView BuildStatsPanel(engine::GameObject& canvas);
// The statistics of the scene, showing into `view` (empty where the scene has no panel).
void AddPlayerStats(engine::Scene& scene, const StatsView& view = {});

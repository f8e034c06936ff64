#pragma once
// The gem train's panel, which slides in from below the map (its countdown, the next stop, the
// collect button, the stop list and the totals, or the free unlock while it is locked), and the
// dialog that collects a stop's gems.
#include "worldmap/WorldMapView.h"

namespace engine {
class GameObject;
}
struct CityContent;

// Builds "GemTrainPanel" under `canvas`, closed, and the hidden "GemsPanel" dialog above it.
GemTrainPanelView BuildGemTrainPanel(engine::GameObject& canvas,
                                     const std::vector<CityContent>& cities);

#pragma once
// The golden-metro panel: the bonus for catching the golden train, taken as it is or doubled by
// an advertisement.
#include "ads/AdOffer.h"

namespace engine {
class GameObject;
}  // namespace engine
class UIManager;

struct GoldMetroPanelView {
    engine::GameObject* GoldMetroPanel = nullptr;
    AdOffer offer;
};

// Builds the panel, hidden, under `canvas`; its backdrop covers what was built before it.
GoldMetroPanelView BuildGoldMetroPanel(engine::GameObject& canvas);
void ConnectGoldMetroPanel(UIManager& ui, const GoldMetroPanelView& panel);

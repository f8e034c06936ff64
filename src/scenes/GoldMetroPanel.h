#pragma once
// The golden-metro panel: the bonus for catching the golden train, taken as it is or doubled by
// an advertisement.
#include "progress/GoldMetroView.h"

namespace engine {
class GameObject;
}
class UIManager;

// Builds the panel, hidden, under `canvas`; its backdrop covers what was built before it.
GoldMetroView BuildGoldMetroPanel(engine::GameObject& canvas);
void ConnectGoldMetroPanel(UIManager& ui, const GoldMetroView& panel);

#pragma once
// The developer panel, opened with the F12 key: a level-up whatever the bar shows, and a reset
// of every stored key.
#include "progress/DevPanelView.h"

namespace engine {
class GameObject;
}
class UIManager;

DevPanelView BuildDevPanel(engine::GameObject& canvas);
void ConnectDevPanel(UIManager& ui, const DevPanelView& panel);

#pragma once
// The line upgrade panel ("TrackUpgPanel"): the selected line's name and train in its colour,
// the trains and stations buttons, and the prestige section that replaces them once the line is
// full.
#include "progress/LinePanelView.h"

namespace engine {
class GameObject;
}
class GameProgress;
class UIManager;

// Builds the panel, hidden, under `canvas`.
LinePanelView BuildLinePanel(engine::GameObject& canvas);
// Hands the panel to the city screen and its two buttons to the progression manager.
void ConnectLinePanel(UIManager& ui, GameProgress& progress, const LinePanelView& panel);

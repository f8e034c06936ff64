#pragma once
// The lower part of the city screen: the row of line buttons with their badges and the three
// city-wide upgrade buttons (ticket price, train speed, tracks) with their levels and prices.
#include "progress/UpgradeBarView.h"

namespace engine {
class GameObject;
}
class UIManager;

// Builds both rows in the bottom bar.
UpgradeBarView BuildUpgradeBar(engine::GameObject& bottomBar);
// Hands the rows' controls to the city screen.
void ConnectUpgradeBar(UIManager& ui, const UpgradeBarView& bar);

#pragma once
// The lower part of the city screen: the row of line buttons with their badges and the three
// city-wide upgrade buttons (ticket price, train speed, tracks) with their levels and prices.
#include "progress/UIManager.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct UpgradeBar {
    engine::GameObject* TicketPriceUpgBut = nullptr;
    engine::GameObject* TrainSpeedUpgBut = nullptr;
    engine::GameObject* TracksAmountUpgBut = nullptr;
    engine::Text* TicketPriceDataText = nullptr;
    engine::Text* TicketPriceUpgCostText = nullptr;
    engine::Text* TrainSpeedDataText = nullptr;
    engine::Text* TrainSpeedUpgCostText = nullptr;
    engine::Text* TracksAmountDataText = nullptr;
    engine::Text* TracksAmountUpgCostText = nullptr;
    // TrackUpgButt0 .. TrackUpgButt4, dressed for the selected city when the screen starts.
    UIManager::TrackUpgGroup TrackUpgButts;
};

// Builds both rows in the bottom bar.
UpgradeBar BuildUpgradeBar(engine::GameObject& bottomBar);
// Hands the rows' controls to the city screen.
void ConnectUpgradeBar(UIManager& ui, const UpgradeBar& bar);

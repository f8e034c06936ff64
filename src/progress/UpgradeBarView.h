#pragma once
// The controls of the lower part of the city screen, built by the scene and handed to the city
// screen: the row of line buttons with their badges and the three city-wide upgrade buttons
// (ticket price, train speed, tracks) with their levels and prices.
#include <array>

#include "economy/GameData.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class AvailabelUpgradesCounter;

struct UpgradeBarView {
    // The line buttons of a city, in line order, each with its badge. A scene shows one city,
    // so the screen has one row of five that is dressed for the selected city.
    struct TrackUpgGroup {
        engine::GameObject* group = nullptr;
        std::array<engine::GameObject*, GameData::kTracksPerCity> buttons{};
        std::array<AvailabelUpgradesCounter*, GameData::kTracksPerCity> badges{};
        std::array<engine::Text*, GameData::kTracksPerCity> labels{};  // the line's name
        std::array<engine::Image*, GameData::kTracksPerCity> faces{};  // in the line's colour
    };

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
    TrackUpgGroup TrackUpgButts;
};

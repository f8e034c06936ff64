#pragma once
// The controls of the line panel ("TrackUpgPanel"), built by the scene and handed to the city
// screen: the selected line's name and train in its colour, the trains and stations buttons, and
// the prestige section that replaces them once the line is full.
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class StationsUpgButton;
class TrainsUpgButton;

struct LinePanelView {
    engine::GameObject* TrackUpgPanel = nullptr;
    engine::GameObject* TrackUpgPanelCloseBut = nullptr;
    engine::Text* LineName = nullptr;
    engine::Image* TrackUpgTrainImg = nullptr;
    std::vector<engine::Image*> TrackUpgPanelImages;  // tinted with the line's colour
    std::vector<engine::Text*> ColorPrestigeTexts;
    engine::Image* GotPrestigeImg = nullptr;
    engine::GameObject* ButtonsPanel = nullptr;
    engine::GameObject* TrainsAmountUpgBut = nullptr;
    engine::GameObject* StationsAmountUpgBut = nullptr;
    TrainsUpgButton* trainsUpgButton = nullptr;
    StationsUpgButton* stationsUpgButton = nullptr;
    engine::Text* TrainsAmountDataText = nullptr;
    engine::Text* TrainsAmountUpgCostText = nullptr;
    engine::Text* StationsAmountDataText = nullptr;
    engine::Text* StationAmountUpgCostText = nullptr;
    engine::GameObject* PrestigeUpgPanel = nullptr;
    engine::Image* CurrentPrestige = nullptr;
    engine::Image* NextPrestige = nullptr;
    engine::GameObject* Arrow = nullptr;
    engine::Text* PrestigesUpgCostText = nullptr;
    engine::GameObject* PrestigeGemImg = nullptr;    // beside the price
    engine::GameObject* PrestigeCaption = nullptr;   // "Reset", beside the price
    engine::GameObject* PrestigeFreeText = nullptr;  // "Reset free", alone while the price is 0
    engine::GameObject* PrestigeUpgBut = nullptr;
    engine::GameObject* AdPrestigeUpgBut = nullptr;
};

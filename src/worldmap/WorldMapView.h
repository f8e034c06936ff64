#pragma once
// The map screen's controls and world objects as the map's managers use them, handed over by the
// scene that builds them: no manager looks a control up by its place among its siblings.
#include <array>
#include <string>
#include <vector>

#include "ads/AdOffer.h"
#include "economy/GameData.h"
#include "worldmap/GemTrip.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

inline constexpr int kMapStops = gem_trip::kMaxStops;  // one stop per city beyond the first

// One city's button with its three faces.
struct CityButtonView {
    engine::GameObject* button = nullptr;  // enters the city when it is owned and available
    // Owned: the earnings per second and the prestige icon of each of the city's five lines.
    engine::GameObject* OwnedFace = nullptr;
    engine::Text* EarningsText = nullptr;
    std::array<engine::Image*, GameData::kTracksPerCity> PrestigeIcons{};
    // Locked by level: the level that opens the city.
    engine::GameObject* LockFace = nullptr;
    engine::Text* LevelText = nullptr;
    // For sale: the buy button with the price.
    engine::GameObject* SaleFace = nullptr;
    engine::GameObject* BuyCityBut = nullptr;
    engine::Image* BuyButtonImage = nullptr;
    engine::Text* PriceText = nullptr;
};

// A city's marker on the ground; its selection mark shows on the selected city.
struct CityDotView {
    engine::GameObject* dot = nullptr;
    engine::Animator* animator = nullptr;  // "Play" pulses the mark
    engine::GameObject* SelectionMark = nullptr;
};

// One row of the gem train's stop list.
struct StopRowView {
    engine::GameObject* row = nullptr;
    engine::Text* GemsText = nullptr;
    engine::Text* TimeText = nullptr;
    engine::GameObject* NextStopMark = nullptr;
};

// The gem-train panel that slides in from below, and its collect dialog.
struct GemTrainPanelView {
    engine::GameObject* GemTrainPanel = nullptr;
    engine::GameObject* GemTrainLocked = nullptr;
    engine::GameObject* GemTrainUnlocked = nullptr;
    engine::GameObject* UnlockButton = nullptr;
    engine::GameObject* UnlockTutorPan = nullptr;
    engine::Image* NextStopImage = nullptr;
    engine::Image* InfoImg = nullptr;              // the handle's icon
    engine::GameObject* GemTrainHeader = nullptr;  // a drag up or down on it slides the panel
    engine::Text* ReadyGemsText = nullptr;
    engine::Text* TimerText = nullptr;
    engine::Text* NextStopText = nullptr;
    engine::GameObject* CollectButton = nullptr;
    std::array<StopRowView, kMapStops> CityPanels{};
    engine::Text* TotalGemsText = nullptr;
    engine::Text* TotalTimeText = nullptr;
    engine::GameObject* ScrollViewContent = nullptr;  // the stop list, scrolled by a drag

    engine::GameObject* GemsPanel = nullptr;  // the collect dialog
    engine::Text* CollectGemsText = nullptr;
    // GemsCollectBut with its label as the plain amount, AdGemsCollectBut with X3GemsText.
    AdOffer collectOffer;
};

struct WorldMapView {
    std::array<CityButtonView, GameData::kCities> CityButtons{};
    std::array<CityDotView, GameData::kCities> CityDots{};
    // Road k joins city k to city k + 1; the train follows it on the trip to stop k.
    std::vector<engine::GameObject*> Roads;
    std::array<engine::GameObject*, GameData::kCities> TreesParents{};
    // Building group c holds city c's landmarks in the order the city reveals them.
    std::array<engine::GameObject*, GameData::kCities> Buildings{};
    GemTrainPanelView gemTrain;
    engine::Image* HomeCityImg = nullptr;  // the home button shows the city it leads back to

    // Pictures.
    std::vector<std::string> PrestigeSprites;  // a line at prestige p >= 1 shows entry p - 1
    std::string GreyUpdBut = "GreyUpdButton";  // a city's buy button when it is too dear
    std::string BuyButtonSprite = "YellowButton";
    std::array<std::string, kMapStops> CitySprites{};  // entry k: the city of stop k
    std::string InfoSprite = "Info";
    std::string CloseSprite = "Close";
};

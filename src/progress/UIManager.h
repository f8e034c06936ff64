#pragma once
// The city screen: the upgrade texts, the line buttons with their badges, the line panel and its
// prestige section, the profit display, the golden-metro panel, the world-map badge and the
// developer shortcuts. It holds no game state: every text is derived from GameData.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdOffer.h"
#include "economy/GameData.h"
#include "economy/RankedAmount.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine
class AvailabelUpgradesCounter;
class CityLines;
class GameProgress;

class UIManager : public engine::ComponentOf<UIManager> {
  public:
    static UIManager* instance;
    static constexpr int kPrestigeSprites = 13;

    // The line buttons of a city, in line order, each with its badge. A scene shows one city,
    // so the screen has one row of five that is dressed for the selected city.
    struct TrackUpgGroup {
        engine::GameObject* group = nullptr;
        std::array<engine::GameObject*, GameData::kTracksPerCity> buttons{};
        std::array<AvailabelUpgradesCounter*, GameData::kTracksPerCity> badges{};
        std::array<engine::Text*, GameData::kTracksPerCity> labels{};  // the line's name on its button
        std::array<engine::Image*, GameData::kTracksPerCity> faces{};  // tinted with the line's colour
    };

    // Line buttons.
    TrackUpgGroup TrackUpgButts;
    // The line names of every city, by city and line number (passed to SetLineName).
    std::array<std::array<std::string, GameData::kTracksPerCity>, GameData::kCities> TrackNames{};

    // Line upgrade panel.
    engine::GameObject* TrackUpgPanel = nullptr;
    engine::Text* LineName = nullptr;
    engine::Image* TrackUpgTrainImg = nullptr;
    std::vector<engine::Image*> TrackUpgPanelImages;
    std::vector<engine::Text*> ColorPrestigeTexts;
    engine::GameObject* ButtonsPanel = nullptr;
    engine::GameObject* PrestigeUpgPanel = nullptr;
    engine::Text* TrainsAmountDataText = nullptr;
    engine::Text* TrainsAmountUpgCostText = nullptr;
    engine::Text* StationsAmountDataText = nullptr;
    engine::Text* StationAmountUpgCostText = nullptr;
    engine::Text* PrestigesUpgCostText = nullptr;
    engine::Image* CurrentPrestige = nullptr;
    engine::Image* NextPrestige = nullptr;
    engine::GameObject* Arrow = nullptr;
    engine::Image* GotPrestigeImg = nullptr;
    // Entry k is the picture of prestige level k + 1.
    std::array<std::string, kPrestigeSprites> PrestigeSprites{};
    AdOffer prestigeOffer;  // take: PrestigeUpgBut (gems), ad: AdPrestigeUpgBut

    // City-wide upgrade texts.
    engine::Text* TicketPriceDataText = nullptr;
    engine::Text* TicketPriceUpgCostText = nullptr;
    engine::Text* TrainSpeedDataText = nullptr;
    engine::Text* TrainSpeedUpgCostText = nullptr;
    engine::Text* TracksAmountDataText = nullptr;
    engine::Text* TracksAmountUpgCostText = nullptr;

    // Profit display.
    engine::GameObject* ProfitMultiplyerPan = nullptr;
    engine::Text* moneyCoeffText = nullptr;

    // World-map button and its badge.
    engine::GameObject* WorldMapBut = nullptr;
    engine::GameObject* WorldMapCounterImg = nullptr;
    engine::Text* WorldMapCounterText = nullptr;

    // Golden-metro panel.
    engine::GameObject* GoldMetroPanel = nullptr;
    AdOffer goldMetroOffer;

    // While any of these is shown, taps on the city do nothing.
    std::vector<engine::GameObject*> AllPanels;
    // Per city, the pictures of its five lines' trains, by line number.
    std::array<std::array<std::string, GameData::kTracksPerCity>, GameData::kCities> trainSprites{};
    // Makes the gem train when the app has none yet; it arrives with the world map.
    std::function<void(engine::Scene&)> GemTrain;
    // Tells the tutorial to show its open step; it arrives with the tutorial.
    std::function<void()> SetTutorPanels;

    std::string selectedLineName;
    // The developer panel (a level-up, a reset), opened with the F12 key.
    engine::GameObject* DevPanel = nullptr;

    UIManager() = default;
    UIManager(const UIManager&) = default;
    ~UIManager() override;

    // First phase: registers, unlocks the first city, makes the gem train when missing.
    void Awake() override;
    // Second phase: texts, line buttons, badges, profit display and world-map badge.
    void Start() override;
    // Developer keys: N a million in the selected city's money, F12 the developer panel.
    void Update() override;

    // The line buttons: SetLineName with the button's line name, then TrackUpgPanelOpen.
    void SetLineName(const std::string& line);
    void TrackUpgPanelOpen(int num);
    // Shows the selected city's buttons of its open lines.
    void SetTrackUpgButts();

    void AllTextsUpdate();
    void PrestigeTextsUpdate();
    void TrainSpeedTextsUpdate();
    void TicketPriceTextsUpdate();
    void TracksAmountTextsUpdate();
    void TrainsAmountTextsUpdate();
    void StationsTextsUpdate();

    // Sets MoneyCoefficient to c, recomputes the total and shows it ("x1.02").
    void ProfitCoefficientUpdate(float c);
    // The world-map badge: affordable locked cities within reach, plus ready gems.
    void CheckWorldMapUpdates();
    bool AtLeastOnePanelIsActive() const;
    void LoadWorldMap();

    // Switches the line panel between its buttons and its prestige section (num: line 0..4).
    void CheckIfCanPrestigeUpgrade(int num);
    // Opens the golden-metro panel with a fresh bonus.
    void GoldenMetroPanelOpen();

    // Developer shortcuts: every stored key deleted and the city started afresh; a level-up.
    void ResetProgress();
    void QuickProgress();

    // The colour of line `num` of the open city (its road), white without a city.
    engine::Color LineColor(int num) const;
    // The station points of line `num` of the open city.
    int StationCount(int num) const;

    static void ResetStatics();

  private:
    // Hands the badges of the selected city's buttons to the progression manager.
    void SetAvailableUpgButts();
    void ShowProfit();

    CityLines* levelController = nullptr;
    GameProgress* gameProgress = nullptr;
};

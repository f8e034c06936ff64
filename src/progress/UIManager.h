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
#include "progress/CityHudView.h"
#include "progress/DevPanelView.h"
#include "progress/GoldMetroView.h"
#include "progress/LinePanelView.h"
#include "progress/UpgradeBarView.h"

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
    static constexpr int kPrestigeSprites = GameData::kMaxPrestige;  // one medal a level

    // The panels and bars of the city screen, handed over by the scene that builds them.
    LinePanelView linePanel;
    UpgradeBarView upgradeBar;
    GoldMetroView goldMetro;
    DevPanelView devPanel;
    CityHudView hud;

    // The line names of every city, by city and line number (passed to SetLineName).
    std::array<std::array<std::string, GameData::kTracksPerCity>, GameData::kCities> TrackNames{};
    // Entry k is the picture of prestige level k + 1.
    std::array<std::string, kPrestigeSprites> PrestigeSprites{};
    AdOffer prestigeOffer;  // take: PrestigeUpgBut (gems), ad: AdPrestigeUpgBut

    // Per city, the pictures of its five lines' trains, by line number.
    std::array<std::array<std::string, GameData::kTracksPerCity>, GameData::kCities> trainSprites{};
    // Makes the gem train when the app has none yet; it arrives with the world map.
    std::function<void(engine::Scene&)> GemTrain;
    // Tells the tutorial to show its open step; it arrives with the tutorial.
    std::function<void()> SetTutorPanels;

    std::string selectedLineName;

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

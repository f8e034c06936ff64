#pragma once
// The world map: the twelve city buttons, buying and entering a city, the roads and tree groups of
// the owned cities, the gem train's panels and collect dialog, and the pop-up of trees and
// landmarks.
#include <array>
#include <string>

#include "economy/GameData.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "worldmap/WorldMapView.h"

namespace engine {
class GameObject;
}
class MoneyManager;

class WorldMapController : public engine::ComponentOf<WorldMapController> {
  public:
    static WorldMapController* instance;

    static constexpr int kCityMission = 16;  // "Unlock a new city"
    // The gem-train panel's top edge above the bottom of the screen, open and closed.
    static constexpr float kPanelOpenTop = 820, kPanelClosedTop = 220;
    static constexpr float kPanelSlideSeconds = 0.5f;
    // How far the stop list scrolls.
    static constexpr float kScrollRange = 265;
    static constexpr float kPopSeconds = 0.25f, kPopGrowth = 1.3f;
    static constexpr float kTreeInterval = 0.15f;
    static constexpr float kLandmarksDelay = 0.4f;

    // Set with the scene.
    WorldMapView view;

    // Entry n is 1 when city n is owned; city 0 always is.
    std::array<int, GameData::kCities> UnlockedCity{};
    int availableCities = 1;
    int boughtCities = 0;  // owned cities beyond the first; also the gem train's stop count
    int StopNum = 0;
    bool gemTrainOpened = false;

    ~WorldMapController() override;
    void Awake() override;   // registers, counts the available cities, draws the buttons
    void Start() override;   // the gem train, the landmarks, the roads, the panels, the trees
    void Update() override;  // keeps the stop list within its range
    // The game paused or closed on the map: the moment is kept, so that the gem train, which
    // counts the time on the map itself, is caught up with the closed time alone.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // --- Cities ------------------------------------------------------------------------------
    void BuyCity(int id);
    void LoadCity(int num);
    void Home();
    void SetCityButtons();
    void CheckBoughtCities();
    void SetRoads();

    // --- Gem train ---------------------------------------------------------------------------
    void UnlockGemTrain();
    void OpenGemTrainPanel();
    // A drag of `dy` canvas units on the panel's header: up opens it, down closes it.
    void DragGemTrainPanel(float dy);
    void GetGemsPanelOpen();
    void CollectGems(int x);
    void CollectGemsWithAd();
    void SetMainPanels();
    void SetCityPanels();
    void CalculateTotalData();
    static std::string GetTimeWithMinutes(float minutes);

    // --- Pop-ups -----------------------------------------------------------------------------
    void StartTreesAnim(int id);
    // The pop of one tree or building of normal scale `startScale`, `time` seconds each way.
    engine::Routine TreeScale(engine::GameObject& tree, float time, engine::Vec3 startScale);
    // How many landmarks city `city` has revealed, as the last city scene's building display
    // left the count.
    static int RevealedLandmarks(int city);

    static void ResetStatics();

  private:
    void RecordClosed();
    void GemTrainStart();
    void ShowTreeGroups();
    engine::Routine LandmarksPop();
    engine::Routine TreesAnim(int id);
    bool VibrationOn() const;

    MoneyManager* moneyManager = nullptr;
};

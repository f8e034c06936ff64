#pragma once
// The city grows with its city-wide upgrades: its buildings appear one after another in their
// order, a new one popping in, and the landmarks ("Attraction") are counted for the world map.
#include <array>
#include <cstdint>
#include <vector>

#include "economy/GameData.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace engine {
class GameObject;
}
class MissionsSystem;

class VisualProgress : public engine::ComponentOf<VisualProgress> {
  public:
    static constexpr float kPopSeconds = 0.25f;  // to 130 %, then as long back
    static constexpr float kPopScale = 1.3f;
    static constexpr float kAllShownShare = 0.9f;  // of the upgrades, at which all are shown
    static constexpr int kBuildingMission = 12;    // "Unlock 1 new building"

    // Landmarks that have appeared, by city; the world map shows as many (game-wide).
    static std::array<int32_t, GameData::kCities> WorldMapBuildings;

    // The city's buildings in the order they appear; the city set-up hands them over when
    // the city is made.
    std::vector<engine::GameObject*> Buildings;
    // City-wide upgrades at which every building stands (37.8 with the game's limits).
    float maxUpgrades = 0;
    MissionsSystem* missionsSystem = nullptr;

    // Second phase: hides the buildings, shows those already earned, loads the landmark counts.
    void Start() override;

    // Shows the buildings the city's upgrades have earned. With `withAnim`, one shown for the
    // first time pops in, counts as a landmark when it is one and advances the mission.
    void VisualUpdate(bool withAnim);
    // How many of `buildings` stand after `upgrades` city-wide upgrades.
    static int EarnedBuildings(int32_t upgrades, float maxUpgrades, size_t buildings);

    static void ResetStatics();

  private:
    void PopIn(engine::GameObject& building);
    engine::Routine BuildingScale(engine::GameObject& building, float time,
                                  engine::Vec3 startScale);
};

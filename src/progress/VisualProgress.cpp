/*
 * Decides how many buildings of the selected city stand from its count of city-wide upgrades, and
 * shows them in list order. Start restores the earned ones silently; a later VisualUpdate with
 * animation sends each newly shown building through PopIn, which also counts landmarks and
 * advances the mission. Buildings are only added by an update, never hidden again.
 */
#include "progress/VisualProgress.h"

#include <algorithm>
#include <cmath>

#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "economy/SafeMath.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"
#include "progress/LevelSystem.h"

static const engine::GameWideReset kGameWideReset{&VisualProgress::ResetStatics};

std::array<int32_t, GameData::kCities> VisualProgress::WorldMapBuildings{};

namespace {
constexpr const char* kAttractionTag = "Attraction";
}  // namespace

void VisualProgress::Start() {
    missionsSystem = scene().FindObjectOfType<MissionsSystem>();
    // Must be set before VisualUpdate: at 0, EarnedBuildings reports no buildings.
    maxUpgrades =
        (GameData::MaxTicketCoeff + GameData::MaxTracksAmount + GameData::MaxTrainSpeedCoeff) *
        kAllShownShare;
    for (engine::GameObject* building : Buildings)
        if (building) building->SetActive(false);
    // No animation here, so restored buildings do not raise the landmark count or the mission
    // again.
    VisualUpdate(false);
    for (int c = 0; c < GameData::kCities; ++c)
        WorldMapBuildings[c] = prefs().GetInt(PrefKeys::Indexed(PrefKeys::WorldMapBuildings, c), 0);
}

int VisualProgress::EarnedBuildings(int32_t upgrades, float maxUpgrades, size_t buildings) {
    if (buildings == 0 || !(maxUpgrades > 0)) return 0;
    const float n = static_cast<float>(buildings);
    // The upgrades are divided by the step per building. With a maximum of 37.8 and 10 buildings a
    // step is 3.78, so 8 upgrades give about 2.1 and 2 buildings stand.
    const float x = static_cast<float>(upgrades) / (maxUpgrades / n);
    // Past the last building every one stands; a count the game never writes shows none.
    if (!(x > 0)) return 0;
    return x >= n ? static_cast<int>(buildings) : static_cast<int>(std::trunc(x));
}

void VisualProgress::VisualUpdate(bool withAnim) {
    const int city = LevelSystem::SelectedCity;
    const int32_t upgrades = safe::At(GameData::TotalUpgradesCount, city, 0);
    const int shown = EarnedBuildings(upgrades, maxUpgrades, Buildings.size());
    for (int i = 0; i < shown; ++i) {
        engine::GameObject* building = Buildings[i];
        if (!building) continue;
        // Tested before SetActive, since only a building still hidden is new; PopIn shrinks it to
        // nothing before it becomes visible.
        if (!building->activeSelf() && withAnim) PopIn(*building);
        building->SetActive(true);
    }
}

void VisualProgress::PopIn(engine::GameObject& building) {
    const int city = LevelSystem::SelectedCity;
    if (building.tag == kAttractionTag && GameData::IsCity(city)) {
        WorldMapBuildings[city] = safe::Saturate(int64_t{WorldMapBuildings[city]} + 1);
        prefs().SetInt(PrefKeys::Indexed(PrefKeys::WorldMapBuildings, city),
                       WorldMapBuildings[city]);
    }
    // The original scale is kept before it is zeroed, because the routine needs it as its target.
    const engine::Vec3 scale = building.localScale;
    building.localScale = {0, 0, 0};
    StartRoutine(BuildingScale(building, kPopSeconds, scale));
    if (missionsSystem && MissionsSystem::MissionSelectedAndNotCompleted(kBuildingMission))
        missionsSystem->AddValueToMission(kBuildingMission);
}

engine::Routine VisualProgress::BuildingScale(engine::GameObject& building, float time,
                                              engine::Vec3 startScale) {
    return engine::PopScale(engine().tweens(), building, startScale, kPopScale, time);
}

void VisualProgress::ResetStatics() {
    WorldMapBuildings.fill(0);
}

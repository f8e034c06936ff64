/*
 * Shows the maximum image once the selected city's speed coefficient reaches MaxTrainSpeedCoeff,
 * and the priced face below it.
 */
#include "progress/SpeedUpgButton.h"

#include "economy/GameData.h"
#include "progress/LevelSystem.h"

void SpeedUpgButton::ButtonCheck() {
    const int city = LevelSystem::SelectedCity;
    if (!GameData::IsCity(city)) return;
    Show(GameData::TrainSpeedUpgradeCoefficients[city] < GameData::MaxTrainSpeedCoeff,
         GameData::TrainSpeedUpgCost);
}

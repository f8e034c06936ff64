/*
 * Shows the maximum image once the selected city's open lines reach MaxTracksAmount, and the
 * priced face below it.
 */
#include "progress/TracksUpgButton.h"

#include "economy/GameData.h"
#include "progress/LevelSystem.h"

void TracksUpgButton::ButtonCheck() {
    const int city = LevelSystem::SelectedCity;
    if (!GameData::IsCity(city)) return;
    Show(GameData::TracksAmountInCity[city] < GameData::MaxTracksAmount,
         GameData::TracksAmountUpgCost);
}

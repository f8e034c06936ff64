/*
 * Shows the maximum image once the selected city's ticket coefficient reaches MaxTicketCoeff, and
 * the priced face below it.
 */
#include "progress/TicketUpgButton.h"

#include "economy/GameData.h"
#include "progress/LevelSystem.h"

void TicketUpgButton::ButtonCheck() {
    const int city = LevelSystem::SelectedCity;
    if (!GameData::IsCity(city)) return;
    Show(GameData::TicketPriceCoefficient[city] < GameData::MaxTicketCoeff,
         GameData::TicketPriceUpgCost);
}

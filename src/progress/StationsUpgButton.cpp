/*
 * Checks the selected line's stations against the count the caller passes: with 6 points, 5
 * stations still show the priced face and 6 the maximum image.
 */
#include "progress/StationsUpgButton.h"

#include "economy/GameData.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "progress/LineUpgButtonLook.h"

void StationsUpgButton::ButtonCheck(engine::Color requiredColor, int stationsMaxAmount) {
    auto line = GameData::LineIndex(GameProgress::SelectedTrackNum, LevelSystem::SelectedCity);
    if (!line) return;
    ShowLineUpgButton(background, maxUpgImg, GameData::StationsAmount[*line] < stationsMaxAmount,
                      GameData::StationsAmountUpgCost, requiredColor);
}

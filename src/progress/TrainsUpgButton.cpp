/*
 * Checks the selected line's trains against MaxTrains, a limit shared by all lines, so unlike the
 * stations button it needs only the colour from its caller.
 */
#include "progress/TrainsUpgButton.h"

#include "economy/GameData.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "progress/LineUpgButtonLook.h"

void TrainsUpgButton::ButtonCheck(engine::Color requiredColor) {
    auto line = GameData::LineIndex(GameProgress::SelectedTrackNum, LevelSystem::SelectedCity);
    if (!line) return;
    ShowLineUpgButton(background, maxUpgImg, GameData::TrainsAmount[*line] < GameData::MaxTrains,
                      GameData::TrainsAmountUpgCost, requiredColor);
}

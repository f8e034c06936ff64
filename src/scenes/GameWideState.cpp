/*
 * Puts the static values that the game's classes keep back to their starting state, by calling
 * each class's own ResetStatics in turn. Static values outlive the scene objects that use them, so
 * building a scene again does not by itself renew them.
 */
#include "ads/AdsManager.h"
#include "boosts/BoostState.h"
#include "boosts/BoostSystem.h"
#include "offline/OfflineEarn.h"
#include "settings/SettingsSystem.h"
#include "shop/ShopManager.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "lines/LevelController.h"
#include "missions/MissionsSystem.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "progress/TutorialController.h"
#include "progress/UIManager.h"
#include "progress/VisualProgress.h"
#include "scenes/GameScenes.h"
#include "worldmap/GemTrainController.h"
#include "worldmap/WorldMapController.h"

// Each class that keeps game-wide values resets them here as it lands.
void ResetGameWideState() {
    // A class that gains static values needs its own call in this list, or they carry over into
    // the next game started in the same process.
    GameData::ResetStatics();
    MoneyManager::ResetStatics();
    LevelSystem::ResetStatics();
    LevelController::ResetStatics();
    GameProgress::ResetStatics();
    UIManager::ResetStatics();
    MissionsSystem::ResetStatics();
    AdsManager::ResetStatics();
    BoostState::ResetStatics();
    BoostSystem::ResetStatics();
    OfflineEarn::ResetStatics();
    ShopManager::ResetStatics();
    SettingsSystem::ResetStatics();
    TutorialController::ResetStatics();
    VisualProgress::ResetStatics();
    GemTrainController::ResetStatics();
    WorldMapController::ResetStatics();
}

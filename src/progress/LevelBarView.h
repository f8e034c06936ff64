#pragma once
// The controls of the experience bar and the level-up panel, built by the scene and handed to
// the progression manager: the bar's fill, the button that replaces the bar once it is full,
// and the panel with its bonus and its two take buttons.
#include "ads/AdOffer.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

struct LevelBarView {
    engine::GameObject* LevelProgressPan = nullptr;
    engine::Image* ProgressFill = nullptr;
    engine::GameObject* LevelUpButton = nullptr;
    engine::GameObject* LevelUpPanel = nullptr;
    AdOffer offer;  // TakeLevelUpBut with LevelUpBonusText, AdLevelUpBut with its amount
};

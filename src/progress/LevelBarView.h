#pragma once
// The controls of the experience bar and the level-up panel, built by the scene and handed to
// the progression manager: the bar's fill, the button that replaces the bar once it is full,
// and the panel with its bonus and its two take buttons.
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

struct LevelBarView {
    engine::GameObject* LevelProgressPan = nullptr;
    engine::Image* ProgressFill = nullptr;
    engine::GameObject* LevelUpButton = nullptr;
    engine::GameObject* LevelUpPanel = nullptr;
    engine::Text* LevelUpBonusText = nullptr;
    engine::Text* AdLevelUpBonusText = nullptr;
    engine::GameObject* TakeLevelUpBut = nullptr;
    engine::GameObject* AdLevelUpBut = nullptr;
};

#pragma once
// The city screen's always-shown parts: the top bar with the city, level, experience bar, cash
// and gems, and the level-up panel.
#include "ads/AdOffer.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

struct Hud {
    engine::GameObject* topBar = nullptr;
    engine::Image* CityImg = nullptr;
    engine::Text* LevelText = nullptr;
    engine::GameObject* LevelProgressPan = nullptr;
    engine::Image* ProgressFill = nullptr;
    engine::GameObject* LevelUpButton = nullptr;
    engine::Text* MoneyText = nullptr;
    engine::Text* GemsText = nullptr;
    // The same two counters above the level-up panel's dim backdrop, so the bonus is seen
    // landing in the cash.
    engine::Text* PanelMoneyText = nullptr;
    engine::Text* PanelGemsText = nullptr;
    engine::GameObject* MainGemImg = nullptr;
    // The profit coefficient ("x1.02"), shown while it is above 1.
    engine::GameObject* ProfitMultiplyerPan = nullptr;
    engine::Text* moneyCoeffText = nullptr;
    // The lower part of the screen, where the upgrade rows sit.
    engine::GameObject* bottomBar = nullptr;
    // The level-up panel.
    engine::GameObject* LevelUpPanel = nullptr;
    AdOffer levelUpOffer;
};

class GameProgress;
class UIManager;

// The top and bottom bars.
Hud BuildHud(engine::GameObject& canvas);
// The level-up panel, built after every other screen so that its backdrop covers them.
void BuildLevelUpPanel(engine::GameObject& canvas, Hud& hud);
// Hands the experience bar and the level-up panel to the progression manager.
void ConnectLevelBar(GameProgress& progress, const Hud& hud);
// Hands the profit display to the city screen.
void ConnectProfitDisplay(UIManager& ui, const Hud& hud);

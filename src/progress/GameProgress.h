#pragma once
// The progression manager of the city: the one entry of every earning, the experience bar and
// the level-up (the five upgrades join it later).
#include <string>

#include "economy/RankedAmount.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class MoneyManager;
class LevelSystem;

class GameProgress : public engine::ComponentOf<GameProgress> {
  public:
    static GameProgress* instance;
    static int SelectedTrackNum;       // the line whose panel was opened last
    static RankedAmount XP;            // experience that fills the bar at this level
    static RankedAmount LevelUpBonus;  // cash paid at the next level-up

    // Controls of the city screen, set with the scene.
    engine::Image* ProgressFill = nullptr;
    engine::GameObject* LevelUpPanel = nullptr;
    engine::GameObject* LevelProgressPan = nullptr;
    engine::GameObject* LevelUpButton = nullptr;
    engine::Text* LevelUpBonusText = nullptr;
    engine::Text* AdLevelUpBonusText = nullptr;
    engine::GameObject* TakeLevelUpBut = nullptr;
    engine::GameObject* AdLevelUpBut = nullptr;
    std::string GreyUpdButton = "GreyUpdButton";

    void Awake() override;
    void Start() override;

    // Every earning enters here: cash while the bar is not full, experience always.
    void ProgressUpdate(RankedAmount value);
    void ProgressSliderUpdate();
    // Fills the level-up panel as it opens.
    void SetLevelUpBonus();
    // Takes the level-up with the bonus times x.
    void NextLevel(int x);
    void NextLevelWithAd();

    static void ResetStatics();

  private:
    void ResetXP();
    float Fill() const;
    void ShowBar(bool bar);

    MoneyManager* moneyManager = nullptr;
    LevelSystem* levelSystem = nullptr;
};

#pragma once
// The progression manager of the city: the one entry of every earning, the experience bar and
// the level-up, and (later) the five upgrades.
#include "economy/RankedAmount.h"
#include "platform/Component.h"

class GameProgress : public engine::ComponentOf<GameProgress> {
public:
    static GameProgress* instance;
    static int SelectedTrackNum;           // the line whose panel was opened last
    static RankedAmount XP;                // experience that fills the bar at this level
    static RankedAmount LevelUpBonus;      // cash paid at the next level-up

    // Every earning enters here: cash while the bar is not full, experience always.
    void ProgressUpdate(RankedAmount value);
    void ProgressSliderUpdate();
    void SetLevelUpBonus();
    void NextLevel(int x);
    void NextLevelWithAd();

    static void ResetStatics();
};

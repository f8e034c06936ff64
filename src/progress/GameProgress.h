#pragma once
// The progression manager of the city: the one entry of every earning, the experience bar, the
// level-up, the five upgrades with their buttons and badges, the prestige of a line and the
// golden-metro bonus.
#include <array>
#include <string>
#include <vector>

#include "economy/GameData.h"
#include "economy/RankedAmount.h"
#include "platform/Component.h"
#include "platform/Ui.h"
#include "progress/LevelBarView.h"
#include "sound/Throttle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class AvailabelUpgradesCounter;
class CityLines;
class LevelSystem;
class LineBoosts;
class MainUpgButton;
class MoneyManager;
class StationsUpgButton;
class TrainsUpgButton;
class UIManager;
class VisualProgress;

class GameProgress : public engine::ComponentOf<GameProgress> {
  public:
    static GameProgress* instance;
    static int SelectedTrackNum;         // the line whose panel was opened last
    static RankedAmount XP;              // experience that fills the bar at this level
    static RankedAmount LevelUpBonus;    // cash paid at the next level-up
    static RankedAmount GoldMetroBonus;  // offered by the open golden-metro panel

    // The experience bar and the level-up panel, set with the scene.
    LevelBarView levelBar;
    // Played at a level-up and at a line reset, with their sounds.
    engine::ParticleEffect* celebration = nullptr;
    // The line panel's two buttons, named by the scene; the city-wide ones are found at start.
    TrainsUpgButton* trainsUpgButton = nullptr;
    StationsUpgButton* stationsUpgButton = nullptr;
    std::vector<MainUpgButton*> mainUpgButtons;
    // The badges of the selected city's line buttons, by line number (the city screen fills it).
    std::array<AvailabelUpgradesCounter*, GameData::kTracksPerCity> availabelUpgrades{};
    // The trains ring it for their fares: one chime for all those of a moment.
    sound::Throttle fareChime{sound::kFareGap};

    void Awake() override;
    void Start() override;
    // Brings the city screen up to date once a frame, after the earnings of the frame.
    void LateUpdate() override;

    // Every earning enters here: cash while the bar is not full, experience always.
    void ProgressUpdate(RankedAmount value);
    // A bonus taken from a panel: the exact amount times `times` that the panel showed, in cash
    // even while the bar is full, and as much experience.
    void TakeBonus(RankedAmount amount, int32_t times);
    void ProgressSliderUpdate();
    // The experience bar is full: fares then add experience only, until the level-up is taken.
    bool BarFull() const { return xpFraction_ >= 1; }
    // Fills the level-up panel as it opens.
    void SetLevelUpBonus();
    // Takes the level-up with the bonus times x.
    void NextLevel(int x);
    void NextLevelWithAd();

    // The five upgrades: each refuses at its limit or when too dear, else takes the price,
    // raises and stores the level and refreshes prices, texts, buttons and badges. Trains and
    // stations belong to the selected line (SelectedTrackNum).
    void TicketPriceUpgrade();
    void TrainSpeedUpgrade();
    void TracksAmountUpgrade();
    void TrainsAmountUpgrade();
    void StationsUpgrade();
    // Every upgrade button (the line panel's only while it is shown), then the badges.
    void CheckAllButtons();
    // The badges of the open lines.
    void CheckAvailableUpgrades();

    // Resets the selected line to one station and one train, one prestige level up; costs the
    // line's gem price unless an advertisement paid for it.
    void PrestigeUpgrade(bool withAd);
    void PrestigeUpgradeWithAd();
    // Pays the golden-metro bonus times x and closes its panel.
    void TakeGoldMetroBonus(int x);
    void TakeMetroBonusWithAd();

    static void ResetStatics();

  private:
    void ResetXP();
    void ShowBar(bool bar);

    // After every earning and level-up: buttons, badges and the world-map badge.
    void CheckScreen();
    // The buildings a city-wide purchase earns; they arrive with the visual progress.
    void VisualUpdate(bool withAnim);
    void AdvanceMission(int id);
    bool LinePanelShown() const;
    // The first steps of every purchase: false when refused, else the price has been taken.
    bool Pay(bool atLimit, RankedAmount price);
    void CountCityUpgrade();

    bool screenStale_ = false;  // earnings came in since the screen was last brought up to date
    float xpFraction_ = 0;      // how full the experience bar is, 0 to 1; the bar shows it
    MoneyManager* moneyManager = nullptr;
    LevelSystem* levelSystem = nullptr;
    UIManager* uiManager = nullptr;
    CityLines* levelController = nullptr;
    LineBoosts* touchSystem = nullptr;
    VisualProgress* visualProgress = nullptr;
};

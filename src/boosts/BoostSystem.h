#pragma once
// The timed bonuses of the city: every 45 to 70 s a boost is offered for 7 s (all lines six or
// four times as fast, or every touch bursting all lines), taken plainly or for twice the time
// with an advertisement; and money x2, all profit doubled for 300 s after an advertisement,
// which goes on across a change of scene but not past the end of the process.
#include <array>
#include <string>

#include "boosts/BoostState.h"
#include "boosts/BoostView.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class LevelController;
class MissionsSystem;
class TouchSystem;
class UIManager;

class BoostSystem : public engine::ComponentOf<BoostSystem> {
  public:
    static constexpr int kKinds = BoostView::kKinds;
    enum Kind { kFrenzy = 0, kX4 = 1, kTapBoost = 2 };
    static constexpr float kOfferWaitMin = 45, kOfferWaitMax = 70;
    static constexpr float kOfferSeconds = 7;
    static constexpr float kMoneyX2Seconds = 300;
    static constexpr int kLengthFactor = 3;  // `mult` from the first opening of the panel on
    static constexpr int kBaseSeconds = 2, kTapBoostBaseSeconds = 9;
    static constexpr int kFrenzyFactor = 6, kX4Factor = 4;
    static constexpr float kTapEffectScale = 5;
    static constexpr int kBoostMission = 8;  // "Use 1 boost"

    static BoostSystem* instance;
    // Game-wide: a boost runs; the running one is "Tap Boost!" (kept with the tap handler's
    // flags); seconds of the running money x2 used so far.
    static inline bool& Boosted = BoostState::Boosted;
    static inline bool& BoostAllLines = BoostState::BoostAllLines;
    static float elapsedSeconds;

    std::array<std::string, kKinds> boostTexts{"Frenzy Boost!", "X4 Boost!", "Tap Boost!"};
    std::array<std::string, kKinds> BoostSprites{};
    BoostView view;
    // The tap effect, five times its size while "Tap Boost!" runs.
    engine::GameObject* TapParticle = nullptr;

    int rndBoost = 0;  // the kind offered last
    int mult = 1;      // length factor, 3 from the first opening of the panel on
    bool checkMoneyX2But = true;

    ~BoostSystem() override;
    void OnCopied() override;
    void Awake() override;
    // Second phase: the offers begin, and a money x2 of the scene before goes on.
    void Start() override;
    // The money x2 button follows whether an advertisement is ready.
    void Update() override;

    // Bound to each offer icon.
    void BoostPanelOpen();
    // x = 1 from the plain take, 2 from the "Boost" advertisement.
    void TakeBoost(int x);
    void TakeBonusWithAd();
    // The panel closed without a take: the next offer wait begins.
    void CloseBoostPanel();
    void MoneyX2ButFunc();
    // Profit doubled for `seconds`; nothing when `seconds` is 0 or less.
    void MoneyX2(float seconds);

    // The countdown texts: "00:53", "00:07" of a boost; "04:59", "04:07" of money x2.
    static std::string BoostTimerText(float remaining);
    static std::string MoneyX2Text(float remaining);
    // The seconds a boost of `kind` runs for `x` (1 plain, 2 with an advertisement).
    int BoostSeconds(int kind, int x) const;

    static void ResetStatics();

  private:
    engine::Routine BoostSuggest();
    engine::Routine TimerOfSuggestedBoost(engine::Image* img);
    engine::Routine BoostTimer(float t);
    engine::Routine MoneyX2TimerCounter(float startSeconds);
    void EndMoneyX2();
    void AdvanceMission();

    engine::RoutineHandle suggestCor, timerCor, boostTimerCor, moneyX2Cor;
    TouchSystem* touchSystem = nullptr;
    UIManager* uiManager = nullptr;
    MissionsSystem* missionsSystem = nullptr;
    LevelController* levelController = nullptr;
};

#pragma once
// The first-time guide of the city: four steps (tap trains, open a line, buy an upgrade in it,
// level up), each with its panel, each passed by doing it and stored at once. Passing the
// level-up ends the guide.
#include <array>
#include <cstdint>

#include "platform/Component.h"

namespace engine {
class GameObject;
class PreferencesStore;
}  // namespace engine

class TutorialController : public engine::ComponentOf<TutorialController> {
  public:
    static constexpr int kPanels = 4;  // steps 0 to 3
    static constexpr int kStoredSteps = 4;
    static constexpr int kTapsToPass = 7;  // the 7th counted tap passes step 0
    // Stored by number; the buy step came after the others and takes the free entry 3, but is
    // shown third, in the opened line's panel: an open panel with nothing bought taught nothing.
    enum Step { kTapTrains = 0, kOpenLine = 1, kLevelUp = 2, kBuyUpgrade = 3 };

    static TutorialController* instance;
    // Game-wide: 1 once step i is passed ("PassedTutors" + i); the taps counted for step 0.
    static std::array<int32_t, kStoredSteps> PassedTutors;
    static int TrainClickCount;

    // The panels by step, set with the scene; all start hidden.
    std::array<engine::GameObject*, kPanels> TutorPanels{};

    ~TutorialController() override;
    void Awake() override;  // registers the instance
    // Second phase: unless the guide is over, loads the steps and shows the open one.
    void Start() override;

    // Shows the panel of the first open step but the level-up's (the experience bar shows that
    // one). Called by the steps' detections: the line panel's is the city screen's own.
    void SetTutorPanels();

    // The detections. A tap that boosted a line (no panel open, no timed boost running).
    void CountTrainTap();
    // An upgrade bought: the buy step passes once the line's panel has been opened.
    void UpgradeBought();
    // The experience bar is full: the level-up step's panel, while that step is open.
    void ShowLevelUpStep();
    // The level-up panel has been filled: the last step passes and the guide is over.
    void LevelUpPanelFilled();

    // Whether step `step` still waits to be passed, as the store and the flags say.
    bool StepOpen(int step) const;
    static bool TutorialOver(const engine::PreferencesStore& prefs);

    static void ResetStatics();

  private:
    void LoadSteps();
    void Pass(int step);
};

#pragma once
// The first-time guide of the city: three steps (tap trains, open a line, level up), each with
// its panel, each passed by doing it and stored at once. Passing the last ends the guide.
#include <array>
#include <cstdint>

#include "platform/Component.h"

namespace engine {
class GameObject;
class PreferencesStore;
}  // namespace engine

class TutorialController : public engine::ComponentOf<TutorialController> {
  public:
    static constexpr int kPanels = 3;       // steps 0 to 2, the last one the level-up's
    static constexpr int kStoredSteps = 4;  // entry 3 is loaded but no step sets it
    static constexpr int kTapsToPass = 7;   // the 7th counted tap passes step 0
    enum Step { kTapTrains = 0, kOpenLine = 1, kLevelUp = 2 };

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

    // Shows the panel of the first open step but the last (the experience bar shows that one).
    // Called by the steps' detections: the line panel's is the city screen's own.
    void SetTutorPanels();

    // The detections. A tap that boosted a line (no panel open, no timed boost running).
    void CountTrainTap();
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

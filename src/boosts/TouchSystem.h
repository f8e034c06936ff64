#pragma once
// Taps on the city: a tap on a train (or its line) runs that line three times as fast for a
// moment, a tap on the golden train opens its bonus; every touch shows the tap effect. Also
// owns the speed factor of the five lines for the other boosts.
#include <array>
#include <functional>

#include "economy/GameData.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "progress/LineBoosts.h"

namespace engine {
class GameObject;
class ParticleEffect;
}  // namespace engine
class LevelController;
class MissionsSystem;
class UIManager;

class TouchSystem : public engine::ComponentOf<TouchSystem>, public LineBoosts {
  public:
    static constexpr float kBoostFactor = 3, kNormalFactor = 1;
    static constexpr float kBoostSeconds = 1.7f;
    static constexpr float kRayLength = 1000;
    static constexpr int kLineLayerMask = 1 << 10, kTrainLayerMask = 1 << 8;
    static constexpr int kGoldLayerMask = 1 << 9;
    static constexpr int kTapMission = 1;   // "Tap the metros 51 times"
    static constexpr int kGoldMission = 7;  // "Catch 1 golden train"

    std::array<engine::RoutineHandle, GameData::kTracksPerCity> stopBoostCor;
    engine::RoutineHandle stopAllLinesBoost;
    LevelController* levelController = nullptr;
    MissionsSystem* missionsSystem = nullptr;
    UIManager* uiManager = nullptr;
    engine::ParticleEffect* tapParticle = nullptr;  // the child "TapParticle"
    // Told of every tap that boosted a line: the tutorial counts them for its first step.
    std::function<void()> boostingTap;

    void OnCopied() override;
    void Start() override;
    // The frame's first pointer press on the city: the taps and the tap effect.
    void Update() override;

    // The touch surface's report of a press at a canvas point.
    void PointerDown(engine::Vec2 canvas);
    // All five lines of the city at three times their speed for 1.7 s.
    void BoostAllLines() override;
    bool TimedBoostRunning() const override;
    // All five lines at factor x; the taps' pending ends still put out their glows.
    void SetLinesAcceleration(int x);

  private:
    // A timed boost other than the taps' own runs every line at its speed.
    static bool TimedBoostSetsSpeed();
    void LineTap(int num);
    void GoldTrainTap(engine::GameObject& train);
    void SetFactor(int track, float factor);
    void SetBoostEffect(int track, bool on);
    engine::Routine StopTrainBoost(int num);
    engine::Routine stopBoostOfAllLines();
};

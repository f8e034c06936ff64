#pragma once
// The gem train's countdown: one object, made by the first city scene and kept across scene
// changes, that counts each trip down in real time in either scene, marks the stop's gems ready,
// and catches up on the time the app was away.
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class WorldMapSpawner;

class GemTrainController : public engine::ComponentOf<GemTrainController> {
  public:
    static GemTrainController* instance;
    // Seconds travelled on the current trip, as the countdown or the catch-up last put them.
    static float ElapsedSeconds;
    // Seconds left on the current trip, as the catch-up last put them.
    static float RemainingSeconds;
    // The countdown that runs, if one does; there is never more than one.
    static engine::RoutineHandle TimerCor;

    // The map's countdown text, next-stop caption and collect button, handed over at every map
    // start; nothing while the map is not up.
    engine::Text* TimerText = nullptr;
    engine::Text* NextStopText = nullptr;
    engine::GameObject* CollectButton = nullptr;
    // The map's spawner, which moves the train model, while the map is up.
    WorldMapSpawner* worldMapSpawner = nullptr;

    GemTrainController() = default;
    GemTrainController(const GemTrainController& o) : engine::ComponentOf<GemTrainController>(o) {}
    ~GemTrainController() override;

    void Awake() override;  // registers the instance
    // A new scene was built: the map's controls of before are gone with their scene, and a
    // train that the store no longer has unlocked stops.
    void OnSceneLoaded(const std::string& sceneName) override;

    // Starts a countdown of `seconds` into TimerCor. A countdown that still runs is stopped
    // first: it would otherwise end early and mark the next stop's gems ready too soon.
    void StartTimer(float seconds);
    // At a city-scene start, for `timeInSeconds` away (negative when the clock was set back).
    void CatchUp(float timeInSeconds);

    // The map hands its controls over (any may be null) and drops them when it goes.
    void LinkMap(engine::Text* timer, engine::Text* nextStop, engine::GameObject* collect);
    void UnlinkMap();
    // The map's look of a train standing at its stop with gems waiting.
    void ShowGemsReady();
    // The collect button in grey (travelling) or yellow (gems ready).
    void ColourCollectButton(bool ready);

    // The stop the train heads for or stands at, as stored.
    int StoredStop() const;
    bool GemsReady() const;

    static void ResetStatics();

  private:
    engine::Routine Timer(float seconds);
};

#pragma once
// The frame loop and everything a frame needs: time, random, scenes, input, routines, tweens,
// physics, the store and the outside services.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/GameTime.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/PreferencesStore.h"
#include "platform/Random.h"
#include "platform/RoutineScheduler.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/TextStoragePrefsBackend.h"
#include "platform/Tween.h"
#include "platform/Ui.h"

namespace engine {

struct Services {
    std::unique_ptr<RewardedAds> ads;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Audio> audio;
    SocialNetwork social;
    Haptics haptics;
    Clipboard clipboard;
    // Takes a backup of the stored game now (before an import replaces it); false when it
    // cannot. Empty: there are no backups.
    std::function<bool()> backUp;
    // Where the backups are kept (keys of `backupShelf` starting with `backupPrefix`), for the
    // settings panel to list them; none: no backups.
    TextStorage* backupShelf = nullptr;
    std::string backupPrefix;
    Log log;
};

class Engine {
  public:
    using SceneBuilder = std::function<void(Scene&)>;

    // Missing services get stand-ins: ads that fill, no analytics folder, the system clock,
    // silence.
    Engine(PreferencesStore& prefs, Services services = {}, uint64_t seed = 1);
    ~Engine();

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
    // Takes effect at the end of the frame (at once when no scene runs yet).
    void LoadScene(const std::string& name);
    // A load asked for that has not taken effect yet.
    bool loadPending() const { return !requested_.empty(); }
    // Whole frames run since the scene in place was loaded: 0 until its first frame (the one
    // that starts its objects) has run.
    long sceneFrames() const { return sceneFrames_; }

    // One frame of `realDt` seconds.
    void Tick(float realDt);
    void Pause(bool paused);  // the app goes to the background or comes back
    void Quit();              // the app closes

    Scene& scene() { return *scene_; }
    GameTime& time() { return time_; }
    Random& random() { return random_; }
    PreferencesStore& prefs() { return prefs_; }
    Input& input() { return input_; }
    RoutineScheduler& routines() { return routines_; }
    Tweens& tweens() { return tweens_; }
    Physics& physics() { return physics_; }
    Services& services() { return services_; }
    Audio& audio() { return *services_.audio; }
    const Log& log() const { return services_.log; }
    void SetTimeScale(float s) { time_.timeScale = s; }
    // The longest movement step (Component::MoveUpdate) in scaled seconds: a longer frame moves
    // in equal parts no longer than this, as a run of shorter frames would. 0, the default: one
    // step a frame, whatever its length.
    void SetMovementStep(float seconds) { movementStep_ = seconds; }
    // Nothing of the scene is ever drawn (the balance simulator): what is there only to be
    // seen, such as a fare floating up from a station, need not be made.
    void SetUnseen(bool unseen) { unseen_ = unseen; }
    bool unseen() const { return unseen_; }
    // A frame's parts at most: a stalled frame does not stall the next one too.
    static constexpr int kMaxMovementParts = 64;

    // Engine side: an object is going away; a component has woken.
    void Forget(const GameObject& o);
    void Awoken(Component& c) { unstarted_.push_back(&c); }
    void ScheduleInvoke(Component& c, const std::string& name, float delay);
    void CancelInvoke(const Component& c, const std::string& name);
    bool IsInvoking(const Component& c, const std::string& name) const;

  private:
    void SwitchScene(const std::string& name);
    void TellKeptObjects(const std::string& sceneName);
    void StartPending();
    // Started, enabled and shown: its steps run this frame.
    static bool Runs(const Component* c);
    void MoveAhead(double timeBefore, double realtimeBefore);
    void UpdateAll();
    int MovementParts() const;
    void LateUpdateAll();
    void RunInvokes();
    void EndOfFrame();
    template <class F>
    void ForEachBehaviour(F&& f);

    PreferencesStore& prefs_;
    Services services_;
    GameTime time_;
    Random random_;
    Input input_;
    UiEvents uiEvents_;
    RoutineScheduler routines_;
    Tweens tweens_;
    Physics physics_;
    std::unique_ptr<Scene> scene_;
    std::map<std::string, SceneBuilder> builders_;
    std::string requested_;
    long sceneFrames_ = 0;
    float movementStep_ = 0;
    int movementParts_ = 1;  // this frame's
    bool unseen_ = false;
    struct PendingInvoke {
        Component* target;
        std::string name;
        double at;
    };
    std::vector<PendingInvoke> invokes_;
    std::vector<Component*> unstarted_;     // woken, waiting for their first shown frame
    std::vector<Component*> updaters_;      // started components with a per-frame step
    std::vector<Component*> lateUpdaters_;  // started components with a late step
    std::vector<Component*> movers_;        // this frame's updaters with a movement step
    // The first unstartedHidden_ entries were hidden when looked at, at the scene's
    // shownRevision unstartedLookedAt_: while it stays, they still are.
    size_t unstartedHidden_ = 0;
    long unstartedLookedAt_ = -1;
};

}  // namespace engine

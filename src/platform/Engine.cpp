#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

Engine::Engine(PreferencesStore& prefs, Services services, uint64_t seed)
    : prefs_(prefs), services_(std::move(services)), random_(seed) {
    if (!services_.ads) services_.ads = std::make_unique<StandInAds>();
    if (!services_.analytics) services_.analytics = std::make_unique<FileAnalytics>("");
    if (!services_.clock) services_.clock = std::make_unique<SystemClock>();
    if (!services_.audio) services_.audio = std::make_unique<SilentAudio>();
    scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
    routines_.StopAll();
    tweens_.Clear();
    // Reset by hand because invokes_, unstarted_ and updaters_ are declared after scene_ and would
    // be destroyed before it, though Forget needs them if called while the scene goes.
    scene_.reset();
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
    if (!builders_.count(name)) throw std::invalid_argument("unknown scene: " + name);
    // No name means nothing has been loaded yet. Later requests wait, and the last one made in a
    // frame wins.
    if (scene_->name().empty())
        SwitchScene(name);
    else
        requested_ = name;
}

void Engine::SwitchScene(const std::string& name) {
    if (!scene_->name().empty())
        ForEachBehaviour([&](Component& c) { c.OnSceneLeaving(name); });
    prefs_.Checkpoint();
    scene_->Clear();
    physics_.Reset();
    scene_->SetName(name);
    scene_->building = true;
    builders_.at(name)(*scene_);
    scene_->building = false;
    scene_->AwakePending();
    sceneFrames_ = 0;
    TellKeptObjects(name);
}

void Engine::TellKeptObjects(const std::string& sceneName) {
    std::vector<Component*> kept;
    for (GameObject* root : scene_->roots())
        if (root->kept()) root->GetComponentsInChildren(kept);
    for (Component* c : kept)
        if (c->awoken_) c->OnSceneLoaded(sceneName);
}

void Engine::Tick(float realDt) {
    const double timeBefore = time_.time, realtimeBefore = time_.realtime;
    time_.unscaledDeltaTime = realDt;
    time_.deltaTime = realDt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtime += realDt;
    ++time_.frameCount;

    services_.ads->Update(realDt);
    uiEvents_.Dispatch(*scene_, input_.BeginFrame());
    StartPending();
    MoveAhead(timeBefore, realtimeBefore);
    UpdateAll();
    routines_.Resume(time_.time, time_.realtime, time_.frameCount);
    RunInvokes();
    tweens_.Advance(time_.deltaTime, realDt);
    physics_.TriggerPass(*scene_);
    LateUpdateAll();
    ++sceneFrames_;
    EndOfFrame();
}

void Engine::StartPending() {
    scene_->AwakePending();
    // Hidden panels keep hundreds of components waiting here for as long as they stay hidden.
    // While nothing has been shown, hidden or moved, those looked at before are as hidden as
    // they were: only the ones woken since need a look, and they keep their places after them.
    const long revision = scene_->shownRevision();
    const size_t from = unstartedLookedAt_ == revision ? unstartedHidden_ : 0;
    if (from == unstarted_.size()) return;
    unstartedLookedAt_ = revision;
    // Start may wake more components: take the list as it stands.
    std::vector<Component*> batch(unstarted_.begin() + static_cast<long>(from), unstarted_.end());
    unstarted_.resize(from);
    size_t hidden = from;  // the front of the list looked at, in one piece
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (!c) continue;
        if (!c->owner_->activeInHierarchy()) {
            const bool inOnePiece = unstarted_.size() == hidden;
            unstarted_.push_back(c);
            if (inOnePiece) hidden = unstarted_.size();
            continue;
        }
        c->started_ = true;
        c->moves_ = c->HasMoveUpdate();
        if (c->HasUpdate() || c->moves_) updaters_.push_back(c);
        if (c->HasLateUpdate()) lateUpdaters_.push_back(c);
        c->Start();
    }
    unstartedHidden_ = hidden;
}

int Engine::MovementParts() const {
    const float dt = time_.deltaTime;
    if (!(movementStep_ > 0) || !(dt > movementStep_)) return 1;
    // A hair's tolerance: a frame of ten steps is not cut into eleven by the float's rounding.
    const float parts = std::ceil(dt / movementStep_ - 1e-4f);
    return parts < kMaxMovementParts ? static_cast<int>(parts) : kMaxMovementParts;
}

bool Engine::Runs(const Component* c) {
    return c && c->enabled && c->owner_->activeInHierarchy();
}

// All the movement steps of a frame but its last, each at its own time, with the timed
// routines due by then: the frame then ends as a run of frames of one step each would.
void Engine::MoveAhead(double timeBefore, double realtimeBefore) {
    movementParts_ = MovementParts();
    if (movementParts_ == 1) return;
    const GameTime frame = time_;  // its clocks come back at the end; a new time scale stays
    const float parts = static_cast<float>(movementParts_);
    time_.deltaTime = frame.deltaTime / parts;
    time_.unscaledDeltaTime = frame.unscaledDeltaTime / parts;
    // Nothing is removed before the frame's end: the movers stay where they are till then.
    movers_.clear();
    for (Component* c : updaters_)
        if (c && c->moves_) movers_.push_back(c);
    for (int part = 1; part < movementParts_; ++part) {
        time_.time = timeBefore + static_cast<double>(time_.deltaTime) * part;
        time_.realtime = realtimeBefore + static_cast<double>(time_.unscaledDeltaTime) * part;
        for (Component* c : movers_)
            if (Runs(c)) c->MoveUpdate(time_.deltaTime);
        routines_.ResumeTimed(time_.time, time_.realtime, time_.frameCount);
    }
    time_.deltaTime = frame.deltaTime;
    time_.unscaledDeltaTime = frame.unscaledDeltaTime;
    time_.time = frame.time;
    time_.realtime = frame.realtime;
}

void Engine::UpdateAll() {
    size_t n = updaters_.size();  // components started during the pass wait for next frame
    const float step = time_.deltaTime / static_cast<float>(movementParts_);
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (!Runs(c)) continue;
        if (c->moves_) c->MoveUpdate(step);
        c->Update();
    }
    std::erase(updaters_, nullptr);
}

void Engine::LateUpdateAll() {
    bool gone = false;  // a component removed since the last pass left a blank
    for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
        Component* c = lateUpdaters_[i];
        gone |= c == nullptr;
        if (Runs(c)) c->LateUpdate();
    }
    if (gone) std::erase(lateUpdaters_, nullptr);
}

void Engine::RunInvokes() {
    for (size_t i = 0; i < invokes_.size();) {
        if (invokes_[i].at > time_.time + 1e-7) {
            ++i;
            continue;
        }
        PendingInvoke call = invokes_[i];
        // Taken out before it runs, so the function can schedule itself again; the next entry
        // slides into position i, which therefore stays put.
        invokes_.erase(invokes_.begin() + static_cast<long>(i));
        auto it = call.target->invokables_.find(call.name);
        if (it != call.target->invokables_.end()) it->second();
    }
}

void Engine::ScheduleInvoke(Component& c, const std::string& name, float delay) {
    invokes_.push_back({&c, name, time_.time + delay});
}

void Engine::CancelInvoke(const Component& c, const std::string& name) {
    std::erase_if(invokes_, [&](const PendingInvoke& p) {
        // An empty name cancels all of this component's calls.
        return p.target == &c && (name.empty() || p.name == name);
    });
}

bool Engine::IsInvoking(const Component& c, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& p) { return p.target == &c && p.name == name; });
}

void Engine::EndOfFrame() {
    scene_->FlushRemovals(time_.time);
    input_.EndFrame();
    if (!requested_.empty()) {
        std::string next;
        // Emptied before the switch, so a load requested while the new scene is being built is
        // kept for the end of the next frame.
        next.swap(requested_);
        SwitchScene(next);
    }
    prefs_.Commit();
}

void Engine::Forget(const GameObject& o) {
    routines_.StopAllOf(&o);
    tweens_.Kill(o);
    physics_.Forget(&o);
    uiEvents_.Forget(&o);
    for (auto& c : o.components()) {
        const Component* p = c.get();
        for (auto* list : {&updaters_, &lateUpdaters_})
            std::replace(list->begin(), list->end(), const_cast<Component*>(p),
                         static_cast<Component*>(nullptr));
        auto waiting = std::find(unstarted_.begin(), unstarted_.end(), p);
        if (waiting != unstarted_.end()) {
            if (static_cast<size_t>(waiting - unstarted_.begin()) < unstartedHidden_)
                --unstartedHidden_;
            unstarted_.erase(waiting);  // each component waits here once at most
        }
        std::erase_if(invokes_, [&](const PendingInvoke& i) { return i.target == p; });
    }
}

template <class F>
void Engine::ForEachBehaviour(F&& f) {
    // A copy, so a handler that creates objects does not disturb the walk.
    std::vector<GameObject*> objs = scene_->objects();
    for (GameObject* o : objs)
        for (auto& c : o->components())
            if (c->started_ && c->enabled) f(*c);
}

void Engine::Pause(bool paused) {
    ForEachBehaviour([&](Component& c) { c.OnApplicationPause(paused); });
    // After the handlers, so that what they store is included.
    prefs_.Checkpoint();
}

void Engine::Quit() {
    ForEachBehaviour([](Component& c) { c.OnApplicationQuit(); });
    prefs_.Checkpoint();
}

}  // namespace engine

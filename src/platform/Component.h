#pragma once
// Components: the behaviours and data attached to a GameObject.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/Routine.h"

namespace engine {

class GameObject;
class Scene;
class Engine;
class Collider;
class PreferencesStore;
struct GameTime;
class Random;
class References;

// Maps objects of a template to their copies, so that a copied component can point into its copy.
using CloneMap = std::unordered_map<const GameObject*, GameObject*>;

class Component {
  public:
    Component() = default;
    Component(const Component& o) : enabled(o.enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual std::unique_ptr<Component> Clone() const = 0;
    // Whether the class has a per-frame step (only those are visited each frame), and a late
    // one.
    virtual bool HasUpdate() const { return false; }
    virtual bool HasLateUpdate() const { return false; }
    virtual bool HasMoveUpdate() const { return false; }
    // After a template copy: lists the fields that point at objects or components, so the
    // engine points those into the copy (`refs(field)` for each one).
    virtual void VisitReferences(const References& /*refs*/) {}
    // After a template copy and its references: drop what belongs to the original alone.
    virtual void OnCopied() {}

    // First phase: at creation. Second phase: once every object of the scene exists.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    // Movement whose outcome hangs on the length of its steps (who waits for whom, where a lap
    // ends): `dt` scaled seconds. Called just before Update with the whole frame; a frame longer
    // than the engine's movement step (Engine::SetMovementStep) is cut into equal parts, all but
    // the last run first by every mover in turn, so that movers see each other in lock step.
    virtual void MoveUpdate(float /*dt*/) {}
    // After the frame's trigger pass and before it is drawn: where a screen made stale by the
    // frame's events is brought up to date once.
    virtual void LateUpdate() {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // The object has become shown or hidden in the hierarchy (its own switch or a parent's);
    // only after the component has woken.
    virtual void OnShown() {}
    virtual void OnHidden() {}
    // Told to the components of kept objects once a newly loaded scene has been built.
    virtual void OnSceneLoaded(const std::string& /*sceneName*/) {}
    // Told to every component of the scene when a load replaces it, before anything goes.
    virtual void OnSceneLeaving(const std::string& /*nextScene*/) {}

    GameObject& gameObject() const { return *owner_; }
    Scene& scene() const;
    Engine& engine() const;
    PreferencesStore& prefs() const;
    const GameTime& time() const;
    Random& random() const;

    // Runs the routine to its first wait now; it dies with this object.
    RoutineHandle StartRoutine(Routine r);
    // Stops what `slot` holds, then starts `r` into it.
    void StartRoutine(RoutineHandle& slot, Routine r);
    // Delayed calls by name: the name must be registered with Invokable first.
    void Invokable(const std::string& name, std::function<void()> fn);
    void Invoke(const std::string& name, float delaySeconds);
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    bool enabled = true;

  private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool moves_ = false;  // has a MoveUpdate: known once started
    std::map<std::string, std::function<void()>> invokables_;
};

// Gives a component its copy for templates: `class Foo : public ComponentOf<Foo> {...}`.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    bool HasUpdate() const override {
        // Not overridden, &Derived::Update names the base's member, of the base's type.
        return !std::is_same_v<decltype(&Derived::Update), void (Component::*)()>;
    }
    bool HasLateUpdate() const override {
        return !std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>;
    }
    bool HasMoveUpdate() const override {
        return !std::is_same_v<decltype(&Derived::MoveUpdate), void (Component::*)(float)>;
    }
};

}  // namespace engine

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

// Which concrete class a component is, and the class it was built on if that has its own tag:
// asked before any dynamic_cast, since every system looks components up every frame.
struct ComponentTag {
    const ComponentTag* base;
};

template <class, class>
class ComponentOf;

// Maps objects of a template to their copies, so that a copied component can point into its copy.
using CloneMap = std::unordered_map<const GameObject*, GameObject*>;

class Component {
  public:
    Component() = default;
    Component(const Component& o) : enabled(o.enabled), tag_(o.tag_) {}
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

    // Whether this is a T or built on one, for a T of its own ComponentOf (TaggedAs).
    template <class T>
    bool Is() const {
        for (const ComponentTag* t = tag_; t; t = t->base)
            if (t == &T::kTag) return true;
        return false;
    }

  private:
    template <class, class>
    friend class ComponentOf;
    const ComponentTag* tag_ = nullptr;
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
    template <class B, class = void>
    struct BaseTag {
        static constexpr const ComponentTag* value = nullptr;
    };
    template <class B>
    struct BaseTag<B, std::void_t<typename B::TaggedAs>> {
        static constexpr const ComponentTag* value = &B::TaggedAs::kTag;
    };

  public:
    using TaggedAs = Derived;
    static inline const ComponentTag kTag{BaseTag<Base>::value};

    ComponentOf() { this->tag_ = &kTag; }
    ComponentOf(const ComponentOf& o) : Base(o) { this->tag_ = &kTag; }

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

// A class whose own ComponentOf gives it a tag: found by tag, anything else by dynamic_cast.
template <class T, class = void>
inline constexpr bool kTagged = false;
template <class T>
inline constexpr bool kTagged<T, std::void_t<typename T::TaggedAs>> =
    std::is_same_v<typename T::TaggedAs, std::remove_const_t<T>>;

// The component as a T, or null.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (kTagged<T>)
        return c->Is<std::remove_const_t<T>>() ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

}  // namespace engine

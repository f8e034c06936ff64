#pragma once
// Scene objects: a name, shown or hidden, tag, layer, a transform, children and components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Scene;

class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag;

    // Shown / hidden.
    bool activeSelf() const { return active_; }
    // Asked of every updated component and every collider each frame, while objects are shown,
    // hidden or moved under another parent far more rarely: the answer holds until one is.
    bool activeInHierarchy() const {
        return shownAt_ == *shownRevision_ ? shownCache_ : WorkOutShown();
    }
    // Components hear OnShown / OnHidden when this changes whether they are shown.
    void SetActive(bool on);

    // Transform. Rotations are Euler degrees; world rotation composes the yaw (y) only,
    // which is all a world seen from above needs.
    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale = Vec3::One();

  private:
    // Next to the transform: what every transform and every shown-or-hidden question of a
    // frame reads along with it, in the same few bytes of memory.
    bool active_ = true;
    bool removed_ = false;
    mutable bool shownCache_ = false;  // activeInHierarchy at the scene's shownRevision shownAt_
    GameObject* parent_ = nullptr;
    const long* shownRevision_;  // the scene's
    mutable long shownAt_ = -1;  // -1: never worked out

  public:
    int layer = 0;

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float yaw() const;  // world rotation about the vertical axis
    void SetYaw(float worldYaw);
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int i) const;
    GameObject* Find(const std::string& childName) const;     // direct child by name
    GameObject* FindDeep(const std::string& descendantName);  // first descendant by name
    // Moves under a new parent (nullptr: top level), keeping the world position.
    void SetParent(GameObject* newParent, bool keepWorldPosition = true);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene& scene() const { return *scene_; }
    bool removed() const { return removed_; }
    bool kept() const { return kept_; }
    bool isTemplate() const { return template_; }
    long serial() const { return serial_; }  // creation order

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void SetPositionUnderParent(Vec3 world);
    Vec3 Turned(Vec3 p) const;  // RotateYaw(p, localEulerAngles.y)
    void TellShown(bool shown);

    bool WorkOutShown() const;

    Scene* scene_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // The cosine and sine of localEulerAngles.y, for the yaw whose bits are turnBits_: a train
    // keeps its heading along each straight piece of its line, and its parts ask every frame.
    mutable uint32_t turnBits_ = 0;
    mutable float turnCos_ = 1, turnSin_ = 0;
    bool kept_ = false;
    bool template_ = false;
    long serial_ = 0;
};

// The transform is asked for by every train, carriage and collider every frame: inline, one
// level after another (the same sums in the same order as a call per parent).
inline Vec3 GameObject::Turned(Vec3 p) const {
    const float yaw = localEulerAngles.y;
    if (yaw * kDegToRad == 0) return RotateYaw(p, yaw);  // with its signed zeros
    if (const uint32_t bits = BitsOf(yaw); bits != turnBits_) {
        turnBits_ = bits;
        turnCos_ = std::cos(yaw * kDegToRad);
        turnSin_ = std::sin(yaw * kDegToRad);
    }
    const float c = turnCos_, s = turnSin_;  // RotateYaw's sums with RotateYaw's factors
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

inline Vec3 GameObject::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const GameObject* o = this; o; o = o->parent_)
        p = o->Turned(p * o->localScale) + o->localPosition;
    return p;
}

inline Vec3 GameObject::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

inline void GameObject::SetPosition(Vec3 world) {
    if (parent_)
        SetPositionUnderParent(world);
    else
        localPosition = world;
}

inline float GameObject::yaw() const {
    float y = localEulerAngles.y;
    for (const GameObject* p = parent_; p; p = p->parent_) y += p->localEulerAngles.y;
    return y;
}

inline void GameObject::SetYaw(float worldYaw) {
    localEulerAngles.y = worldYaw - (parent_ ? parent_->yaw() : 0.0f);
}

inline Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* p = parent_; p; p = p->parent_) s = s * p->localScale;
    return s;
}

}  // namespace engine

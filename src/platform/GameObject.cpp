/*
 * Changes the object tree and keeps the shown state right across it. A parent owns its children
 * and the scene owns the top-level objects, so changing parent hands ownership over. SetActive and
 * SetParent raise the scene's shown revision, which makes every cached activeInHierarchy answer
 * stale at once. WorkOutShown then walks up the parents and refills one object's cache when it is
 * next asked.
 */
#include "platform/GameObject.h"

#include "platform/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), shownRevision_(&scene.shownRevision_), scene_(&scene) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    // Under a hidden parent the switch changes nothing listeners could notice, so they are told
    // only when the parent is shown.
    const bool parentShown = !parent_ || parent_->activeInHierarchy();
    active_ = on;
    ++scene_->shownRevision_;
    if (parentShown && !template_) TellShown(on);
}

void GameObject::TellShown(bool shown) {
    // Index loops: a listener may add components or children, which hear later changes.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.awoken_) continue;
        if (shown)
            c.OnShown();
        else
            c.OnHidden();
    }
    // A child switched off itself was hidden before and stays so, and its whole subtree is
    // skipped.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->TellShown(shown);
}

bool GameObject::WorkOutShown() const {
    const long now = *shownRevision_;
    bool shown = true;
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) {
            shown = false;
            break;
        }
    shownCache_ = shown;
    shownAt_ = now;
    return shown;
}

// Undoes TransformPoint in reverse: offset, turn, then scale. With the parent at x 10, scale 2 and
// no yaw, world x 14 gives local 2. An axis of zero scale gives 0.
void GameObject::SetPositionUnderParent(Vec3 world) {
    Vec3 rel = RotateYaw(world - parent_->position(), -parent_->yaw());
    Vec3 s = parent_->lossyScale();
    localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0,
                     s.z != 0 ? rel.z / s.z : 0};
}

GameObject* GameObject::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[i].get() : nullptr;
}

GameObject* GameObject::Find(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

GameObject* GameObject::FindDeep(const std::string& descendantName) {
    for (auto& c : children_) {
        if (c->name == descendantName) return c.get();
        if (auto* d = c->FindDeep(descendantName)) return d;
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    ++scene_->shownRevision_;
    // Read before parent_ changes, as both are worked out through the old parents.
    Vec3 world = position();
    float worldYaw = yaw();
    std::unique_ptr<GameObject> self;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == this) {
                // Ownership moves out first, or the erase would destroy this object.
                self = std::move(*it);
                list.erase(it);
                return;
            }
    };
    if (parent_)
        take(parent_->children_);
    else
        take(template_ ? scene_->templates_ : scene_->roots_);
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        (template_ ? scene_->templates_ : scene_->roots_).push_back(std::move(self));
    if (keepWorldPosition) {
        SetPosition(world);
        SetYaw(worldYaw);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    scene_->awakePending_ = true;
    components_.push_back(std::move(c));
}

}  // namespace engine

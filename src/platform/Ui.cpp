/*
 * Works out where UI nodes lie on the canvas and sends pointer events to them. Rectangles are
 * computed afresh on each query by climbing through the parents, so a changed anchor or size shows
 * at the next call. Hit testing walks the active canvas trees in drawing order and keeps the last
 * node that matches. `Dispatch` remembers in `pressed_` who took a press, so the drags and the
 * release go to that node wherever the pointer has moved.
 */
#include "platform/Ui.h"
#include "platform/ScreenShape.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"

namespace engine {

// On each axis at most one difference is positive, and inside the span the 0 wins. With x = 10 and
// w = 20, a point at 35 gives max(-25, 0, 5) = 5.
float Rect::DistanceTo(Vec2 p) const {
    const float dx = std::max({x - p.x, 0.0f, p.x - (x + w)});
    const float dy = std::max({y - p.y, 0.0f, p.y - (y + h)});
    return std::hypot(dx, dy);
}

namespace {
// Only the direct parent counts: under a parent without a `UiRect` the node is laid out on the
// whole canvas.
Rect ParentRect(const GameObject& o) {
    if (const GameObject* p = o.parent())
        if (const UiRect* r = p->GetComponent<UiRect>()) return r->CanvasRect();
    return {0, 0, kCanvasWidth, CanvasHeight()};
}
}  // namespace

// Example: in a parent at x 0, 1080 wide, anchors 0 and 1 with size.x -40 give w = 1040; a pivot
// of 0.5 puts px at 540 and the left edge at 20.
Rect UiRect::CanvasRect() const {
    Rect p = ParentRect(gameObject());
    float ax0 = p.x + anchorMin.x * p.w, ax1 = p.x + anchorMax.x * p.w;
    float ay0 = p.y + anchorMin.y * p.h, ay1 = p.y + anchorMax.y * p.h;
    float w = (ax1 - ax0) + size.x, h = (ay1 - ay0) + size.y;
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

Vec2 UiRect::CanvasPosition() const {
    Rect r = CanvasRect();
    return {r.x + pivot.x * r.w, r.y + pivot.y * r.h};
}

// The pivot point moves one to one with `anchoredPosition`, so adding the missing distance lands
// it on `p` whatever the anchors are.
void UiRect::SetCanvasPosition(Vec2 p) {
    anchoredPosition = anchoredPosition + (p - CanvasPosition());
}

// Multiplies x scales only, and stops at the first ancestor without a `UiRect`; scales above that
// are not counted.
float UiRect::CanvasScale() const {
    float s = 1;
    for (const GameObject* o = &gameObject(); o && o->GetComponent<UiRect>(); o = o->parent())
        s *= o->localScale.x;
    return s;
}

void Button::Click() {
    if (!interactable) return;
    auto calls = listeners_;  // a listener may replace the listeners
    for (auto& fn : calls) fn();
}

// Swings between 0.93 and 1.07, 1.4 times a second; exactly 1 while "Scale" is unset or false.
float Animator::PulseScale(double realtime) const {
    if (!GetBool("Scale")) return 1;
    return 1 + 0.07f * static_cast<float>(std::sin(realtime * 2 * 3.14159265 * 1.4));
}

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    playing_ = true;
    startedAt_ = engine().time().realtime;
}

// `playing_` stays true after a single run has ended, so the age decides; a looping effect ends
// only through `Stop`.
bool ParticleEffect::isPlaying() const {
    return playing_ && (loop || engine().time().realtime - startedAt_ < duration);
}

namespace {
bool TakesPointer(const GameObject& o) {
    if (!o.GetComponent<UiRect>()) return false;
    // `interactable` is not asked here: a disabled button still takes the press and covers what
    // lies beneath, and `Click` then does nothing.
    if (o.GetComponent<Button>() || o.GetComponent<PointerTarget>()) return true;
    const Image* img = o.GetComponent<Image>();
    return img && img->raycastTarget;
}

// Parents are visited before children and siblings in order, each match replacing the last, so the
// node drawn latest wins. A child is tested even where it sticks out of its parent; an inactive
// node hides its whole subtree.
void HitWalk(GameObject& o, Vec2 p, GameObject*& top) {
    if (!o.activeSelf()) return;
    if (TakesPointer(o) && o.GetComponent<UiRect>()->CanvasRect().Contains(p)) top = &o;
    for (auto& c : o.children()) HitWalk(*c, p, top);
}

// The node itself or its nearest ancestor that acts on the pointer.
GameObject* Actor(GameObject* o) {
    for (; o; o = o->parent())
        if (o->GetComponent<Button>() || o->GetComponent<PointerTarget>()) return o;
    return nullptr;
}
}  // namespace

GameObject* UiEvents::HitTest(const Scene& scene, Vec2 p) {
    std::vector<GameObject*> canvases;
    for (GameObject* r : scene.roots())
        if (r->GetComponent<UiCanvas>() && r->activeSelf()) canvases.push_back(r);
    // Low orders come first because later hits win; the stable sort keeps scene order among
    // equals, so the later root is on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<UiCanvas>()->sortOrder < b->GetComponent<UiCanvas>()->sortOrder;
    });
    GameObject* top = nullptr;
    for (GameObject* c : canvases) HitWalk(*c, p, top);
    return top;
}

void UiEvents::Dispatch(Scene& scene, std::vector<PointerEvent>& events) {
    for (PointerEvent& e : events) {
        switch (e.type) {
            case PointerEvent::Type::Down: {
                GameObject* hit = HitTest(scene, e.position);
                pressed_ = Actor(hit);
                // An image that takes the pointer but has no actor above it still marks the press
                // as over the UI, while `pressed_` stays null.
                e.overUi = hit != nullptr;
                if (pressed_)
                    if (auto* t = pressed_->GetComponent<PointerTarget>(); t && t->onDown)
                        t->onDown(e.position);
                break;
            }
            case PointerEvent::Type::Drag:
                e.overUi = pressed_ != nullptr;
                if (pressed_)
                    if (auto* t = pressed_->GetComponent<PointerTarget>(); t && t->onDrag)
                        t->onDrag(e.position);
                break;
            case PointerEvent::Type::Up: {
                e.overUi = pressed_ != nullptr;
                GameObject* target = pressed_;
                // Cleared before the handlers run, so the press is already over for them.
                pressed_ = nullptr;
                if (!target) break;
                if (auto* t = target->GetComponent<PointerTarget>(); t && t->onUp)
                    t->onUp(e.position);
                auto* b = target->GetComponent<Button>();
                // Asked after `onUp`, which may have hidden the node. The release must lead back
                // to the same actor, so letting go on an image inside the button still clicks.
                if (b && target->activeInHierarchy() && Actor(HitTest(scene, e.position)) == target)
                    b->Click();
                break;
            }
        }
    }
}

// After this, the rest of that press reaches no node.
void UiEvents::Forget(const GameObject* o) {
    if (pressed_ == o) pressed_ = nullptr;
}

}  // namespace engine

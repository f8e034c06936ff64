#pragma once
// UI nodes on the 1080x1920 portrait canvas: layout rectangles, texts, images, buttons,
// pointer targets, bool animation parameters, particle effects and world-space texts.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // canvas units, origin top left, y down
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    // Whether the two share more than an edge.
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    bool Within(const Rect& outer) const {
        return x >= outer.x && y >= outer.y && x + w <= outer.x + outer.w &&
               y + h <= outer.y + outer.h;
    }
    // From the point to the nearest point of the rectangle: 0 inside it.
    float DistanceTo(Vec2 p) const;
};

// Where a UI node sits in its parent: anchors and pivot are fractions of the parent's rectangle
// and of its own (0,0 top left), anchoredPosition the offset of the pivot from the anchor point.
// With anchorMin != anchorMax the node stretches and `size` is added to the stretched size.
class UiRect : public ComponentOf<UiRect> {
  public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 size{100, 100};

    UiRect& At(Vec2 anchor, Vec2 pos, Vec2 sz) {
        anchorMin = anchorMax = anchor;
        anchoredPosition = pos;
        size = sz;
        return *this;
    }
    UiRect& Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        size = {0, 0};
        anchoredPosition = {};
        return *this;
    }

    // The rectangle on the canvas before the object's scale.
    Rect CanvasRect() const;
    // The pivot point on the canvas; setting it moves anchoredPosition.
    Vec2 CanvasPosition() const;
    void SetCanvasPosition(Vec2 p);
    // Scale of this node and its UI parents (for drawing and hit tests).
    float CanvasScale() const;
};

// The root of a UI tree: the whole canvas. `sortOrder` stacks several trees.
class UiCanvas : public ComponentOf<UiCanvas> {
  public:
    int sortOrder = 0;
};

enum class TextAlign { Left, Center, Right };

class Text : public ComponentOf<Text> {
  public:
    std::string text;
    float fontSize = 48;
    Color color;
    TextAlign align = TextAlign::Center;
    bool bold = true;
};

class Image : public ComponentOf<Image> {
  public:
    std::string sprite;  // a picture id of the renderer; empty: a plain rectangle of `color`
    Color color;
    float fillAmount = 1;  // 0..1, filled from the left; clamped when read
    bool raycastTarget = true;
    float Fill() const { return Clamp01(fillAmount); }
};

// Clicks on pointer release inside the node that took the press.
class Button : public ComponentOf<Button> {
  public:
    bool interactable = true;
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    size_t listenerCount() const { return listeners_.size(); }
    void Click();

  private:
    std::vector<std::function<void()>> listeners_;
};

// A full area that wants the raw pointer: down, drag and up at canvas positions.
class PointerTarget : public ComponentOf<PointerTarget> {
  public:
    std::function<void(Vec2)> onDown, onDrag, onUp;
};

// Bool parameters read by the drawing: "Scale" makes the node pulse.
class Animator : public ComponentOf<Animator> {
  public:
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    // The pulse factor for the drawing at a given real time.
    float PulseScale(double realtime) const;

  private:
    std::map<std::string, bool> bools_;
};

// A simple burst or stream of particles, drawn by the renderer from its age.
class ParticleEffect : public ComponentOf<ParticleEffect> {
  public:
    std::string kind;  // the renderer's look: "boost", "ticket", "tap", "shine", ...
    Color color;
    float duration = 1;  // seconds one play lasts, unless looping
    bool loop = false;
    bool playOnAwake = true;

    void Awake() override;
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const;
    double startedAt() const { return startedAt_; }

  private:
    bool playing_ = false;
    double startedAt_ = 0;
};

// A text in the world (the floating fare); higher drawing orders are drawn later.
class WorldText : public ComponentOf<WorldText> {
  public:
    std::string text;
    Color color;
    float fontSize = 6;  // world units
    int sortingOrder = 0;
};

// Routes the frame's pointer events through the shown UI trees, topmost node first.
class UiEvents {
  public:
    void Dispatch(class Scene& scene, std::vector<struct PointerEvent>& events);
    // The shown node under a canvas point that takes the pointer, topmost first.
    static GameObject* HitTest(const Scene& scene, Vec2 p);
    static bool Shown(const GameObject& o) { return o.activeInHierarchy(); }
    void Forget(const GameObject* o);

  private:
    GameObject* pressed_ = nullptr;
};

}  // namespace engine

#pragma once
// The buildings of the city that are moving (a pop-in's scale tween): the renderer draws them
// over its cached picture of the city while they move, so that no frame redraws the cache for
// them, and folds each into the cache once it has stood still for a few frames, one a frame, so
// that buildings settling together cost no single frame more than one does.
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class MovingStatics {
  public:
    // Frames a building stands still before it joins the cache: a pop-in's tweens leave a frame
    // or two between growing and settling.
    static constexpr int kStillFrames = 3;

    // Once a frame, before the cache is brought up to date.
    void Update(const engine::Scene& scene);
    // Whether the cache leaves `o` out for now (it is drawn over the cache instead).
    bool HeldBack(const engine::GameObject& o) const;
    // The held-back buildings that are shown, in the scene's order.
    const std::vector<const engine::GameObject*>& shown() const { return shown_; }

  private:
    // Frames each held-back building has stood still.
    std::unordered_map<const engine::GameObject*, int> still_;
    std::vector<const engine::GameObject*> shown_;
};

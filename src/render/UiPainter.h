#pragma once
// Draws the shown UI trees of a scene, generically from their nodes, in tree order, leaving out
// what an opaque picture drawn later would hide anyway (under an open panel's card, most of the
// screen's buttons).
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Ui.h"
#include "render/Canvas.h"
#include "render/SpriteCache.h"
#include "render/TextStamps.h"

class Canvas;
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class UiPainter {
  public:
    // `canvas` is in canvas units (1080 x 1920), `pixelScale` device pixels to the unit.
    void Draw(Canvas& canvas, const engine::Scene& scene, double realtime, float pixelScale);
    // Looks the UI over before anything is drawn: where its opaque pictures will lie, in device
    // pixels from the canvas's origin, so that what is drawn before need not be drawn there.
    // A Draw with the same arguments that follows uses what was found.
    const std::vector<PixelRect>& Prepare(Canvas& canvas, const engine::Scene& scene,
                                          double realtime, float pixelScale);

    // Off: everything is drawn, hidden or not (for comparing the two).
    void SetOcclusion(bool on) { occlusion_ = on; }
    // How many nodes the last Draw left out whole, hidden under an opaque picture.
    size_t hiddenNodes() const { return hidden_; }

  private:
    // canvas point = k * point + (x, y): the pulses of a node and its parents.
    struct Transform {
        float k = 1, x = 0, y = 0;
    };
    // A shown node, in drawing order.
    struct Item {
        const engine::GameObject* node = nullptr;
        const engine::Image* image = nullptr;
        const engine::Text* text = nullptr;
        const engine::ParticleEffect* confetti = nullptr;  // a celebration playing on the node
        engine::Rect rect;
        Transform transform;
        float scale = 1;      // device pixels to a unit of the node's own drawing
        bool steady = true;   // no pulse above or on it changes its size
        size_t end = 0;       // one past its last descendant
        PixelRect own, tree;  // what it and its subtree may cover, in device pixels
    };
    // A picture drawn opaque over `core` (device pixels) at its turn.
    struct Occluder {
        size_t index;
        PixelRect core;
    };
    void Collect(Canvas& canvas, const engine::GameObject& node, double realtime, Transform parent,
                 float scale, bool steady);
    PixelRect OwnBox(const Item& item, float pixelScale) const;
    void FindOccluders(Canvas& canvas, float pixelScale);
    // Draws item i, cut to what later opaque pictures leave showing; the next item to draw.
    size_t DrawItem(Canvas& canvas, size_t i, float pixelScale);

    SpriteCache sprites_;  // pictures are costly to draw afresh every frame
    TextStamps texts_;     // so are texts
    bool occlusion_ = true;
    float pixelScale_ = 1;
    double realtime_ = 0;
    size_t hidden_ = 0;
    struct Prepared {
        const engine::Scene* scene = nullptr;
        double realtime = 0;
        float pixelScale = 0;
        friend bool operator==(const Prepared&, const Prepared&) = default;
    };
    std::vector<Item> items_;
    std::vector<Occluder> occluders_;
    std::vector<PixelRect> cores_;
    std::unordered_map<std::string, float> widths_;  // measured texts, by size, weight and text
    Prepared prepared_;
};

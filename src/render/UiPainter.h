#pragma once
// Draws the shown UI trees of a scene, generically from their nodes, in tree order.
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

  private:
    // `steady`: no scale of the nodes above changes the size of this one.
    void DrawNode(Canvas& canvas, const engine::GameObject& node, double realtime, float scale,
                  bool steady);
    SpriteCache sprites_;  // pictures are costly to draw afresh every frame
    TextStamps texts_;     // so are rimmed texts
};

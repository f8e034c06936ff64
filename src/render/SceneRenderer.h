#pragma once
// Draws a scene onto a Canvas of any size: the 1080 x 1920 portrait canvas scaled to fit and
// centred, the world first, then the UI.
#include "render/MapPainter.h"
#include "render/UiPainter.h"
#include "render/WorldPainter.h"

class Canvas;
namespace engine {
class Scene;
}

class SceneRenderer {
  public:
    void Draw(Canvas& target, const engine::Scene& scene, double realtime);
    int worldCacheRebuilds() const { return world_.cacheRebuilds(); }

  private:
    WorldPainter world_;
    MapPainter map_;  // the world map's ground, in place of the city's
    UiPainter ui_;
};

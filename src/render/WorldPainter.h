#pragma once
// Draws the city seen from above: ground, roads, buildings (kept in a bitmap, redrawn where they
// change), then stations, trains, carriages (copied from bitmaps), effects and floating texts
// every frame.
#include <vector>

#include "platform/Math.h"
#include "render/Canvas.h"
#include "render/MovingStatics.h"
#include "render/StaticLayer.h"
#include "render/TextStamps.h"
#include "render/WorldStamps.h"

class Canvas;
namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

class WorldPainter {
  public:
    // `canvas` is in canvas units (1080 x 1920) scaled by `pixelScale` onto its pixels, with
    // its origin on a whole pixel. Every pixel of the canvas is drawn, in `underlay` where the
    // city has nothing, except within `covered` (device pixels from that origin): opaque
    // pictures will be drawn over that.
    void Draw(Canvas& canvas, const engine::Scene& scene, double realtime, float pixelScale,
              const std::vector<PixelRect>& covered = {}, engine::Color underlay = {0, 0, 0, 1});
    // The ground, roads and buildings: their bitmap and how often it was drawn.
    const StaticLayer& staticLayer() const { return static_; }
    int cacheRebuilds() const { return static_.fullBuilds(); }

  private:
    // The scene's objects the painter draws, by kind, in the scene's order: gathered again
    // whenever objects come or go, not looked through every frame.
    struct Things {
        const engine::Scene* scene = nullptr;
        long revision = -1;
        std::vector<const engine::GameObject*> stations, trains, texts, effects;
    };
    void Gather(const engine::Scene& scene);

    Things things_;
    StaticLayer static_;
    // Buildings popping in: drawn over the bitmap until they settle into it.
    MovingStatics moving_;
    WorldStamps stamps_;  // trains, carriages and station markers, copied from bitmaps
    TextStamps texts_;    // the floating fares
};

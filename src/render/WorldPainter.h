#pragma once
// Draws the city seen from above: ground, roads, buildings (kept in a cached layer while they do
// not change), then stations, trains, carriages (copied from bitmaps), effects and floating texts
// every frame.
#include <memory>
#include <vector>

#include "platform/Math.h"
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
    // `canvas` is in canvas units (1080 x 1920) scaled by `pixelScale` onto its pixels.
    void Draw(Canvas& canvas, const engine::Scene& scene, double realtime, float pixelScale);
    int cacheRebuilds() const { return rebuilds_; }

  private:
    struct Item {
        const engine::GameObject* obj;
        bool shown;
        float scale;
    };
    void CollectStatic(const engine::Scene& scene, std::vector<Item>& out) const;
    void DrawStatic(Canvas& c, const engine::Scene& scene, const engine::Camera& cam) const;

    WorldStamps stamps_;  // trains, carriages and station markers, copied from bitmaps
    TextStamps texts_;    // the floating fares
    std::unique_ptr<Canvas> cache_;
    std::vector<Item> cachedItems_;
    float cachedScale_ = 0;
    int rebuilds_ = 0;
};

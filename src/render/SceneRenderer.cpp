#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Math.h"
#include "render/Canvas.h"

void SceneRenderer::Draw(Canvas& target, const engine::Scene& scene, double realtime) {
    float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
    float s = std::min(w / engine::kCanvasWidth, h / engine::kCanvasHeight);
    // The canvas starts on a whole pixel, so that cached bitmaps are copied without resampling.
    float ox = std::round((w - engine::kCanvasWidth * s) / 2);
    float oy = std::round((h - engine::kCanvasHeight * s) / 2);
    target.resetTransform();
    target.fillRect(0, 0, w, h, {0.07f, 0.08f, 0.12f, 1});  // the letterbox bands
    target.save();
    target.translate(ox, oy);
    target.scale(s, s);
    target.beginPath();
    target.rect(0, 0, engine::kCanvasWidth, engine::kCanvasHeight);
    target.clip();
    target.beginPath();  // the canvas keeps its path after clip: start the world afresh
    if (MapPainter::GroundOf(scene))
        map_.Draw(target, scene, realtime, s);
    else
        world_.Draw(target, scene, realtime, s);
    ui_.Draw(target, scene, realtime, s);
    target.restore();
}

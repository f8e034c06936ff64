#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/CanvasFit.h"
#include "platform/Math.h"
#include "platform/ScreenShape.h"
#include "render/Canvas.h"

void SceneRenderer::Draw(Canvas& target, const engine::Scene& scene, double realtime) {
    float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
    // The canvas starts on a whole pixel, so that cached bitmaps are copied without resampling.
    const engine::CanvasFit fit = engine::CanvasFit::Of(w, h);
    const float s = fit.scale, ox = fit.offsetX, oy = fit.offsetY;
    const bool map = MapPainter::GroundOf(scene) != nullptr;
    target.resetTransform();
    // The letterbox bands; the city's painter covers the canvas itself, the map's may not.
    const engine::Color band{0.07f, 0.08f, 0.12f, 1};
    if (map) {
        target.fillRect(0, 0, w, h, band);
    } else {
        // A canvas edge inside a pixel leaves that pixel to the band, then to the city.
        const float right = std::floor(ox + engine::kCanvasWidth * s);
        const float bottom = std::floor(oy + engine::CanvasHeight() * s);
        if (oy > 0) target.fillRect(0, 0, w, oy, band);
        if (bottom < h) target.fillRect(0, bottom, w, h - bottom, band);
        if (ox > 0) target.fillRect(0, oy, ox, bottom - oy, band);
        if (right < w) target.fillRect(right, oy, w - right, bottom - oy, band);
    }
    target.save();
    target.translate(ox, oy);
    target.scale(s, s);
    target.beginPath();
    target.rect(0, 0, engine::kCanvasWidth, engine::CanvasHeight());
    target.clip();
    target.beginPath();  // the canvas keeps its path after clip: start the world afresh
    // The UI is looked over first: the world need not be drawn under its opaque cards.
    const std::vector<PixelRect>& covered = ui_.Prepare(target, scene, realtime, s);
    if (map)
        map_.Draw(target, scene, realtime, s);
    else
        world_.Draw(target, scene, realtime, s, covered, band);
    ui_.Draw(target, scene, realtime, s);
    target.restore();
}

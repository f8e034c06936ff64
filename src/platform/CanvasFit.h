#pragma once
// Where the portrait canvas (1080 wide, CanvasHeight() tall) sits on a surface of real pixels:
// scaled to fit, centred, its corner on a whole pixel, as the scene renderer draws it; and the way
// back, for pointers.
#include <algorithm>
#include <cmath>

#include "platform/Math.h"
#include "platform/ScreenShape.h"

namespace engine {

struct CanvasFit {
    float scale = 1, offsetX = 0, offsetY = 0;

    static CanvasFit Of(float surfaceW, float surfaceH) {
        CanvasFit f;
        const float height = CanvasHeight();
        f.scale = std::max(std::min(surfaceW / kCanvasWidth, surfaceH / height), 1e-6f);
        f.offsetX = std::round((surfaceW - kCanvasWidth * f.scale) / 2);
        f.offsetY = std::round((surfaceH - height * f.scale) / 2);
        return f;
    }
    Vec2 ToCanvas(Vec2 pixel) const {
        return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale};
    }
    Vec2 ToPixels(Vec2 canvas) const {
        return {canvas.x * scale + offsetX, canvas.y * scale + offsetY};
    }
};

}  // namespace engine

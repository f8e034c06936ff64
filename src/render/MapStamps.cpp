#include "render/MapStamps.h"

#include <cmath>
#include <utility>

const MapStamps::Stamp& MapStamps::Find(Canvas& canvas, const std::string& key, float reach,
                                        float pixelScale, bool& made) {
    if (pixelScale != pixelScale_ || bytes_ > budget_) {
        // Kept a while yet: the frame being written down may still put down some of them.
        retired_ = std::move(stamps_);
        stamps_.clear();
        bytes_ = 0;
        pixelScale_ = pixelScale;
    }
    auto it = stamps_.find(key);
    made = it == stamps_.end();
    if (made) {
        Stamp stamp;
        stamp.half = static_cast<int>(std::ceil(reach * pixelScale)) + 1;
        stamp.layer = canvas.createLayer(2 * stamp.half, 2 * stamp.half);
        stamp.layer->scale(pixelScale, pixelScale);
        stamp.layer->translate(static_cast<float>(stamp.half) / pixelScale,
                               static_cast<float>(stamp.half) / pixelScale);
        bytes_ += static_cast<size_t>(4 * stamp.half) * static_cast<size_t>(stamp.half) * 4;
        it = stamps_.emplace(key, std::move(stamp)).first;
    }
    return it->second;
}

void MapStamps::Copy(Canvas& canvas, const Stamp& s, engine::Vec2 at, float pixelScale) {
    // On whole device pixels the copy is a plain blend; between pixels it would be resampled.
    const float x = (std::round(at.x * pixelScale) - static_cast<float>(s.half)) / pixelScale;
    const float y = (std::round(at.y * pixelScale) - static_cast<float>(s.half)) / pixelScale;
    canvas.drawLayer(*s.layer, x, y, 1 / pixelScale);
}

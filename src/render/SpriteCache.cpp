/*
 * Turns each picture request into a lookup by id, pixel size and tint, and renders a layer only on
 * a miss. Draw and OpaqueArea round sizes the same way and both go through LayerFor, so asking for
 * the opaque area first leaves the layer ready for drawing. The list holds the layers in order of
 * use and the map points into it, so both must change together.
 */
#include "render/SpriteCache.h"

#include <algorithm>
#include <cmath>

#include "render/CacheKeys.h"
#include "render/Sprites.h"

namespace {

int Channel8(float v) {
    return static_cast<int>(std::lround(engine::Clamp01(v) * 255));
}

// "id|WxH|rrggbb"
std::string KeyOf(const std::string& id, int pw, int ph, engine::Color tint) {
    // Alpha is left out: layers are rendered at alpha 1 and faded when copied, so a fading picture
    // keeps one layer.
    std::string key;
    key.reserve(id.size() + 24);
    key += id;
    key += '|';
    key += std::to_string(pw);
    key += 'x';
    key += std::to_string(ph);
    key += '|';
    for (float channel : {tint.r, tint.g, tint.b}) render_keys::AppendHex2(key, Channel8(channel));
    return key;
}

}  // namespace

SpriteCache::SpriteCache(size_t budgetBytes) : budget_(budgetBytes) {}

void SpriteCache::Clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

SpriteCache::Entry& SpriteCache::LayerFor(Canvas& canvas, const std::string& id, int pw, int ph,
                                          engine::Color tint) {
    std::string key = KeyOf(id, pw, ph, tint);
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without invalidating iterators, so the index needs no update.
        entries_.splice(entries_.begin(), entries_, it->second);
        return entries_.front();
    }
    ++misses_;
    auto layer = canvas.createLayer(pw, ph);
    DrawSprite(*layer, id, 0, 0, static_cast<float>(pw), static_cast<float>(ph),
               {tint.r, tint.g, tint.b, 1});
    // Four bytes a pixel; the cast comes first so that the product is not computed in int.
    size_t size = static_cast<size_t>(pw) * ph * 4;
    entries_.push_front({key, std::move(layer), size, false, {}});
    index_[key] = entries_.begin();
    bytes_ += size;
    // The newest bitmap stays even when it alone is over budget: it is about to be drawn.
    while (bytes_ > budget_ && entries_.size() > 1) {
        bytes_ -= entries_.back().bytes;
        // The key lives in the entry, so the index is erased before the entry is popped.
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return entries_.front();
}

PixelRect SpriteCache::OpaqueArea(Canvas& canvas, const std::string& id, float x, float y, float w,
                                  float h, engine::Color tint, float pixelScale) {
    if (w <= 0 || h <= 0 || tint.a < 1 || pixelScale <= 0 || !HasSprite(id)) return {};
    int pw = std::max(1, static_cast<int>(std::lround(w * pixelScale)));
    int ph = std::max(1, static_cast<int>(std::lround(h * pixelScale)));
    Entry& e = LayerFor(canvas, id, pw, ph, tint);
    if (!e.coreKnown) {
        e.core = e.layer->opaqueCore();
        e.coreKnown = true;
    }
    if (e.core.empty()) return {};
    // Draw puts the bitmap's corner on this device pixel.
    return {static_cast<int>(std::lround(x * pixelScale)) + e.core.x,
            static_cast<int>(std::lround(y * pixelScale)) + e.core.y, e.core.w, e.core.h};
}

void SpriteCache::Draw(Canvas& canvas, const std::string& id, float x, float y, float w, float h,
                       engine::Color tint, float fill, float pixelScale) {
    fill = engine::Clamp01(fill);
    if (w <= 0 || h <= 0 || fill <= 0 || tint.a <= 0 || pixelScale <= 0) return;
    // Unknown ids bypass the cache and take up none of its budget.
    if (!HasSprite(id)) {
        DrawSprite(canvas, id, x, y, w, h, tint, fill);
        return;
    }
    int pw = std::max(1, static_cast<int>(std::lround(w * pixelScale)));
    int ph = std::max(1, static_cast<int>(std::lround(h * pixelScale)));
    const Canvas& layer = *LayerFor(canvas, id, pw, ph, tint).layer;
    canvas.save();
    canvas.setGlobalAlpha(canvas.globalAlpha() * engine::Clamp01(tint.a));
    if (fill < 1) {
        canvas.beginPath();
        // Fill only clips the copy, so a moving progress bar reuses its full-width layer.
        canvas.rect(x, y, w * fill, h);
        canvas.clip();
        canvas.beginPath();
    }
    // Snaps to a device pixel, then returns to canvas units: x 10.3 at scale 2 gives 20.6, then
    // 21, then 10.5.
    canvas.drawLayer(layer, std::round(x * pixelScale) / pixelScale,
                     std::round(y * pixelScale) / pixelScale, 1 / pixelScale);
    canvas.restore();
}

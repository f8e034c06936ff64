/*
 * Keeps rimmed texts as bitmaps in a cache ordered by last use. Draw turns the text's look into a
 * lookup through Find, which returns a stored bitmap or renders one, cuts it to its ink and evicts
 * from the old end while over budget. Draw then places the bitmap on whole device pixels, with the
 * fill's alpha applied at that moment. The list owns the entries, and the index holds iterators
 * into it, so both must change together.
 */
#include "render/TextStamps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

int Channel8(float v) {
    return static_cast<int>(std::lround(engine::Clamp01(v) * 255));
}

}  // namespace

const TextStamps::Entry& TextStamps::Find(Canvas& canvas, const std::string& text, float sizePx,
                                          bool bold, engine::Color fill, engine::Color rim,
                                          float rimWidth, float pixelScale) {
    char head[96];
    // The key holds what shapes the bitmap. The fill's alpha is left out because Draw applies it
    // later, and colours count as 8-bit steps, so smaller differences share a bitmap. The text
    // comes last, so a '|' inside it cannot be mistaken for a separator.
    std::snprintf(head, sizeof head, "%.2f|%d|%02x%02x%02x|%02x%02x%02x%02x|%.2f|%.3f|", sizePx,
                  bold, Channel8(fill.r), Channel8(fill.g), Channel8(fill.b), Channel8(rim.r),
                  Channel8(rim.g), Channel8(rim.b), Channel8(rim.a), rimWidth, pixelScale);
    std::string key = head + text;
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without copying it, so the iterator kept in the index stays
        // valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return entries_.front();
    }
    ++misses_;
    Entry e;
    e.key = key;
    e.width = canvas.measureText(text, sizePx, bold);
    // Room for glyphs that reach past their advance or above the font's ascent, and the rim.
    float padUnits = rimWidth / 2 + sizePx * 0.3f + 1;
    // With size 20, rim 4 and scale 2, the side padding is (2 + 6 + 1) * 2 = 18 pixels and the
    // half height (16 + 2 + 1) * 2 = 38.
    e.padX = static_cast<int>(std::ceil(padUnits * pixelScale));
    e.halfH = static_cast<int>(std::ceil((sizePx * 0.8f + rimWidth / 2 + 1) * pixelScale));
    int w = static_cast<int>(std::ceil(e.width * pixelScale)) + 2 * e.padX;
    e.layer = canvas.createLayer(w, 2 * e.halfH);
    Canvas& layer = *e.layer;
    layer.scale(pixelScale, pixelScale);
    float ox = e.padX / pixelScale, oy = e.halfH / pixelScale;
    engine::Color opaque{fill.r, fill.g, fill.b, 1};
    if (rimWidth > 0)
        layer.strokeText(text, ox, oy, sizePx, CanvasTextAlign::Left, bold, rim, rimWidth);
    // Filled after the stroke, so the face covers the inner half of the rim.
    layer.fillText(text, ox, oy, sizePx, CanvasTextAlign::Left, bold, opaque);
    // The room left for tall glyphs is mostly empty: the bitmap is cut to the ink.
    PixelRect ink = layer.inkBounds();
    // A text of spaces leaves no ink; one pixel still gives the layer a valid size.
    if (ink.empty()) ink = {0, 0, 1, 1};
    auto cut = canvas.createLayer(ink.w, ink.h);
    cut->copyLayer(layer, static_cast<float>(-ink.x), static_cast<float>(-ink.y));
    e.layer = std::move(cut);
    // The anchor moves with the cut: padding 18 with ink starting at column 15 leaves 3. It may go
    // below zero when the ink starts right of the anchor.
    e.padX -= ink.x;
    e.halfH -= ink.y;
    e.bytes = static_cast<size_t>(ink.w) * ink.h * 4;
    bytes_ += e.bytes;
    entries_.push_front(std::move(e));
    index_[key] = entries_.begin();
    // The newest bitmap stays even when it alone is over budget: it is about to be drawn.
    while (bytes_ > budget_ && entries_.size() > 1) {
        bytes_ -= entries_.back().bytes;
        // The index entry goes first, since its key is read from the list entry that is about to
        // be destroyed.
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return entries_.front();
}

void TextStamps::Draw(Canvas& canvas, const std::string& text, float x, float y, float sizePx,
                      CanvasTextAlign align, bool bold, engine::Color fill, engine::Color rim,
                      float rimWidth, float pixelScale) {
    if (text.empty() || sizePx <= 0 || fill.a <= 0 || pixelScale <= 0) return;
    // The rim is kept relative to the fill: a text that fades keeps one bitmap.
    engine::Color relativeRim = rim;
    // A rim of 0.4 on a fill of 0.8 is stored as 0.5, and the fill's alpha brings it back to 0.4.
    // A rim more opaque than the fill is capped at 1. The early return above keeps the division
    // from meeting zero.
    relativeRim.a = engine::Clamp01(rim.a / fill.a);
    const Entry& e = Find(canvas, text, sizePx, bold, fill, relativeRim, rimWidth, pixelScale);
    float left = align == CanvasTextAlign::Left     ? x
                 : align == CanvasTextAlign::Center ? x - e.width / 2
                                                    : x - e.width;
    // At scale 2, a left edge of 10.3 becomes pixel 21, less the padding.
    float px = std::round(left * pixelScale) - static_cast<float>(e.padX);
    float py = std::round(y * pixelScale) - static_cast<float>(e.halfH);
    canvas.save();
    canvas.setGlobalAlpha(canvas.globalAlpha() * engine::Clamp01(fill.a));
    // Scaling by 1 / pixelScale cancels the canvas's own scale, so one bitmap pixel lands on one
    // device pixel.
    canvas.drawLayer(*e.layer, px / pixelScale, py / pixelScale, 1 / pixelScale);
    canvas.restore();
}

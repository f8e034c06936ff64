/*
 * Draws pictures by id from a table that is filled once, on first use, and stays unchanged
 * afterwards. DrawSprite sets fade and clip on the canvas first, then lets the table's draw
 * function or the placeholder paint, and undoes its canvas state at the end. HasSprite and
 * SpriteIds read the same table, so they agree with what DrawSprite can find.
 */
#include "render/Sprites.h"

#include <algorithm>

#include "render/SpritePaint.h"

namespace {

const paint::PictureTable& Pictures() {
    static const paint::PictureTable table = [] {
        paint::PictureTable t;
        paint::AddFramePictures(t);
        paint::AddIconPictures(t);
        paint::AddCityPictures(t);
        paint::AddPrestigePictures(t);
        paint::AddUpgradePictures(t);
        paint::AddBoostPictures(t);
        paint::AddShopPictures(t);
        return t;
    }();
    return table;
}

// Loud on purpose: a magenta card with a cross, so that a missing picture is noticed.
void DrawPlaceholder(Canvas& c, float x, float y, float w, float h) {
    c.fillRect(x, y, w, h, paint::Hex(0xff00ff));
    c.save();
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
    c.beginPath();
    c.moveTo(x, y);
    c.lineTo(x + w, y + h);
    c.moveTo(x + w, y);
    c.lineTo(x, y + h);
    // The line is 6% of the shorter side but at least 1 unit: a 200 x 50 card gets 3. The clip
    // cuts off the line ends that would stick out at the corners.
    c.stroke(paint::Hex(0x000000), std::max(1.0f, std::min(w, h) * 0.06f), CanvasLineCap::Butt);
    c.restore();
}

}  // namespace

void DrawSprite(Canvas& canvas, const std::string& id, float x, float y, float w, float h,
                engine::Color tint, float fill) {
    fill = engine::Clamp01(fill);
    if (w <= 0 || h <= 0 || fill <= 0 || tint.a <= 0) return;
    canvas.save();
    canvas.setGlobalAlpha(canvas.globalAlpha() * engine::Clamp01(tint.a));
    // A fading picture fades as a whole (its lip must not show through its face); the clip
    // keeps the offscreen picture no larger than the rectangle.
    bool fading = tint.a < 1;
    if (fill < 1 || fading) {
        canvas.beginPath();
        canvas.rect(x, y, w * fill, h);
        canvas.clip();
    }
    if (fading) canvas.beginLayer();
    canvas.beginPath();
    const auto& table = Pictures();
    auto it = table.find(id);
    // The fade is already in the global alpha. Left in the tint, an alpha of 0.5 could be applied
    // twice and give 0.25.
    tint.a = 1;
    if (it == table.end()) {
        DrawPlaceholder(canvas, x, y, w, h);
    } else if (it->second.fit == paint::Fit::Stretch) {
        it->second.draw(canvas, {x, y, w, h}, tint);
    } else {
        float side = std::min(w, h);
        // The picture draws in a square of 100 x 100 units. In a 200 x 80 rectangle the side is
        // 80, so it moves right by 60 and scales by 0.8.
        canvas.translate(x + (w - side) / 2, y + (h - side) / 2);
        canvas.scale(side / 100, side / 100);
        it->second.draw(canvas, {0, 0, 100, 100}, tint);
    }
    if (fading) canvas.endLayer();
    canvas.beginPath();
    canvas.restore();
}

bool HasSprite(const std::string& id) {
    return Pictures().count(id) > 0;
}

const std::vector<std::string>& SpriteIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        for (const auto& [id, picture] : Pictures()) v.push_back(id);
        return v;
    }();
    return ids;
}

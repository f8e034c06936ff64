#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/CanvasFit.h"
#include "platform/Math.h"
#include "platform/ScreenShape.h"
#include "render/Canvas.h"
#include "render/PixelRegion.h"

void SceneRenderer::Draw(Canvas& target, const engine::Scene& scene, double realtime) {
    DrawList& now = lists_[current_];
    const DrawList& before = lists_[1 - current_];
    now.Begin(target);
    Paint(now, scene, realtime);
    const bool same = partial_ && drawnOn_ == target.serial() && drawnW_ == target.width() &&
                      drawnH_ == target.height() && before.target() == &target;
    lastWhole_ = !same || !FindChanges(now, before);
    regionCalls_ = 0;
    if (lastWhole_) {
        region_.clear();
        now.Replay(target, nullptr);
    } else if (!region_.empty()) {
        DrawChanges(now, target);
    }
    drawnOn_ = target.serial();
    drawnW_ = target.width();
    drawnH_ = target.height();
    current_ = 1 - current_;
}

bool SceneRenderer::FindChanges(const DrawList& now, const DrawList& before) {
    const int w = now.width(), h = now.height();
    if (!damage_ || damageW_ != w || damageH_ != h) {
        damage_ = std::make_unique<TileMask>(w, h, kDamageTile);
        damageW_ = w;
        damageH_ = h;
    }
    damage_->Clear();
    for (const PixelRect& r : now.ChangesSince(before))
        damage_->MarkBox(static_cast<float>(r.x), static_cast<float>(r.y),
                         static_cast<float>(r.x + r.w - 1), static_cast<float>(r.y + r.h - 1));
    if (static_cast<float>(damage_->markedTiles()) >
        kWholeShare * static_cast<float>(damage_->tileCount()))
        return false;
    region_ = damage_->Rects();
    return true;
}

DrawList::Meets SceneRenderer::Changed() const {
    // The region is the marked squares exactly: a box meets it where it touches one.
    return [this](const PixelRect& b) {
        return damage_->Touches(static_cast<float>(b.x), static_cast<float>(b.y),
                                static_cast<float>(b.x + b.w - 1),
                                static_cast<float>(b.y + b.h - 1));
    };
}

void SceneRenderer::DrawChanges(const DrawList& now, Canvas& target) {
    if (changes_ == Changes::Clipped) {
        ClipTo(target, region_);
        now.Replay(target, Changed());
        target.restore();
        ++regionCalls_;
        return;
    }
    // On a canvas of their own, which first takes the picture they had, the calls that touch
    // the changed pixels run unclipped, exactly as in a whole frame (a clip would cut shapes
    // apart, and cairo's edges then come out a level off); those pixels alone are copied back.
    if (!scratch_ || scratch_->width() != target.width() || scratch_->height() != target.height())
        scratch_ = target.createLayer(target.width(), target.height());
    // What a copy of the ground replaces anyway need not be taken first.
    std::vector<PixelRect> taken = region_;
    for (const PixelRect& r : now.Replaced(Changed())) taken = pixels::Subtract(taken, r);
    CopyRegion(*scratch_, target, taken);
    scratch_->limitCopies(&region_);
    now.Replay(*scratch_, Changed());
    scratch_->limitCopies(nullptr);
    CopyRegion(target, *scratch_, region_);
}

void SceneRenderer::ClipTo(Canvas& to, const std::vector<PixelRect>& region) {
    regionCalls_ += region.size() + 5;
    to.save();
    to.resetTransform();
    to.beginPath();
    for (const PixelRect& r : region)
        to.rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                static_cast<float>(r.h));
    to.clip();
    to.beginPath();
}

void SceneRenderer::CopyRegion(Canvas& to, const Canvas& from,
                               const std::vector<PixelRect>& region) {
    if (region.empty()) return;
    ClipTo(to, region);
    to.copyLayer(from, 0, 0);
    to.restore();
    regionCalls_ += 2;
}

void SceneRenderer::Paint(Canvas& target, const engine::Scene& scene, double realtime) {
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

#pragma once
// Draws a scene onto a Canvas of any size: the 1080 x 1920 portrait canvas scaled to fit and
// centred, the world first, then the UI.
//
// A frame is first written down as a list of drawing calls, then compared with the frame
// before: drawn again onto the same canvas, only the pixels whose paint changed are put down,
// from the cached layers as ever, the rest of the canvas keeping the picture it holds. A change
// over more than a share of the screen, a new canvas or one of another size is drawn whole.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/DrawList.h"
#include "render/MapPainter.h"
#include "render/TileMask.h"
#include "render/UiPainter.h"
#include "render/WorldPainter.h"

class Canvas;
namespace engine {
class Scene;
}

class SceneRenderer {
  public:
    // Changed pixels are gathered in squares of this many pixels.
    static constexpr int kDamageTile = 16;
    // Past this share of the screen's squares, the whole screen is drawn.
    static constexpr float kWholeShare = 0.5f;

    void Draw(Canvas& target, const engine::Scene& scene, double realtime);
    int worldCacheRebuilds() const { return world_.cacheRebuilds(); }

    // Off: every frame is drawn whole (for comparing the two).
    void SetPartial(bool on) { partial_ = on; }
    // How the changed pixels are put down: on a canvas of their own, copied back (exact with
    // cairo, whose edges come out a level off where a clip cuts a shape), or straight onto the
    // canvas under a clip (the browser's, where reading back its canvas costs more).
    enum class Changes { OwnCanvas, Clipped };
    void SetChanges(Changes how) { changes_ = how; }
    // The next frame is drawn whole: the canvas no longer holds the last picture.
    void Forget() { drawnOn_ = 0; }
    // What the last Draw put down: the whole canvas, or these rectangles of it (none when
    // nothing changed).
    bool lastWhole() const { return lastWhole_; }
    const std::vector<PixelRect>& lastRegion() const { return region_; }
    // Calls the last Draw made onto its canvases.
    size_t lastCalls() const { return lists_[1 - current_].replayed() + regionCalls_; }

  private:
    void Paint(Canvas& target, const engine::Scene& scene, double realtime);
    void DrawChanges(const DrawList& now, Canvas& target);
    DrawList::Meets Changed() const;
    // Clips `to` to the rectangles (the transform reset): a save to restore after.
    void ClipTo(Canvas& to, const std::vector<PixelRect>& region);
    // Copies the pixels of the rectangles, as they are.
    void CopyRegion(Canvas& to, const Canvas& from, const std::vector<PixelRect>& region);
    // The squares that changed since the last frame, or false when the whole screen must go.
    bool FindChanges(const DrawList& now, const DrawList& before);

    WorldPainter world_;
    MapPainter map_;  // the world map's ground, in place of the city's
    UiPainter ui_;
    DrawList lists_[2];
    int current_ = 0;
    bool partial_ = true, lastWhole_ = true;
    Changes changes_ = Changes::OwnCanvas;
    uint64_t drawnOn_ = 0;  // the canvas the last frame was drawn on
    int drawnW_ = 0, drawnH_ = 0;
    std::unique_ptr<TileMask> damage_;
    std::unique_ptr<Canvas> scratch_;  // where changed pixels are drawn
    int damageW_ = 0, damageH_ = 0;
    std::vector<PixelRect> region_;
    size_t regionCalls_ = 0;  // the last Draw's calls for clipping and copying the region
};

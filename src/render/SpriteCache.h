#pragma once
// Keeps each picture, once drawn at a size and tint, as a bitmap layer and redraws it from there,
// so that a busy screen of pictures costs one bitmap copy per picture and frame.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Math.h"
#include "render/Canvas.h"

class SpriteCache {
  public:
    // The layers kept stay within `budgetBytes`; the least recently drawn go first.
    explicit SpriteCache(size_t budgetBytes = size_t{48} << 20);

    // Draws as DrawSprite does. `pixelScale` is the number of device pixels per unit of the
    // canvas's current transform (1 when drawing unscaled onto the phone canvas); the bitmap is
    // made at that resolution and placed on whole device pixels so that it stays sharp.
    // Layers come from `canvas`, so one cache serves canvases of one kind.
    void Draw(Canvas& canvas, const std::string& id, float x, float y, float w, float h,
              engine::Color tint = {}, float fill = 1, float pixelScale = 1);

    // Where the picture Draw would put down with these arguments (and no fill cut) is opaque,
    // in device pixels from the canvas transform's origin: what lies there before it cannot
    // show. Empty for a tint that is not opaque or a picture with no opaque middle.
    PixelRect OpaqueArea(Canvas& canvas, const std::string& id, float x, float y, float w, float h,
                         engine::Color tint = {}, float pixelScale = 1);

    size_t count() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    // How many bitmaps were drawn afresh, for telling hits from misses.
    size_t misses() const { return misses_; }
    void Clear();

  private:
    struct Entry {
        std::string key;
        std::unique_ptr<Canvas> layer;
        size_t bytes;
        bool coreKnown = false;  // the opaque core is looked for only when asked
        PixelRect core;
    };
    Entry& LayerFor(Canvas& canvas, const std::string& id, int pw, int ph, engine::Color tint);

    size_t budget_, bytes_ = 0, misses_ = 0;
    std::list<Entry> entries_;  // most recently drawn first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

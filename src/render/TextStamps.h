#pragma once
// Texts with a rim, drawn once into a bitmap and copied while they stay the same: outlining
// glyphs is the dearest thing a frame draws, and most texts change only now and then.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Math.h"
#include "render/Canvas.h"

class TextStamps {
  public:
    // The bitmaps stay within `budgetBytes`; the least recently drawn go first.
    explicit TextStamps(size_t budgetBytes = size_t{8} << 20) : budget_(budgetBytes) {}

    // Draws as strokeText with `rim` and `rimWidth`, then fillText with `fill`, would (placed
    // on whole device pixels). `pixelScale` is the device pixels to a unit of the canvas's
    // current transform, and that transform's origin lies on a whole device pixel. The rim's
    // alpha is taken relative to the fill's, which fades the whole text.
    void Draw(Canvas& canvas, const std::string& text, float x, float y, float sizePx,
              CanvasTextAlign align, bool bold, engine::Color fill, engine::Color rim,
              float rimWidth, float pixelScale);

    size_t count() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    size_t misses() const { return misses_; }

  private:
    struct Entry {
        std::string key;
        std::unique_ptr<Canvas> layer;
        float width;      // the text's advance, in canvas units
        int padX, halfH;  // where the text's left end and middle lie in the bitmap
        size_t bytes;
    };
    const Entry& Find(Canvas& canvas, const std::string& text, float sizePx, bool bold,
                      engine::Color fill, engine::Color rim, float rimWidth, float pixelScale);

    size_t budget_, bytes_ = 0, misses_ = 0;
    std::list<Entry> entries_;  // most recently drawn first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

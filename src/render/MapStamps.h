#pragma once
// Bitmaps of the things that stand still on the map (trees and landmarks), each drawn once per
// look and size step and then copied onto whole pixels: a screen of them costs a few copies a
// frame instead of a few hundred filled shapes.
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Math.h"
#include "render/Canvas.h"

class MapStamps {
  public:
    // Sizes are kept in steps this fine, so that a pop reuses its bitmaps.
    static constexpr float kScaleStep = 1.0f / 32;

    // The bitmaps stay within `budgetBytes`; past it they are all dropped and drawn again.
    explicit MapStamps(size_t budgetBytes = size_t{24} << 20) : budget_(budgetBytes) {}

    static float Step(float scale) { return std::round(scale / kScaleStep) * kScaleStep; }

    // Draws the picture under `key` with its reference point at `at` (canvas units), `paint`
    // drawing it first when new, about the origin of the layer it is given and within `reach`
    // of it. `canvas` is in canvas units, `pixelScale` device pixels to the unit, and its origin
    // lies on a whole device pixel.
    template <class Paint>
    void Put(Canvas& canvas, const std::string& key, engine::Vec2 at, float reach, float pixelScale,
             Paint&& paint);

    size_t count() const { return stamps_.size(); }

  private:
    struct Stamp {
        std::unique_ptr<Canvas> layer;
        int half = 0;  // the reference point, in device pixels from the bitmap's corner
    };
    const Stamp& Find(Canvas& canvas, const std::string& key, float reach, float pixelScale,
                      bool& made);
    void Copy(Canvas& canvas, const Stamp& s, engine::Vec2 at, float pixelScale);

    size_t budget_, bytes_ = 0;
    float pixelScale_ = 0;
    std::unordered_map<std::string, Stamp> stamps_, retired_;  // retired: the last dropped
};

template <class Paint>
void MapStamps::Put(Canvas& canvas, const std::string& key, engine::Vec2 at, float reach,
                    float pixelScale, Paint&& paint) {
    bool made = false;
    const Stamp& s = Find(canvas, key, reach, pixelScale, made);
    if (made) paint(*s.layer);
    Copy(canvas, s, at, pixelScale);
}

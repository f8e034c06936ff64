#pragma once
// Bitmaps of the small things of the city that move or repeat (train bodies, carriages, station
// markers), each drawn once per look and heading and then copied onto whole pixels: a copy costs
// a few microseconds where drawing the body afresh, turned, costs near a hundred.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/Math.h"

class Canvas;
class StationLook;
class TrainLook;
class WorldShapes;
namespace engine {
class GameObject;
}

class WorldStamps {
  public:
    // Headings a body is kept at: one every 3 degrees, finer than a turn shows at this size.
    static constexpr int kHeadings = 120;
    // Station markers pulse; their scale is kept in steps this fine.
    static constexpr float kScaleStep = 1.0f / 32;

    // The bitmaps stay within `budgetBytes`; past it they are all dropped and drawn again as
    // needed (a change of window size does that too).
    explicit WorldStamps(size_t budgetBytes = size_t{64} << 20) : budget_(budgetBytes) {}

    // `canvas` is in canvas units, `pixelScale` device pixels to the unit, and a canvas unit's
    // origin lies on a whole device pixel. `shapes` draws onto `canvas` with the scene's camera.
    void Train(Canvas& canvas, WorldShapes& shapes, const engine::GameObject& o, const TrainLook& t,
               float pixelScale);
    void Station(Canvas& canvas, WorldShapes& shapes, const engine::GameObject& o,
                 const StationLook& s, float pixelScale);

    size_t count() const { return stamps_.size(); }
    size_t bytes() const { return bytes_; }

  private:
    // What tells two stamps apart: the look's colour and size, its kind, and its heading or
    // scale step.
    struct Key {
        uint32_t color = 0;
        uint16_t length = 0, width = 0;
        uint8_t kind = 0;  // 0 station (its shape in `width`), 1 locomotive, 2 carriage
        uint16_t step = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Stamp {
        std::unique_ptr<Canvas> layer;  // cut to the drawing's ink
        int left = 0, top = 0;          // the bitmap's corner, in device pixels from the centre
    };
    // Draws the stamp `key` with its centre at `at` (canvas units), making it first when new.
    template <class Paint>
    void Put(Canvas& canvas, const Key& key, engine::Vec2 at, float reach, float pixelScale,
             Paint&& paint);

    size_t budget_, bytes_ = 0;
    float pixelScale_ = 0;
    std::unordered_map<Key, Stamp, KeyHash> stamps_, retired_;  // retired: the last dropped
};

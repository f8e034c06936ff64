#include "render/WorldStamps.h"

#include <cmath>
#include <utility>

#include "platform/GameObject.h"
#include "render/Canvas.h"
#include "render/WorldShapes.h"
#include "scenes/Looks.h"

namespace {

uint32_t Channel8(float v) {
    return static_cast<uint32_t>(std::lround(engine::Clamp01(v) * 255));
}

uint32_t ColorKey(engine::Color c) {
    return Channel8(c.r) << 24 | Channel8(c.g) << 16 | Channel8(c.b) << 8 | Channel8(c.a);
}

// Lengths in hundredths of a unit, which no two looks of the game share by accident.
uint16_t Hundredths(float units) {
    // Fits 0 to 655.35 units: 1.25 becomes 125.
    return static_cast<uint16_t>(std::lround(units * 100));
}

}  // namespace

size_t WorldStamps::KeyHash::operator()(const Key& k) const {
    uint64_t h = uint64_t{k.color} << 32 | uint64_t{k.length} << 16 | k.width;
    h ^= (uint64_t{k.kind} << 16 | k.step) * 0x9e3779b97f4a7c15ull;
    return std::hash<uint64_t>{}(h);
}

template <class Paint>
void WorldStamps::Put(Canvas& canvas, const Key& key, engine::Vec2 at, float reach,
                      float pixelScale, Paint&& paint) {
    if (pixelScale != pixelScale_ || bytes_ > budget_) {
        // Kept a while yet: the frame being written down may still put down some of them.
        retired_ = std::move(stamps_);
        stamps_.clear();
        bytes_ = 0;
        pixelScale_ = pixelScale;
    }
    auto it = stamps_.find(key);
    if (it == stamps_.end()) {
        const int half = static_cast<int>(std::ceil(reach * pixelScale)) + 1;
        auto drawn = canvas.createLayer(2 * half, 2 * half);
        drawn->scale(pixelScale, pixelScale);
        drawn->translate(half / pixelScale, half / pixelScale);
        paint(*drawn);
        // A body turned at an angle fills little of the square it may turn in: the rest is
        // left out rather than blended, copy after copy.
        Stamp stamp;
        PixelRect ink = drawn->inkBounds();
        if (ink.empty()) ink = {0, 0, 1, 1};
        stamp.layer = canvas.createLayer(ink.w, ink.h);
        stamp.layer->copyLayer(*drawn, static_cast<float>(-ink.x), static_cast<float>(-ink.y));
        stamp.left = ink.x - half;
        stamp.top = ink.y - half;
        bytes_ += static_cast<size_t>(ink.w) * ink.h * 4;
        it = stamps_.emplace(key, std::move(stamp)).first;
    }
    // On whole device pixels the copy is a plain blend; between pixels it would be resampled.
    const Stamp& s = it->second;
    float x = (std::round(at.x * pixelScale) + static_cast<float>(s.left)) / pixelScale;
    float y = (std::round(at.y * pixelScale) + static_cast<float>(s.top)) / pixelScale;
    canvas.drawLayer(*s.layer, x, y, 1 / pixelScale);
}

void WorldStamps::Train(Canvas& canvas, WorldShapes& shapes, const engine::GameObject& o,
                        const TrainLook& t, float pixelScale) {
    float heading = WorldShapes::TrainHeading(o, t);
    // 359 degrees rounds to step 120, which wraps to 0; -90 gives -30, which the next line lifts
    // to 90.
    int step = static_cast<int>(std::lround(heading / 360 * kHeadings)) % kHeadings;
    if (step < 0) step += kHeadings;
    Key key{ColorKey(t.color), Hundredths(t.length), Hundredths(t.width),
            static_cast<uint8_t>(t.carriage ? 2 : 1), static_cast<uint16_t>(step)};
    Put(canvas, key, shapes.At(o.position()), shapes.TrainReach(t), pixelScale, [&](Canvas& layer) {
        WorldShapes onLayer = shapes.On(layer);
        // Turned to the step's heading, not the train's own, since trains with the same key share
        // the bitmap. Time is fixed at 0 because the key holds none.
        layer.rotate(static_cast<float>(step) * 2 * engine::kPi / kHeadings);
        onLayer.TrainBody(t, 0);
    });
}

void WorldStamps::Station(Canvas& canvas, WorldShapes& shapes, const engine::GameObject& o,
                          const StationLook& s, float pixelScale) {
    // The marker is painted at this rounded scale, so the key fully decides its size: 1.02 becomes
    // 33/32.
    float scale = std::round(o.localScale.x / kScaleStep) * kScaleStep;
    Key key{ColorKey(s.color), 0, static_cast<uint16_t>(s.markerShape % 5), 0,
            static_cast<uint16_t>(std::lround(scale / kScaleStep))};
    Put(canvas, key, shapes.At(o.position()), shapes.StationReach(scale), pixelScale,
        [&](Canvas& layer) { shapes.On(layer).StationMarker(s, scale); });
}

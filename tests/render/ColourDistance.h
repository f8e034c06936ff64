#pragma once
// How far a drawn pixel is from a colour of the game: the largest difference of its three
// channels, in 0..255 steps, the colour rounded as the drawing rounds it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/Math.h"
#include "render/cairo/CairoCanvas.h"

inline int Distance(Rgba8 p, engine::Color c) {
    auto channel = [](uint8_t v, float f) {
        return std::abs(v - static_cast<int>(f * 255 + 0.5f));
    };
    return std::max({channel(p.r, c.r), channel(p.g, c.g), channel(p.b, c.b)});
}

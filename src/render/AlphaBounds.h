#pragma once
// The two searches over a surface's alpha that every Canvas answers the same way, whatever
// holds its pixels: `alpha(x, y)` gives the alpha (0 to 255) of one pixel.
#include <algorithm>

#include "render/Canvas.h"

// The opaque rectangle about the centre (Canvas::opaqueCore): the opaque runs through the
// centre, across and down; then the box they span, shrunk evenly until its rim is opaque (a
// rounded corner costs a third of its radius).
template <class Alpha>
PixelRect OpaqueCoreOf(int width, int height, Alpha alpha) {
    if (width < 1 || height < 1) return {};
    auto opaque = [&](int x, int y) { return alpha(x, y) == 255; };
    const int cx = width / 2, cy = height / 2;
    if (!opaque(cx, cy)) return {};
    int x0 = cx, x1 = cx + 1, y0 = cy, y1 = cy + 1;
    while (x0 > 0 && opaque(x0 - 1, cy)) --x0;
    while (x1 < width && opaque(x1, cy)) ++x1;
    while (y0 > 0 && opaque(cx, y0 - 1)) --y0;
    while (y1 < height && opaque(cx, y1)) ++y1;
    auto all = [&](int l, int t, int r, int b) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                if (!opaque(x, y)) return false;
        return true;
    };
    for (int k = 0; x0 + k < x1 - k && y0 + k < y1 - k; ++k) {
        const int l = x0 + k, t = y0 + k, r = x1 - k, b = y1 - k;
        bool rim = all(l, t, r, t + 1) && all(l, b - 1, r, b);
        for (int y = t; rim && y < b; ++y) rim = opaque(l, y) && opaque(r - 1, y);
        if (!rim) continue;
        // A hole inside an opaque rim is rare but possible: the whole box is checked once.
        if (all(l, t, r, b)) return {l, t, r - l, b - t};
        return {};
    }
    return {};
}

// The smallest rectangle of every pixel that is not wholly transparent (Canvas::inkBounds).
template <class Alpha>
PixelRect InkBoundsOf(int width, int height, Alpha alpha) {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

/*
 * Integer rectangle arithmetic in which right and bottom edges are exclusive, so rectangles that
 * merely touch do not overlap. Subtract relies on Overlaps to pass untouched rectangles through
 * and to guarantee a real intersection before it cuts.
 */
#include "render/PixelRegion.h"

#include <algorithm>

namespace pixels {

// An empty outer contains nothing, but an empty inner is judged by its position alone.
bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return !outer.empty() && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

bool Overlaps(const PixelRect& a, const PixelRect& b) {
    return !a.empty() && !b.empty() && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int l = std::min(a.x, b.x), u = std::min(a.y, b.y);
    return {l, u, std::max(a.x + a.w, b.x + b.w) - l, std::max(a.y + a.h, b.y + b.h) - u};
}

std::vector<PixelRect> Subtract(const std::vector<PixelRect>& rects, const PixelRect& hole) {
    // Each rectangle the hole cuts leaves at most four: above, below, left and right of it.
    std::vector<PixelRect> out;
    for (const PixelRect& r : rects) {
        if (!Overlaps(r, hole)) {
            out.push_back(r);
            continue;
        }
        // The side pieces span only the rows shared with the hole, so they never overlap the
        // full-width ones. A 10 by 10 square at the origin with hole {4, 4, 2, 2} leaves {0, 0,
        // 10, 4}, {0, 6, 10, 4}, {0, 4, 4, 2} and {6, 4, 4, 2}.
        const int top = std::max(r.y, hole.y), bottom = std::min(r.y + r.h, hole.y + hole.h);
        if (hole.y > r.y) out.push_back({r.x, r.y, r.w, hole.y - r.y});
        if (hole.y + hole.h < r.y + r.h)
            out.push_back({r.x, hole.y + hole.h, r.w, r.y + r.h - hole.y - hole.h});
        if (hole.x > r.x) out.push_back({r.x, top, hole.x - r.x, bottom - top});
        if (hole.x + hole.w < r.x + r.w)
            out.push_back({hole.x + hole.w, top, r.x + r.w - hole.x - hole.w, bottom - top});
    }
    return out;
}

}  // namespace pixels

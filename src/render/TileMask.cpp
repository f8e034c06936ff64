/*
 * Keeps one flag per tile of a pixel grid, plus a running count of the marked ones. Boxes and
 * segments are first turned into a clamped range of tiles by Range, which also turns away what
 * lies outside the picture; marking and testing then walk that range. Rects turns the flags into
 * rectangles that do not overlap. Flags add up until Clear, so a new round of marking has to start
 * there.
 */
#include "render/TileMask.h"

#include <algorithm>
#include <cmath>

// Sizes round up: 100 pixels in tiles of 32 make 4 columns, the last reaching past the edge. The
// later members are computed from the earlier ones, so their declaration order matters.
TileMask::TileMask(int width, int height, int tile)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      tile_(std::max(tile, 1)),
      cols_((width_ + tile_ - 1) / tile_),
      rows_((height_ + tile_ - 1) / tile_),
      marks_(static_cast<size_t>(cols_) * rows_, 0) {}

bool TileMask::Range(float x0, float y0, float x1, float y1, Span& out) const {
    // Written as a negated whole so that a NaN coordinate fails it too, before any conversion to
    // int.
    if (!(x1 >= 0 && y1 >= 0 && x0 < width_ && y0 < height_ && x0 <= x1 && y0 <= y1)) return false;
    auto tileOf = [this](float v, int count) {
        // The clamp handles boxes that hang over an edge: with tiles of 32, a left edge of -5
        // falls in tile -1 and becomes 0.
        return std::clamp(static_cast<int>(std::floor(v / tile_)), 0, count - 1);
    };
    out = {tileOf(x0, cols_), tileOf(x1, cols_), tileOf(y0, rows_), tileOf(y1, rows_)};
    return true;
}

void TileMask::Mark(int col, int row) {
    uint8_t& m = marks_[static_cast<size_t>(row) * cols_ + col];
    // Counts a tile only the first time, so overlapping marks do not inflate the count.
    if (!m) ++marked_;
    m = 1;
}

void TileMask::MarkBox(float x0, float y0, float x1, float y1) {
    Span s;
    if (!Range(x0, y0, x1, y1, s)) return;
    for (int r = s.r0; r <= s.r1; ++r)
        for (int c = s.c0; c <= s.c1; ++c) Mark(c, r);
}

void TileMask::MarkSegment(engine::Vec2 a, engine::Vec2 b, float reach) {
    Span s;
    if (!Range(std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
               std::max(a.y, b.y) + reach, s))
        return;
    // A tile is touched when its centre lies within reach plus its half diagonal of the
    // segment: never too few tiles, and along a diagonal far fewer than the segment's box.
    const float half = tile_ * 0.5f, limit = reach + half * 1.4143f;
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    for (int r = s.r0; r <= s.r1; ++r)
        for (int c = s.c0; c <= s.c1; ++c) {
            float px = c * tile_ + half - a.x, py = r * tile_ + half - a.y;
            // The point of the segment nearest the tile's centre, as a fraction from a to b, held
            // to the ends. When a and b coincide there is no direction to divide by, and the
            // distance is taken from a.
            float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0;
            float ex = px - t * dx, ey = py - t * dy;
            // Squares are compared to avoid a root. With tiles of 32 and a reach of 4, the limit
            // is about 26.6 pixels.
            if (ex * ex + ey * ey <= limit * limit) Mark(c, r);
        }
}

void TileMask::MarkAll() {
    std::fill(marks_.begin(), marks_.end(), 1);
    marked_ = static_cast<int>(marks_.size());
}

void TileMask::Clear() {
    std::fill(marks_.begin(), marks_.end(), 0);
    marked_ = 0;
}

bool TileMask::Touches(float x0, float y0, float x1, float y1) const {
    Span s;
    if (marked_ == 0 || !Range(x0, y0, x1, y1, s)) return false;
    for (int r = s.r0; r <= s.r1; ++r)
        for (int c = s.c0; c <= s.c1; ++c)
            if (marks_[static_cast<size_t>(r) * cols_ + c]) return true;
    return false;
}

std::vector<PixelRect> TileMask::Rects() const {
    std::vector<PixelRect> out;
    // Runs of the row above that may still grow downwards, by their tile columns.
    std::vector<std::pair<Span, size_t>> open, next;
    for (int r = 0; r < rows_; ++r) {
        next.clear();
        for (int c = 0; c < cols_;) {
            if (!marks_[static_cast<size_t>(r) * cols_ + c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end + 1 < cols_ && marks_[static_cast<size_t>(r) * cols_ + end + 1]) ++end;
            // Only a run with exactly the same columns continues a rectangle. Columns 2 to 4 under
            // 2 to 5 start a new one.
            auto same = std::find_if(open.begin(), open.end(), [&](const auto& o) {
                return o.first.c0 == c && o.first.c1 == end;
            });
            if (same != open.end()) {
                out[same->second].h += tile_;
                next.push_back(*same);
            } else {
                out.push_back({c * tile_, r * tile_, (end - c + 1) * tile_, tile_});
                // An index is kept, not a pointer, because the vector may move its elements as it
                // grows.
                next.push_back({{c, end, r, r}, out.size() - 1});
            }
            c = end + 1;
        }
        // Runs that found no match in this row are dropped here, so a rectangle never spans a gap.
        open.swap(next);
    }
    for (PixelRect& p : out) {
        // Tiles were counted whole until now: in a picture 100 wide, a rectangle at 96 shrinks
        // from 32 to 4.
        p.w = std::min(p.w, width_ - p.x);
        p.h = std::min(p.h, height_ - p.y);
    }
    return out;
}

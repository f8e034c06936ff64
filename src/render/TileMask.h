#pragma once
// Which square tiles of a picture must be drawn again, and a few rectangles that cover them.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "render/Canvas.h"

// Coordinates are pixels of a picture of `width` x `height`; what lies outside it is ignored.
class TileMask {
  public:
    TileMask(int width, int height, int tile);

    // Every tile that comes within `reach` of the segment from a to b.
    void MarkSegment(engine::Vec2 a, engine::Vec2 b, float reach);
    // Every tile the box from (x0, y0) to (x1, y1) touches.
    void MarkBox(float x0, float y0, float x1, float y1);
    void MarkAll();
    void Clear();

    // Whether a marked tile lies under the box.
    bool Touches(float x0, float y0, float x1, float y1) const;
    bool empty() const { return marked_ == 0; }
    int markedTiles() const { return marked_; }
    int tileCount() const { return cols_ * rows_; }
    // The marked tiles exactly, as runs along each row joined with the same runs of the rows
    // below, cut to the picture.
    std::vector<PixelRect> Rects() const;

  private:
    struct Span {
        int c0, c1, r0, r1;  // inclusive tile ranges
    };
    bool Range(float x0, float y0, float x1, float y1, Span& out) const;
    void Mark(int col, int row);

    int width_, height_, tile_, cols_, rows_;
    int marked_ = 0;
    std::vector<uint8_t> marks_;
};

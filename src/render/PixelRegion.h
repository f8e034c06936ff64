#pragma once
// Sums and differences of rectangles of whole pixels, for drawing only what will show.
#include <vector>

#include "render/Canvas.h"

namespace pixels {

bool Contains(const PixelRect& outer, const PixelRect& inner);
bool Overlaps(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both; an empty one adds nothing.
PixelRect Union(const PixelRect& a, const PixelRect& b);
// The parts of the rectangles outside `hole`, none overlapping another if none did before.
std::vector<PixelRect> Subtract(const std::vector<PixelRect>& rects, const PixelRect& hole);

}  // namespace pixels

#pragma once
// One picture that makes every call of the Canvas interface, and the game's own pictures through
// DrawSprite and SpriteCache, drawn the same way onto a cairo image and onto the browser's canvas
// so that the two can be laid side by side.
#include <string>

#include "render/Canvas.h"

class SpriteCache;

constexpr int kSampleWidth = 960, kSampleHeight = 1400;

// Draws the sample onto `c` (kSampleWidth x kSampleHeight) and returns the numbers it measured
// (text widths, opaque cores, ink bounds), one per line, for comparing as text.
std::string DrawSample(Canvas& c);

// Its parts, for timing them apart: the paths, fills, strokes, clips and texts (clearing the
// canvas first); the offscreen layers with their cores and ink; the game's pictures, a third of
// them through `cache` (fresh or kept from an earlier call).
std::string DrawShapes(Canvas& c);
std::string DrawLayers(Canvas& c);
std::string DrawPictures(Canvas& c, SpriteCache& cache);

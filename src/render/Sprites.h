#pragma once
// The game's pictures: flat vector drawings looked up by id and drawn into a rectangle.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "render/Canvas.h"

// Draws picture `id` into the rectangle (x, y, w, h). Cards, buttons and bars stretch to the
// rectangle; icons and city emblems keep their shape, centred in it.
// `tint` is the face colour of "Button" and "RoundButton" and multiplies the natural colours of
// every other picture (white keeps them); its alpha fades the whole picture.
// `fill` below 1 shows only that fraction of the rectangle, from the left (progress bars).
// An unknown id draws a magenta placeholder so that a missing picture shows on screen.
// The canvas's transform, clip and alpha are left as they were; its current path is emptied.
void DrawSprite(Canvas& canvas, const std::string& id, float x, float y, float w, float h,
                engine::Color tint = {}, float fill = 1);

bool HasSprite(const std::string& id);

// Every picture id, sorted.
const std::vector<std::string>& SpriteIds();

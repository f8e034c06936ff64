#pragma once
// The canvas the game is laid out on is 1080 units wide; its height follows the screen's shape,
// from 1920 on a 9:16 screen to 2520 on a 9:21 one, so that a tall phone's screen is filled: the
// top bar keeps to its top edge, the upgrade bar to its bottom one, and the city or the map shows
// more of itself between them. A screen wider than 9:16 keeps 1920, with bands at its sides.
#include "platform/Math.h"

namespace engine {

constexpr float kTallestCanvasHeight = 2520;  // 9:21

// The height of the canvas now, in canvas units.
float CanvasHeight();
// The height a surface of w x h pixels gives the canvas.
float CanvasHeightFor(float surfaceW, float surfaceH);
// Lays the game out for a surface of w x h pixels from now on (the window, the page, a picture).
void FitCanvasTo(float surfaceW, float surfaceH);

}  // namespace engine

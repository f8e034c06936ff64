#pragma once
// The celebration of a level-up and of a line reset: a burst of confetti over the screen, drawn
// from its age alone, so every frame of it is the same on every run.
#include "platform/Ui.h"

class Canvas;

// `t` runs from 0 (the burst) to 1 (the last piece gone) over the box `r`.
void DrawConfetti(Canvas& canvas, const engine::Rect& r, float t);

/*
 * Builds rounded rectangles, circles and filled rectangles from the virtual path calls, so each
 * kind of canvas gets them without code of its own.
 */
#include "render/Canvas.h"

#include <algorithm>

void Canvas::roundRect(float x, float y, float w, float h, float r) {
    r = std::min(r, std::min(w, h) * 0.5f);
    if (r <= 0) {
        rect(x, y, w, h);
        return;
    }
    constexpr float q = engine::kPi * 0.5f;
    moveTo(x + r, y);
    arc(x + w - r, y + r, r, -q, 0);
    arc(x + w - r, y + h - r, r, 0, q);
    arc(x + r, y + h - r, r, q, 2 * q);
    arc(x + r, y + r, r, 2 * q, 3 * q);
    closePath();
}

void Canvas::circle(float cx, float cy, float r) {
    moveTo(cx + r, cy);
    // Without the moveTo, arc would draw a line from the previous shape.
    arc(cx, cy, r, 0, 2 * engine::kPi);
    closePath();
}

void Canvas::fillRect(float x, float y, float w, float h, engine::Color c) {
    beginPath();
    rect(x, y, w, h);
    fill(c);
}

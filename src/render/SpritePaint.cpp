/*
 * Shared shape helpers: the path builders leave a closed path for the caller to fill or stroke,
 * while the lipped shapes fill themselves, lip first so that the face covers all but its lower
 * edge.
 */
#include "render/SpritePaint.h"

#include <cmath>

namespace paint {

void StarPath(Canvas& c, float cx, float cy, float outer, float inner, int points) {
    c.beginPath();
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 ? inner : outer;
        // Y grows downwards, so minus a quarter turn points up; five points give ten corners 36
        // degrees apart.
        float a = -engine::kPi / 2 + i * engine::kPi / points;
        float px = cx + r * std::cos(a), py = cy + r * std::sin(a);
        if (i == 0)
            c.moveTo(px, py);
        else
            c.lineTo(px, py);
    }
    c.closePath();
}

void PolygonPath(Canvas& c, std::initializer_list<float> xy) {
    c.beginPath();
    bool first = true;
    // A last number without a partner is ignored.
    for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2) {
        if (first)
            c.moveTo(*it, *(it + 1));
        else
            c.lineTo(*it, *(it + 1));
        first = false;
    }
    c.closePath();
}

void LippedCircle(Canvas& c, float cx, float cy, float r, float lip, Color face, Color lipColor) {
    c.beginPath();
    c.circle(cx, cy + lip, r);
    c.fill(lipColor);
    c.beginPath();
    c.circle(cx, cy, r);
    c.fill(face);
}

void LippedRoundRect(Canvas& c, float x, float y, float w, float h, float r, float lip, Color face,
                     Color lipColor) {
    c.beginPath();
    // Both shapes are h - lip tall, so the shifted one ends exactly at y + h.
    c.roundRect(x, y + lip, w, h - lip, r);
    c.fill(lipColor);
    c.beginPath();
    c.roundRect(x, y, w, h - lip, r);
    c.fill(face);
}

}  // namespace paint

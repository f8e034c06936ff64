/*
 * Turns the city's objects into paths on a canvas. At places a world point and Units converts a
 * world length, and the drawings are built from these two. Station and Train only move and turn
 * the canvas, then leave the shape to StationMarker and TrainBody, which draw about the origin and
 * so can also fill a bitmap. The box and reach methods repeat the proportions of the drawings, so
 * a change to a drawing's size must be made in both. An instance holds only references to its
 * canvas and camera, which must outlive it.
 */
#include "render/WorldShapes.h"
#include "platform/ScreenShape.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Path.h"
#include "platform/Ui.h"
#include "render/Canvas.h"
#include "render/TextStamps.h"
#include "scenes/Looks.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// Below 1 the factor darkens; the alpha stays as it was, and nothing is clamped.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
// A t of 0 gives a and 1 gives b, alpha included: a channel of 0.4 mixed 0.10 towards white
// becomes 0.46.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Multiplies the alpha the colour already has, so a half clear colour faded by half ends at a
// quarter.
Color Alpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
const Color kWhite{1, 1, 1, 1};
const Color kShadow{0.05f, 0.08f, 0.15f, 0.22f};
const Color kGold{1.0f, 0.80f, 0.18f, 1};
const Color kGoldDeep{0.85f, 0.55f, 0.05f, 1};

float Radians(float deg) {
    return deg * engine::kDegToRad;
}
// The share of a height that shows as a shift up the screen: 10 units of height move a point by
// 4.2.
constexpr float kHeightLean = 0.42f;
constexpr float kRoadRim = 2.2f;  // how much wider than the road its shadow is, in world units

}  // namespace

WorldShapes::WorldShapes(Canvas& c, const engine::Camera& cam) : c_(c), cam_(cam) {}

// Heights lean up the screen, so that what rises (a floating fare, a roof) is seen to rise.
Vec2 WorldShapes::At(Vec3 world) const {
    // The point is projected at ground level and its height taken off afterwards, because canvas y
    // grows downwards.
    Vec2 p = cam_.WorldToCanvas({world.x, 0, world.z});
    return {p.x, p.y - Units(world.y) * kHeightLean};
}

float WorldShapes::Units(float u) const {
    // With 0.1 world units to the canvas unit, a length of 2 becomes 20. The camera's value must
    // not be zero.
    return u / cam_.unitsPerPixel;
}

// Leaves a closed path behind, for the caller to fill and stroke.
void WorldShapes::Polygon(const std::vector<Vec3>& pts) {
    c_.beginPath();
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 p = At(pts[i]);
        i == 0 ? c_.moveTo(p.x, p.y) : c_.lineTo(p.x, p.y);
    }
    c_.closePath();
}

// The reach is in canvas units and is meant for half the width of the outline. An empty list gives
// an inside-out box, with its left edge beyond its right.
CanvasBox WorldShapes::PolygonBox(const std::vector<Vec3>& pts, float reach) const {
    CanvasBox b{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vec3 w : pts) {
        Vec2 p = At(w);
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return {b.x0 - reach, b.y0 - reach, b.x1 + reach, b.y1 + reach};
}

void WorldShapes::Ground(const CityGround& g, const std::function<bool(const CanvasBox&)>& wanted) {
    auto drawn = [&](const CanvasBox& b) { return !wanted || wanted(b); };
    // This fill does not ask `wanted`, so a caller redrawing one part must first confine the
    // canvas to it, or the rest is painted over.
    c_.fillRect(0, 0, engine::kCanvasWidth, engine::CanvasHeight(), g.ground);
    // City blocks between quiet streets give the ground its texture.
    Color block = Mix(g.ground, kWhite, 0.10f);
    // A block is 13 - 2.6 = 10.4 world units wide, set in by 1.3 on each side. The grid starts
    // from the canvas's corner, not from a point of the world.
    const float cell = Units(13), street = Units(2.6f);
    for (float y = -cell / 2; y < engine::CanvasHeight(); y += cell)
        for (float x = -cell / 3; x < engine::kCanvasWidth; x += cell) {
            if (!drawn({x, y, x + cell, y + cell})) continue;
            c_.beginPath();
            c_.roundRect(x + street / 2, y + street / 2, cell - street, cell - street, Units(1.2f));
            c_.fill(block);
        }
    for (const auto& w : g.waterAreas) {
        // Half of the 0.8 outline lies outside the polygon, hence the reach of 0.4; the parks
        // below do the same with 0.25 for 0.5.
        if (!drawn(PolygonBox(w, Units(0.4f)))) continue;
        Polygon(w);
        c_.fill(g.water);
        c_.stroke(Mix(g.water, kWhite, 0.35f), Units(0.8f));
    }
    for (const auto& p : g.parkAreas) {
        if (!drawn(PolygonBox(p, Units(0.25f)))) continue;
        Polygon(p);
        c_.fill(g.park);
        c_.stroke(Shade(g.park, 0.85f), Units(0.5f));
    }
}

float WorldShapes::RoadReach(float roadWidth) const {
    // A road 6 wide reaches (6 + 2.2) / 2 = 4.1 world units from its centre line.
    return (Units(roadWidth) + Units(kRoadRim)) / 2;  // the shadow, the widest of its strokes
}

// Strokes the same centre line four times, from wide to narrow: shadow, white edge, road colour,
// light middle band. Each stroke leaves only the rim of the one before: 0.7 units of white on each
// side and 0.4 of shadow beyond it.
void WorldShapes::Road(const engine::RoadStrip& r) {
    const auto& line = r.centerLine();
    if (line.size() < 2) return;
    auto trace = [&] {
        c_.beginPath();
        for (size_t i = 0; i < line.size(); ++i) {
            Vec2 p = At(line[i]);
            i == 0 ? c_.moveTo(p.x, p.y) : c_.lineTo(p.x, p.y);
        }
        // Joins the last point to the first, so that a ring road has no gap or blunt ends there.
        if (r.closed()) c_.closePath();
    };
    float w = Units(r.width);
    trace();
    c_.stroke(kShadow, w + Units(kRoadRim));
    trace();
    c_.stroke(kWhite, w + Units(1.4f));
    trace();
    c_.stroke(r.color, w);
    trace();
    c_.stroke(Alpha(Mix(r.color, kWhite, 0.45f), 0.6f), w * 0.22f);
}

// Has to contain whatever Building draws at the same scale, or a partial redraw would leave bits
// behind. A height of 10 leans by 4.2, so the shadow adds 1.47 on the right and 0.84 below, just
// as Building offsets it.
CanvasBox WorldShapes::BuildingBox(const engine::GameObject& o, const BuildingLook& b) const {
    float s = o.localScale.x;
    Vec2 p = At(o.position());
    float w = Units(b.w) * s, d = Units(b.d) * s, h = Units(b.height) * s * kHeightLean;
    // The shadow reaches right and down; a roof, a dome's top, a spire, an arch or battlements
    // up to half the height again above the wall; strokes a little all round.
    float edge = Units(1.0f);
    return {p.x - w / 2 - edge, p.y - d - h * 1.5f - w * 0.3f - edge,
            p.x + w / 2 + h * 0.35f + edge, p.y + d / 2 + h * 0.2f + edge};
}

// Round kinds draw a cylinder and return early. The others share a box with a roof and windows,
// and some kinds then add a top piece; an unknown kind stays a plain box.
void WorldShapes::Building(const engine::GameObject& o, const BuildingLook& b) {
    float s = o.localScale.x;
    // A building that has barely begun to pop in is skipped, which also keeps a scale of zero out
    // of the division d / w below.
    if (s <= 0.01f) return;
    Vec2 p = At(o.position());
    float w = Units(b.w) * s, d = Units(b.d) * s, h = Units(b.height) * s * kHeightLean;
    float x = p.x - w / 2, y = p.y - d / 2;
    float r = std::min(w, d) * 0.12f;
    // Shadow to the lower right, the front wall, then the roof lifted by the height.
    c_.beginPath();
    c_.roundRect(x + h * 0.35f, y + h * 0.2f, w, d, r);
    c_.fill(kShadow);
    if (b.kind == "Dome" || b.kind == "Stadium" || b.kind == "Wheel") {
        float rx = w / 2, cx = p.x, cy = p.y - h;
        c_.beginPath();
        // The straight side runs from the roof's centre down to the ground point; the roof, drawn
        // next, hides its upper edge.
        c_.rect(cx - rx, cy, w, h);
        c_.fill(Shade(b.wall, 0.8f));
        c_.save();
        c_.translate(cx, cy);
        // Squashes the circle into the footprint's ellipse: with w 20 and d 10 the radius of 10
        // becomes 10 across and 5 down. The path keeps this shape after the restore.
        c_.scale(1, d / w);
        c_.beginPath();
        c_.circle(0, 0, rx);
        c_.restore();
        c_.fill(b.roof);
        if (b.kind == "Stadium") {
            c_.save();
            c_.translate(cx, cy);
            c_.scale(1, d / w);
            c_.beginPath();
            c_.circle(0, 0, rx * 0.68f);
            c_.restore();
            c_.fill({0.35f, 0.72f, 0.36f, 1});
        } else if (b.kind == "Wheel") {
            for (int k = 0; k < 8; ++k) {
                float a = k * engine::kPi / 4;
                c_.beginPath();
                c_.moveTo(cx, cy);
                // The squash is worked into the end points instead of the canvas scale, so the
                // spokes keep an even thickness.
                c_.lineTo(cx + std::cos(a) * rx * 0.9f, cy + std::sin(a) * rx * 0.9f * d / w);
                c_.stroke(Shade(b.wall, 0.6f), Units(0.35f));
            }
        } else {
            c_.beginPath();
            c_.circle(cx - rx * 0.3f, cy - rx * 0.3f * d / w, rx * 0.25f);
            c_.fill(Alpha(kWhite, 0.45f));
        }
        return;
    }
    c_.beginPath();
    // Wall and roof start at the same top edge. With d 10 and h 6 the wall is 16 tall, the roof
    // covers the upper 10, and 6 are left to show as the front.
    c_.roundRect(x, y - h, w, d + h, r);
    c_.fill(Shade(b.wall, 0.78f));
    c_.beginPath();
    c_.roundRect(x, y - h, w, d, r);
    c_.fill(b.roof);
    c_.beginPath();
    c_.roundRect(x + w * 0.18f, y - h + d * 0.18f, w * 0.64f, d * 0.64f, r * 0.6f);
    c_.fill(Mix(b.roof, kWhite, 0.18f));
    // Rows of windows on the front wall.
    int rows = std::clamp(static_cast<int>(h / Units(2.4f)), 0, 12);
    for (int i = 0; i < rows; ++i) {
        // The front starts at y - h + d, below the roof. The rows share its height evenly, the
        // first 0.35 of a step down.
        float wy = y - h + d + (i + 0.35f) * (h / std::max(rows, 1));
        c_.fillRect(x + w * 0.15f, wy, w * 0.7f, Units(0.6f), Alpha(kWhite, 0.35f));
    }
    if (b.kind == "Tower" || b.kind == "Spire" || b.kind == "Lighthouse") {
        // The tip ends one and a half times h above the ground point, which is the height
        // BuildingBox allows for.
        float tipH = h * 0.5f;
        c_.beginPath();
        c_.moveTo(p.x - w * 0.22f, y - h + d / 2);
        c_.lineTo(p.x, y - h + d / 2 - tipH);
        c_.lineTo(p.x + w * 0.22f, y - h + d / 2);
        c_.closePath();
        c_.fill(b.kind == "Lighthouse" ? Color{0.9f, 0.2f, 0.2f, 1} : Shade(b.roof, 0.7f));
    } else if (b.kind == "Castle") {
        for (int k = 0; k < 4; ++k)
            c_.fillRect(x + k * w / 4 + w * 0.04f, y - h - Units(0.9f), w * 0.14f, Units(0.9f),
                        Shade(b.roof, 0.8f));
    } else if (b.kind == "Arch") {
        c_.beginPath();
        // From pi to 0 the arc passes over the top, giving a half disc that stands on the upper
        // edge of the front wall.
        c_.arc(p.x, y - h + d, w * 0.28f, engine::kPi, 0);
        c_.fill(Shade(b.wall, 0.45f));
    }
}

void WorldShapes::Station(const engine::GameObject& o, const StationLook& s) {
    Vec2 p = At(o.position());
    c_.save();
    c_.translate(p.x, p.y);
    StationMarker(s, o.localScale.x);
    c_.restore();
}

float WorldShapes::StationReach(float scale) const {
    // The triangle's lower corners lie farthest out, at hypot(1.1, 0.8), about 1.36 radii, and the
    // shadow comes to about 1.34, so 1.45 holds all the shapes.
    return Units(2.1f) * scale * 1.45f;
}

void WorldShapes::StationMarker(const StationLook& s, float scale) {
    float r = Units(2.1f) * scale;
    c_.beginPath();
    c_.circle(r * 0.15f, r * 0.25f, r * 1.05f);
    c_.fill(kShadow);
    // Drawn twice, whole in the line's colour and at 0.58 of the size in white, which leaves a
    // coloured border of the same shape.
    auto shape = [&](float rr) {
        c_.beginPath();
        // Shape numbers wrap round, so 7 is the diamond of case 2; a remainder without a case
        // gives the circle.
        switch (s.markerShape % 5) {
            case 1:
                c_.roundRect(-rr, -rr, 2 * rr, 2 * rr, rr * 0.3f);
                break;
            case 2:
                c_.moveTo(0, -rr * 1.2f);
                c_.lineTo(rr * 1.2f, 0);
                c_.lineTo(0, rr * 1.2f);
                c_.lineTo(-rr * 1.2f, 0);
                c_.closePath();
                break;
            case 3:
                c_.moveTo(0, -rr * 1.2f);
                c_.lineTo(rr * 1.1f, rr * 0.8f);
                c_.lineTo(-rr * 1.1f, rr * 0.8f);
                c_.closePath();
                break;
            case 4:
                for (int k = 0; k < 6; ++k) {
                    float a = k * engine::kPi / 3;
                    float x = std::cos(a) * rr * 1.1f, y = std::sin(a) * rr * 1.1f;
                    k == 0 ? c_.moveTo(x, y) : c_.lineTo(x, y);
                }
                c_.closePath();
                break;
            default:
                c_.circle(0, 0, rr);
        }
    };
    shape(r);
    c_.fill(s.color);
    shape(r * 0.58f);
    c_.fill(kWhite);
}

// Yaw 0 becomes -90, straight up the canvas, and yaw 90 becomes 0, along +x. The reversed case is
// known by a local yaw within a degree of 270; adding 360 before the remainder lets -90 count as
// 270 too.
float WorldShapes::TrainHeading(const engine::GameObject& o, const TrainLook& t) {
    float yaw = o.yaw();
    // A model turned to face backwards along its path (a reversed line) runs nose first.
    if (!t.carriage && o.parent() &&
        std::fabs(std::fmod(o.localEulerAngles.y + 360, 360) - 270) < 1)
        yaw = o.parent()->yaw() + 180;
    return yaw - 90;
}

// Half the length plus the shadow's shift of 0.12 widths, and half the width plus its shift of
// 0.22. A body 8 by 3 gives hypot(4.36, 2.16), about 4.87, and 5.12 with the margin.
float WorldShapes::TrainReach(const TrainLook& t) const {
    // Half the body's diagonal and its shadow's offset, with a little room for the outline.
    return std::hypot(Units(t.length) / 2 + Units(t.width) * 0.12f, Units(t.width) * 0.72f) +
           Units(0.25f);
}

void WorldShapes::Train(const engine::GameObject& o, const TrainLook& t, double realtime) {
    Vec2 p = At(o.position());
    c_.save();
    c_.translate(p.x, p.y);
    c_.rotate(Radians(TrainHeading(o, t)));
    TrainBody(t, realtime);
    c_.restore();
}

// The time matters only to a golden look; any other gives the same picture at any moment, so one
// bitmap of it can be reused. The nose is at +x, and the caller sets place and angle.
void WorldShapes::TrainBody(const TrainLook& t, double realtime) {
    float L = Units(t.length), W = Units(t.width);
    if (t.gold) {
        // A wide beating glow: the golden train must be seen among the red ones, whichever is
        // in front.
        const float beat = static_cast<float>(std::sin(realtime * 5)) * 0.5f + 0.5f;
        // The beat runs from 0 to 1, so the glow swells from 0.95 to 1.15 of the train's length,
        // and its fill and rim brighten with it.
        const float r = L * (0.95f + 0.2f * beat);
        c_.beginPath();
        c_.circle(0, 0, r);
        c_.fill(Alpha(kGold, 0.22f + 0.12f * beat));
        c_.beginPath();
        c_.circle(0, 0, r * 0.72f);
        c_.fill(Alpha(Color{1, 0.95f, 0.6f, 1}, 0.35f));
        c_.beginPath();
        c_.circle(0, 0, r);
        c_.stroke(Alpha(kWhite, 0.55f + 0.35f * beat), Units(0.45f));
    }
    c_.beginPath();
    // TrainReach counts on these two offsets; a larger shadow needs a larger reach there.
    c_.roundRect(-L / 2 + W * 0.12f, -W / 2 + W * 0.22f, L, W, W * 0.35f);
    c_.fill(kShadow);
    Color body = t.gold ? kGold : t.color;
    c_.beginPath();
    c_.roundRect(-L / 2, -W / 2, L, W, W * 0.38f);
    if (t.gold)
        c_.fillLinearGradient(0, -W / 2, Color{1, 0.95f, 0.55f, 1}, 0, W / 2, kGoldDeep);
    else
        c_.fill(body);
    // Outlines the path that either fill above has left in place.
    c_.stroke(t.gold ? Color{1, 1, 0.85f, 1} : Shade(body, 0.62f), Units(0.25f));
    // The roof: a light band, and windows along it.
    c_.beginPath();
    c_.roundRect(-L / 2 + W * 0.25f, -W * 0.22f, L - W * 0.5f, W * 0.44f, W * 0.2f);
    c_.fill(Mix(body, kWhite, 0.35f));
    // Only a locomotive gets the dark windscreen near its nose, which tells its front from its
    // back.
    if (!t.carriage) {
        c_.beginPath();
        c_.roundRect(L / 2 - W * 0.62f, -W * 0.36f, W * 0.38f, W * 0.72f, W * 0.15f);
        c_.fill({0.12f, 0.16f, 0.26f, 0.9f});
    }
    if (t.gold) {
        float tw = static_cast<float>(std::sin(realtime * 6)) * 0.5f + 0.5f;
        for (int k = 0; k < 3; ++k) {
            // The sparkles sit at a third of the length behind the centre, at the centre and a
            // third ahead, the middle one on the other side. It grows while the outer two shrink,
            // between 0.35 and 0.7 units.
            float sx = -L / 3 + k * L / 3, sy = (k % 2 ? -1 : 1) * W * 0.7f;
            c_.beginPath();
            c_.circle(sx, sy, Units(0.35f) + Units(0.35f) * (k == 1 ? tw : 1 - tw));
            c_.fill(Alpha(kWhite, 0.9f));
        }
    }
}

void WorldShapes::Effect(const engine::GameObject& o, const engine::ParticleEffect& e,
                         double realtime) {
    // The start time and `realtime` must come from the same clock.
    float age = static_cast<float>(realtime - e.startedAt());
    Vec2 p = At(o.position());
    Color col = e.color;
    if (e.kind == "boost") {
        // Swings between 0.2 and 1, so the outer disc's radius goes from 0.76 to 3.8 units. It
        // ignores the effect's duration.
        float pulse = 0.6f + 0.4f * std::sin(age * 18);
        c_.beginPath();
        c_.circle(p.x, p.y, Units(3.8f) * pulse);
        c_.fill(Alpha(col, 0.25f));
        c_.beginPath();
        c_.circle(p.x, p.y, Units(2.4f) * pulse);
        c_.fill(Alpha(col, 0.35f));
        return;
    }
    // The progress starts over while the effect plays on: an age of 2.5 with a duration of 1 gives
    // 0.5. A duration of zero holds it at the start instead of dividing by it.
    float t = e.duration > 0 ? std::fmod(age, e.duration) / e.duration : 0;
    if (e.kind == "ticket") {
        for (int k = 0; k < 5; ++k) {
            // Five dots fan out around straight up, from 0.9 radians left of it to 0.9 right.
            float a = -engine::kPi / 2 + (k - 2) * 0.45f;
            // They fly from 2 to 9 units out, while the extra rise of up to 3 units below lifts
            // the whole fan.
            float dist = Units(2 + 7 * t);
            c_.beginPath();
            c_.circle(p.x + std::cos(a) * dist, p.y + std::sin(a) * dist - Units(3 * t),
                      Units(1.0f));
            c_.fill(Alpha(kGold, 1 - t));
        }
        return;
    }
    // "tap" and anything else: a ring that widens and fades, as large as its object is scaled
    // (the tap effect grows five times while every touch bursts the lines).
    const float k = o.lossyScale().x;
    c_.beginPath();
    // Halfway through, the radius is 1.5 + 2.5 = 4 units before the object's scale, and the ring
    // is half faded.
    c_.circle(p.x, p.y, Units(1.5f + 5 * t) * k);
    c_.stroke(Alpha(col, 1 - t), Units(0.8f) * k);
}

void WorldShapes::Text(const engine::GameObject& o, const engine::WorldText& t, TextStamps* stamps,
                       float pixelScale) {
    if (t.text.empty()) return;
    Vec2 p = At(o.position());
    float size = Units(t.fontSize);
    // The rim takes its alpha from the text's, so both fade out together.
    const Color rim{0.1f, 0.12f, 0.2f, 0.8f * t.color.a};
    if (stamps) {
        // Given the same size, colours and rim width as the direct drawing below; keep the two
        // alike, or a text would change its look with the way it is drawn.
        stamps->Draw(c_, t.text, p.x, p.y, size, CanvasTextAlign::Center, true, t.color, rim,
                     size * 0.16f, pixelScale);
        return;
    }
    // The rim goes first, so the letters cover its inner half and 0.08 of the size shows around
    // them.
    c_.strokeText(t.text, p.x, p.y, size, CanvasTextAlign::Center, true, rim, size * 0.16f);
    c_.fillText(t.text, p.x, p.y, size, CanvasTextAlign::Center, true, t.color);
}

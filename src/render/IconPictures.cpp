// The icons: gem, coin, mission stars, tick, close, level-up, map, missions, train, lock, shine.
// Each draws into a 100x100 box.
#include <cmath>

#include "render/SpritePaint.h"

namespace paint {
namespace {

constexpr float kPi = engine::kPi;

void DrawGem(Canvas& c, const Box&, Color t) {
    // Only builds the outline, shifted down by dy; the caller decides whether to fill or stroke
    // it.
    auto silhouette = [&](float dy) {
        PolygonPath(c, {30, 16 + dy, 70, 16 + dy, 90, 38 + dy, 50, 90 + dy, 10, 38 + dy});
    };
    // The white outline is painted first at both heights. Half of its 6 units lies inside the path
    // and is covered by the later fills, which leaves a rim 3 wide.
    for (float dy : {5.0f, 0.0f}) {
        silhouette(dy);
        c.stroke(Mul(Hex(0xffffff), t), 6);
    }
    silhouette(5);
    c.fill(Mul(Hex(0x3b2b9c), t));
    // Neighbouring facets repeat each other's corners, such as (40, 38) and (50, 90). A corner
    // that moves has to move in each facet that uses it and, if it lies on the outside, in
    // silhouette too.
    auto facet = [&](uint32_t colour, std::initializer_list<float> xy) {
        PolygonPath(c, xy);
        c.fill(Mul(Hex(colour), t));
        c.stroke(Mul(Hex(colour), t), 0.8f);  // closes hairline seams between facets
    };
    facet(0x9d8cff, {10, 38, 30, 16, 40, 38});
    facet(0xc6bcff, {30, 16, 70, 16, 60, 38, 40, 38});
    facet(0x8271f5, {70, 16, 90, 38, 60, 38});
    facet(0x6f5cf0, {10, 38, 40, 38, 50, 90});
    facet(0x8e7dff, {40, 38, 60, 38, 50, 90});
    facet(0x5140d6, {60, 38, 90, 38, 50, 90});
    StarPath(c, 35, 27, 8, 2, 4);
    c.fill(Hex(0xffffff, 0.95f));
}

void DrawCoin(Canvas& c, const Box&, Color t) {
    LippedCircle(c, 50, 46, 42, 7, Mul(Hex(0xffc531), t), Mul(Hex(0xdc8400), t));
    c.beginPath();
    c.circle(50, 46, 31);
    c.fill(Mul(Hex(0xf2a71a), t));
    StarPath(c, 50, 47, 18, 8);
    c.fill(Mul(Hex(0xffe27a), t));
    c.stroke(Mul(Hex(0xffe27a), t), 3);
    c.beginPath();
    // With y pointing down, 1.08 to 1.42 pi is the upper left of the coin. The stroke covers radii
    // 33.5 to 38.5, between the inner disc at 31 and the rim at 42.
    c.arc(50, 46, 36, kPi * 1.08f, kPi * 1.42f);
    c.stroke(Hex(0xffffff, 0.65f), 5);
}

// A plump five-pointed star: rounded tips come from stroking the fill in its own colour.
void StarShape(Canvas& c, float cy, Color colour) {
    StarPath(c, 50, cy, 40, 19);
    c.fill(colour);
    // Half the stroke falls outside the path and plumps the star by 3.5. The path stays current
    // afterwards, and DrawStarDone relies on that.
    c.stroke(colour, 7);
}

void DrawStarDone(Canvas& c, const Box&, Color t) {
    // A stroke of 14 reaches 7 past the path and StarShape's own only 3.5, so 3.5 of white stays
    // visible. Both white passes come before either star, or the upper one would cover the orange
    // lip.
    for (float cy : {53.0f, 48.0f}) {
        StarPath(c, 50, cy, 40, 19);
        c.stroke(Mul(Hex(0xffffff), t), 14);
    }
    StarShape(c, 53, Mul(Hex(0xe8820c), t));
    StarShape(c, 48, Mul(Hex(0xffc928), t));
    c.save();
    // This clips to the path left by the last StarShape call, the star at 48, so the rectangle
    // lightens only its left half. Another path built in between would change the clipped shape.
    c.clip();
    c.fillRect(0, 0, 50, 100, Alpha(Mul(Hex(0xffe36b), t), 0.9f));
    c.restore();
    c.save();
    c.translate(40, 33);
    c.rotate(-0.6f);
    c.scale(1, 0.5f);
    c.beginPath();
    c.circle(0, 0, 7);
    c.fill(Hex(0xffffff, 0.7f));
    c.restore();
}

void DrawStarOpen(Canvas& c, const Box&, Color t) {
    // The same centres, 53 and 48, as in DrawStarDone keep the star in place when a mission
    // changes from open to done.
    StarShape(c, 53, Mul(Hex(0x8e98ad), t));
    StarShape(c, 48, Mul(Hex(0xc9d0de), t));
    StarPath(c, 50, 50, 24, 11.5f);
    c.fill(Mul(Hex(0xa7b0c3), t));
    c.stroke(Mul(Hex(0xa7b0c3), t), 4);
}

// Leaves an open path without painting it, so that DrawCheck can stroke the same tick in several
// widths and colours.
void TickPath(Canvas& c, float dy) {
    c.beginPath();
    c.moveTo(20, 50 + dy);
    c.lineTo(41, 70 + dy);
    c.lineTo(80, 27 + dy);
}

void DrawCheck(Canvas& c, const Box&, Color t) {
    // The white strokes are 28 wide and the green ones 16, leaving a border of 6 on each side.
    // Both white passes come first so that neither paints over the dark green lip.
    TickPath(c, 0);
    c.stroke(Mul(Hex(0xffffff), t), 28);
    TickPath(c, 4);
    c.stroke(Mul(Hex(0xffffff), t), 28);
    TickPath(c, 4);
    c.stroke(Mul(Hex(0x2b9348), t), 16);
    TickPath(c, 0);
    c.stroke(Mul(Hex(0x4fd56e), t), 16);
}

void DrawClose(Canvas& c, const Box&, Color t) {
    c.beginPath();
    c.circle(50, 50, 45);
    c.fill(Mul(Hex(0xffffff), t));
    LippedCircle(c, 50, 47, 38, 5, Mul(Hex(0xff5f5f), t), Mul(Hex(0xc73a3a), t));
    // The shadow at dy 3 goes down before the white cross at 0. The arms of the white cross meet
    // at (50, 47), the centre of the red disc.
    for (float dy : {3.0f, 0.0f}) {
        c.beginPath();
        c.moveTo(37, 34 + dy);
        c.lineTo(63, 60 + dy);
        c.moveTo(63, 34 + dy);
        c.lineTo(37, 60 + dy);
        c.stroke(dy > 0 ? Alpha(Mul(Hex(0x9e2020), t), 0.6f) : Mul(Hex(0xffffff), t), 10);
    }
}

void DrawLevelUp(Canvas& c, const Box&, Color t) {
    // The orange burst shows past the yellow one by 5 units at the tips and 3 in the notches.
    StarPath(c, 50, 50, 48, 37, 12);
    c.fill(Mul(Hex(0xff9f1c), t));
    StarPath(c, 50, 50, 43, 34, 12);
    c.fill(Mul(Hex(0xffd23f), t));
    c.beginPath();
    c.circle(50, 50, 32);
    c.fill(Mul(Hex(0xffffff), t));
    LippedCircle(c, 50, 48, 28, 4, Mul(Hex(0x4cd964), t), Mul(Hex(0x23964a), t));
    // The arrow mirrors around x = 50: 33 pairs with 67 and 43 with 57. The stroke below it adds 2
    // units on each side.
    PolygonPath(c, {50, 29, 67, 47, 57, 47, 57, 65, 43, 65, 43, 47, 33, 47});
    c.fill(Hex(0xffffff));
    c.stroke(Hex(0xffffff), 4);
}

void DrawMap(Canvas& c, const Box&, Color t) {
    auto silhouette = [&](float dy) {
        PolygonPath(c, {10, 22 + dy, 36, 14 + dy, 64, 22 + dy, 90, 14 + dy, 90, 74 + dy, 64,
                        82 + dy, 36, 74 + dy, 10, 82 + dy});
    };
    silhouette(6);
    c.fill(Mul(Hex(0x2f8f5b), t));
    c.stroke(Mul(Hex(0x2f8f5b), t), 4);
    // The three panels share the fold lines at x = 36 and x = 64, and the darker middle one makes
    // the sheet look folded.
    PolygonPath(c, {10, 22, 36, 14, 36, 74, 10, 82});
    c.fill(Mul(Hex(0x94e6aa), t));
    PolygonPath(c, {36, 14, 64, 22, 64, 82, 36, 74});
    c.fill(Mul(Hex(0x70d18f), t));
    PolygonPath(c, {64, 22, 90, 14, 90, 74, 64, 82});
    c.fill(Mul(Hex(0x94e6aa), t));
    // The whole outline is built again because the current path is just the last panel. Its stroke
    // covers the outer edges, and the clip below needs it to let the river cross all three panels.
    silhouette(0);
    c.stroke(Mul(Hex(0x94e6aa), t), 4);
    c.save();
    c.clip();
    c.beginPath();
    c.moveTo(8, 64);
    // The river runs from x = 8 to 92, past the sheet's 10 to 90, so the clip cuts off its blunt
    // ends.
    c.bezierCurveTo(30, 52, 55, 84, 92, 52);
    c.stroke(Mul(Hex(0x62bdf5), t), 8, CanvasLineCap::Butt);
    c.restore();
    // A dotted route to the pin.
    for (int i = 0; i <= 6; ++i) {
        float s = i / 6.0f;
        // The dots start at (20, 48), rise to (42, 39) halfway and end at (64, 50), just above the
        // pin's tip at (66, 56).
        float x = 20 + 44 * s, y = 48 - 10 * std::sin(s * kPi) + 2 * s;
        c.beginPath();
        c.circle(x, y, 2.6f);
        c.fill(Mul(Hex(0xffffff), t));
    }
    c.beginPath();
    c.moveTo(66, 56);
    c.lineTo(57.5f, 40);
    // The arc goes over the top of the pin's head. It starts at about (57.4, 40), where the line
    // from the tip arrives, and closePath draws the matching right side.
    c.arc(66, 36, 9.5f, kPi * 0.86f, kPi * 2.14f);
    c.closePath();
    c.fill(Mul(Hex(0xff4d5e), t));
    c.beginPath();
    c.circle(66, 36, 3.8f);
    c.fill(Hex(0xffffff));
}

void DrawMissions(Canvas& c, const Box&, Color t) {
    LippedRoundRect(c, 16, 10, 68, 86, 11, 6, Mul(Hex(0xd0935a), t), Mul(Hex(0x9a6433), t));
    c.beginPath();
    c.roundRect(24, 20, 52, 62, 5);
    c.fill(Mul(Hex(0xfffdf7), t));
    LippedRoundRect(c, 35, 4, 30, 17, 6, 4, Mul(Hex(0x9aa5b4), t), Mul(Hex(0x6c7686), t));
    c.beginPath();
    c.circle(50, 10, 3);
    c.fill(Mul(Hex(0x6c7686), t));
    for (int row = 0; row < 3; ++row) {
        float y = 35 + row * 16;
        c.beginPath();
        // One path serves both branches: the first two rows fill the box and add a tick, the third
        // strokes it as an empty box.
        c.roundRect(30, y - 6, 12, 12, 3);
        if (row < 2) {
            c.fill(Mul(Hex(0x40c057), t));
            c.beginPath();
            c.moveTo(33, y);
            c.lineTo(35.5f, y + 2.5f);
            c.lineTo(39.5f, y - 3);
            c.stroke(Hex(0xffffff), 2.5f);
        } else {
            c.stroke(Mul(Hex(0xc3cad4), t), 2.5f);
        }
        c.beginPath();
        c.moveTo(48, y);
        c.lineTo(row == 1 ? 62 : 69, y);
        c.stroke(Mul(Hex(0xc3cad4), t), 5);
    }
}

void DrawTrain(Canvas& c, const Box&, Color t) {
    c.beginPath();
    c.moveTo(14, 95);
    c.lineTo(86, 95);
    c.stroke(Mul(Hex(0x5c6678), t), 3);
    // The two blocks reach from 84 to 93 and come before the body, whose box ends at 88, so that
    // it hides their tops.
    c.fillRect(27, 84, 12, 9, Mul(Hex(0x39404f), t));
    c.fillRect(61, 84, 12, 9, Mul(Hex(0x39404f), t));
    LippedRoundRect(c, 18, 8, 64, 80, 18, 7, Mul(Hex(0x4dabf7), t), Mul(Hex(0x1c6fc4), t));
    c.beginPath();
    c.roundRect(38, 13, 24, 7, 3.5f);
    c.fill(Mul(Hex(0xffe066), t));
    c.beginPath();
    c.roundRect(26, 24, 48, 28, 8);
    c.fill(Mul(Hex(0x22315a), t));
    c.save();
    // The glare's lower left corner at (30, 52) lies outside the window's rounded corner, and the
    // clip trims it. The clip outlasts the new path until restore.
    c.clip();
    PolygonPath(c, {30, 52, 46, 24, 56, 24, 40, 52});
    c.fill(Hex(0xffffff, 0.18f));
    c.restore();
    c.fillRect(18, 57, 64, 6, Mul(Hex(0xffffff), t));
    for (float x : {31.0f, 69.0f}) {
        c.beginPath();
        c.circle(x, 71, 5.5f);
        c.fill(Mul(Hex(0xfff3bf), t));
    }
    c.beginPath();
    c.roundRect(40, 71, 20, 5, 2.5f);
    c.fill(Mul(Hex(0x1c6fc4), t));
}

void DrawLock(Canvas& c, const Box&, Color t) {
    c.beginPath();
    c.moveTo(33, 54);
    c.lineTo(33, 38);
    // The half circle starts at x = 50 - 17 = 33 and ends at 67, exactly on the two legs, so the
    // shackle has no kink.
    c.arc(50, 38, 17, kPi, 2 * kPi);
    c.lineTo(67, 54);
    c.stroke(Mul(Hex(0x8d99ab), t), 11, CanvasLineCap::Butt);
    // A second, thinner stroke of the same path leaves a dark edge of 3.5 on each side. The blunt
    // ends at y = 54 vanish under the body, which starts at 46.
    c.stroke(Mul(Hex(0xc5cdd8), t), 4, CanvasLineCap::Butt);
    LippedRoundRect(c, 20, 46, 60, 48, 11, 6, Mul(Hex(0xffc531), t), Mul(Hex(0xdc8400), t));
    c.beginPath();
    c.roundRect(27, 51, 46, 6, 3);
    c.fill(Hex(0xffffff, 0.35f));
    c.beginPath();
    c.circle(50, 67, 6.5f);
    c.fill(Mul(Hex(0x8a4f00), t));
    PolygonPath(c, {46.5f, 68, 53.5f, 68, 55, 82, 45, 82});
    c.fill(Mul(Hex(0x8a4f00), t));
}

void DrawShine(Canvas& c, const Box&, Color t) {
    Color ray = Mul(Hex(0xfff4c2), t);
    constexpr int kRays = 12;
    // Stacked rays of shrinking length fade outwards, far cheaper than a gradient through them.
    // Each ray starts off the centre: dozens of edges meeting in one point are slow to fill.
    for (float r : {49.0f, 35.0f}) {
        // The longer rays are the narrower ones: radius 49 gives a half angle of about 10.5
        // degrees, radius 35 about 12.5. Both stay below 15, half the spacing of twelve rays, so
        // neighbours never touch.
        float half = kPi / 13 * (1.25f - r / 100);
        c.beginPath();
        for (int i = 0; i < kRays; ++i) {
            float a = i * 2 * kPi / kRays;
            c.moveTo(50 + 8 * std::cos(a - half * 0.4f), 50 + 8 * std::sin(a - half * 0.4f));
            c.lineTo(50 + r * std::cos(a - half), 50 + r * std::sin(a - half));
            c.arc(50, 50, r, a - half, a + half);
            c.lineTo(50 + 8 * std::cos(a + half * 0.4f), 50 + 8 * std::sin(a + half * 0.4f));
            c.closePath();
        }
        // All twelve rays of one length are filled as a single path. Untinted, the cover is 0.64
        // where both lengths overlap and 0.4 beyond radius 35.
        c.fill(Alpha(ray, 0.4f));
    }
    // These discs also cover the blunt inner ends of the rays at radius 8.
    for (float r : {20.0f, 12.0f}) {
        c.beginPath();
        c.circle(50, 50, r);
        c.fill(Alpha(ray, 0.32f));
    }
}

// The mark of a rewarded advertisement: a play triangle on a round face.
void DrawPlay(Canvas& c, const Box&, Color t) {
    c.beginPath();
    c.circle(50, 53, 44);
    c.fill(Mul(Hex(0x2b7a3d), t));
    c.beginPath();
    c.circle(50, 50, 44);
    c.fill(Mul(Hex(0x43c162), t));
    // The triangle spans x from 40 to 72, yet its centre of mass is near 50.7, so it looks centred
    // on the disc.
    PolygonPath(c, {40, 30, 72, 50, 40, 70});
    c.fill(Mul(Hex(0xffffff), t));
}

}  // namespace

// None of these functions reads its box, hence Fit::Square throughout.
void AddIconPictures(PictureTable& t) {
    t["Play"] = {Fit::Square, DrawPlay};
    t["Gem"] = {Fit::Square, DrawGem};
    t["Coin"] = {Fit::Square, DrawCoin};
    t["StarDone"] = {Fit::Square, DrawStarDone};
    t["StarOpen"] = {Fit::Square, DrawStarOpen};
    t["Check"] = {Fit::Square, DrawCheck};
    t["Close"] = {Fit::Square, DrawClose};
    t["LevelUp"] = {Fit::Square, DrawLevelUp};
    t["Map"] = {Fit::Square, DrawMap};
    t["Missions"] = {Fit::Square, DrawMissions};
    t["Train"] = {Fit::Square, DrawTrain};
    t["Lock"] = {Fit::Square, DrawLock};
    t["Shine"] = {Fit::Square, DrawShine};
}

}  // namespace paint

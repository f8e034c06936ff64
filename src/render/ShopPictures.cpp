// The pictures of the shop, the settings and the offline bonus: the shop's gem bag, a stack of
// coins, the settings gear, the switch's track and knob, the three switch icons (speaker,
// note, vibrating phone) and the moon of the time away. Icons draw into a 100x100 box.
#include <array>
#include <cmath>

#include "render/SpritePaint.h"

namespace paint {
namespace {

constexpr float kPi = engine::kPi;

// A bag tied at the neck, a gem on its front.
void DrawShop(Canvas& c, const Box&, Color t) {
    auto bag = [&](float dy) {
        c.beginPath();
        c.moveTo(34, 30 + dy);
        c.bezierCurveTo(8, 48 + dy, 6, 92 + dy, 50, 92 + dy);
        c.bezierCurveTo(94, 92 + dy, 92, 48 + dy, 66, 30 + dy);
        c.closePath();
    };
    bag(5);
    c.fill(Mul(Hex(0x9a5b24), t));
    bag(0);
    c.fill(Mul(Hex(0xd88a3c), t));
    // The neck and its knot.
    PolygonPath(c, {30, 12, 70, 12, 62, 30, 38, 30});
    c.fill(Mul(Hex(0xe9a55a), t));
    c.beginPath();
    c.roundRect(34, 26, 32, 9, 4);
    c.fill(Mul(Hex(0x7a4418), t));
    // The gem, small.
    PolygonPath(c, {40, 50, 60, 50, 70, 61, 50, 82, 30, 61});
    c.fill(Mul(Hex(0x6f5cf0), t));
    PolygonPath(c, {40, 50, 60, 50, 55, 61, 45, 61});
    c.fill(Mul(Hex(0xc6bcff), t));
    PolygonPath(c, {45, 61, 55, 61, 50, 82});
    c.fill(Mul(Hex(0x8e7dff), t));
}

// Three coins seen from the side, one lying on top.
void DrawCoinStack(Canvas& c, const Box&, Color t) {
    for (int i = 0; i < 4; ++i) {
        const float y = 78 - i * 14;
        c.save();
        c.translate(50, y);
        c.scale(1, 0.42f);
        c.beginPath();
        c.circle(0, 10, 36);
        c.fill(Mul(Hex(0xdc8400), t));
        c.beginPath();
        c.circle(0, 0, 36);
        c.fill(Mul(Hex(0xffc531), t));
        c.beginPath();
        c.circle(0, 0, 26);
        c.fill(Mul(Hex(0xf2a71a), t));
        c.restore();
    }
    StarPath(c, 50, 36, 8, 3.5f);
    c.fill(Mul(Hex(0xffe27a), t));
}

// A toothed wheel with a lip, like the other round icons.
void DrawSettings(Canvas& c, const Box&, Color t) {
    for (float dy : {4.0f, 0.0f}) {
        StarPath(c, 50, 48 + dy, 40, 31, 8);
        const Color colour = dy > 0 ? Hex(0x5d6778) : Hex(0xb8c2d1);
        c.fill(Mul(colour, t));
        c.stroke(Mul(colour, t), 6);
    }
    c.beginPath();
    c.circle(50, 48, 23);
    c.fill(Mul(Hex(0x8d99ab), t));
    c.beginPath();
    c.circle(50, 48, 11);
    c.fill(Mul(Hex(0x39404f), t));
}

// The switch's track: a pill in the given colour, sunk in by a shadow along its top.
void DrawSwitchTrack(Canvas& c, const Box& b, Color tint) {
    const float r = b.h / 2;
    c.beginPath();
    c.roundRect(b.x, b.y, b.w, b.h, r);
    c.fill(tint);
    c.beginPath();
    c.roundRect(b.x + 3, b.y + 3, b.w - 6, b.h * 0.35f, r * 0.6f);
    c.fill(Alpha(Hex(0x000000), 0.12f));
}

// The knob: a white disc with a soft shadow under it.
void DrawSwitchKnob(Canvas& c, const Box&, Color t) {
    c.beginPath();
    c.circle(50, 55, 44);
    c.fill(Hex(0x000000, 0.22f));
    c.beginPath();
    c.circle(50, 50, 44);
    c.fill(Mul(Hex(0xffffff), t));
    c.beginPath();
    c.circle(50, 50, 34);
    c.fill(Mul(Hex(0xf1f3f7), t));
}

// The switch icons sit on a blue disc, the white symbol drawn a little smaller within it.
void IconDisc(Canvas& c, Color t) {
    LippedCircle(c, 50, 47, 45, 5, Mul(Hex(0x3d8fd6), t), Mul(Hex(0x24609a), t));
    c.translate(50, 47);
    c.scale(0.62f, 0.62f);
    c.translate(-50, -50);
}

void DrawSpeaker(Canvas& c, const Box&, Color t) {
    IconDisc(c, t);
    const Color white = Mul(Hex(0xffffff), t);
    PolygonPath(c, {14, 38, 32, 38, 54, 18, 54, 82, 32, 62, 14, 62});
    c.fill(white);
    c.stroke(white, 4);
    for (float r : {16.0f, 30.0f}) {
        c.beginPath();
        c.arc(56, 50, r, -kPi / 4, kPi / 4);
        c.stroke(white, 7);
    }
}

void DrawNote(Canvas& c, const Box&, Color t) {
    IconDisc(c, t);
    const Color white = Mul(Hex(0xffffff), t);
    for (float x : {26.0f, 70.0f}) {
        c.save();
        c.translate(x, x < 50 ? 78 : 70);
        c.rotate(-0.35f);
        c.scale(1, 0.75f);
        c.beginPath();
        c.circle(0, 0, 16);
        c.fill(white);
        c.restore();
    }
    c.beginPath();
    c.moveTo(38, 76);
    c.lineTo(38, 20);
    c.lineTo(82, 10);
    c.lineTo(82, 68);
    c.stroke(white, 9, CanvasLineCap::Butt, CanvasLineJoin::Miter);
    PolygonPath(c, {38, 20, 82, 10, 82, 28, 38, 38});
    c.fill(white);
}

// A phone with the short strokes of a buzz on either side.
void DrawVibrate(Canvas& c, const Box&, Color t) {
    IconDisc(c, t);
    const Color white = Mul(Hex(0xffffff), t);
    c.beginPath();
    c.roundRect(32, 12, 36, 76, 8);
    c.stroke(white, 6);
    c.beginPath();
    c.circle(50, 78, 3.5f);
    c.fill(white);
    for (float side : {-1.0f, 1.0f}) {
        for (float k : {0.0f, 1.0f}) {
            const float x = 50 + side * (28 + k * 12);
            c.beginPath();
            c.moveTo(x, 34 + k * 6);
            c.lineTo(x, 66 - k * 6);
            c.stroke(white, 5);
        }
    }
}

// A crescent moon among stars: the time the city ran on its own.
void DrawMoon(Canvas& c, const Box&, Color t) {
    // A soft glow round it, so that it reads on the dark card.
    c.beginPath();
    c.circle(50, 50, 48);
    c.fill(Alpha(Mul(Hex(0xffd95a), t), 0.14f));
    // The crescent is the disc about (46, 52) less the disc about (62, 40): its outer edge runs
    // round the first from one crossing of the two circles to the other, its inner edge back
    // along the second.
    auto crescent = [&](float dy) {
        c.beginPath();
        c.arc(46, 52 + dy, 36, 0.3416f, 4.6546f);
        c.arc(62, 40 + dy, 30, 4.0650f, 0.9306f, true);
        c.closePath();
    };
    crescent(4);
    c.fill(Mul(Hex(0xd99a1e), t));
    crescent(0);
    c.fill(Mul(Hex(0xffd95a), t));
    for (auto [x, y, r] : {std::array<float, 3>{78, 72, 8}, {84, 22, 6}, {30, 14, 5}}) {
        StarPath(c, x, y, r, r * 0.42f, 4);
        c.fill(Mul(Hex(0xfff3c4), t));
    }
}

}  // namespace

void AddShopPictures(PictureTable& t) {
    t["Shop"] = {Fit::Square, DrawShop};
    t["CoinStack"] = {Fit::Square, DrawCoinStack};
    t["Settings"] = {Fit::Square, DrawSettings};
    t["SwitchTrack"] = {Fit::Stretch, DrawSwitchTrack};
    t["SwitchKnob"] = {Fit::Square, DrawSwitchKnob};
    t["Speaker"] = {Fit::Square, DrawSpeaker};
    t["Note"] = {Fit::Square, DrawNote};
    t["Vibrate"] = {Fit::Square, DrawVibrate};
    t["Moon"] = {Fit::Square, DrawMoon};
}

}  // namespace paint

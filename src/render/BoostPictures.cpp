// The pictures of the timed boosts and the first-time guide: the three boosts, money x2, and
// the pointing hand. Each draws into a 100x100 box.
#include <cmath>

#include "render/SpritePaint.h"

namespace paint {
namespace {

constexpr float kPi = engine::kPi;

// A round badge with a white rim, as the offer icons sit on the city.
void Badge(Canvas& c, Color face, Color lip, Color t) {
    c.beginPath();
    c.circle(50, 52, 47);
    c.fill(Mul(Hex(0xffffff), t));
    LippedCircle(c, 50, 49, 41, 5, Mul(face, t), Mul(lip, t));
}

// A lightning bolt with a darker shadow under it.
void Bolt(Canvas& c, float dx, float dy, float k, Color colour) {
    c.save();
    c.translate(dx, dy);
    c.scale(k, k);
    PolygonPath(c, {56, 14, 28, 54, 46, 54, 40, 86, 72, 42, 53, 42, 62, 14});
    c.fill(colour);
    c.stroke(colour, 3);
    c.restore();
}

void DrawFrenzyBoost(Canvas& c, const Box&, Color t) {
    Badge(c, Hex(0xff7a1a), Hex(0xc24d00), t);
    // Speed streaks behind the bolt.
    for (int k = 0; k < 3; ++k) {
        c.beginPath();
        c.moveTo(18, 38 + k * 12);
        c.lineTo(34 - k * 4, 38 + k * 12);
        c.stroke(Alpha(Mul(Hex(0xffe08a), t), 0.9f), 5);
    }
    Bolt(c, 4, 3, 0.92f, Mul(Hex(0xb23a00), t));
    Bolt(c, 4, 0, 0.92f, Mul(Hex(0xfff3a0), t));
}

void DrawX4Boost(Canvas& c, const Box&, Color t) {
    Badge(c, Hex(0x8a4dff), Hex(0x5a26c4), t);
    c.fillText("x4", 50, 53, 44, CanvasTextAlign::Center, true, Mul(Hex(0x3a168a), t));
    c.fillText("x4", 50, 49, 44, CanvasTextAlign::Center, true, Mul(Hex(0xffffff), t));
}

void DrawTapBoost(Canvas& c, const Box&, Color t) {
    Badge(c, Hex(0x1fb5c9), Hex(0x0b7d8e), t);
    // Ripples round the touch point, then the touch itself.
    for (float r : {30.0f, 20.0f}) {
        c.beginPath();
        c.circle(50, 49, r);
        c.stroke(Alpha(Mul(Hex(0xffffff), t), r > 25 ? 0.45f : 0.75f), 5);
    }
    c.beginPath();
    c.circle(50, 49, 10);
    c.fill(Mul(Hex(0xffffff), t));
    for (int k = 0; k < 8; ++k) {
        const float a = k * kPi / 4;
        c.beginPath();
        c.moveTo(50 + std::cos(a) * 34, 49 + std::sin(a) * 34);
        c.lineTo(50 + std::cos(a) * 39, 49 + std::sin(a) * 39);
        c.stroke(Mul(Hex(0xfff3a0), t), 4);
    }
}

void DrawMoneyX2(Canvas& c, const Box&, Color t) {
    // Two coins, the front one carrying the "x2".
    LippedCircle(c, 40, 44, 30, 5, Mul(Hex(0xffc531), t), Mul(Hex(0xdc8400), t));
    LippedCircle(c, 58, 54, 34, 6, Mul(Hex(0xffd54a), t), Mul(Hex(0xdc8400), t));
    c.beginPath();
    c.circle(58, 54, 25);
    c.fill(Mul(Hex(0xf2a71a), t));
    c.fillText("x2", 58, 57, 32, CanvasTextAlign::Center, true, Mul(Hex(0x8a4a00), t));
    c.fillText("x2", 58, 54, 32, CanvasTextAlign::Center, true, Mul(Hex(0xffffff), t));
}

// A hand with its forefinger pointing up; `down` turns it over to point down.
void Hand(Canvas& c, Color t, bool down) {
    c.save();
    if (down) {
        c.translate(0, 100);
        c.scale(1, -1);
    }
    const Color skin = Mul(Hex(0xffffff), t), rim = Mul(Hex(0x23283a), t);
    auto shape = [&] {
        c.beginPath();
        c.roundRect(38, 6, 20, 58, 10);   // forefinger
        c.roundRect(26, 44, 50, 46, 16);  // palm and folded fingers
        c.roundRect(16, 52, 22, 14, 7);   // thumb
    };
    shape();
    c.stroke(rim, 9);
    shape();
    c.fill(skin);
    c.beginPath();
    c.moveTo(40, 60);
    c.lineTo(70, 60);
    c.moveTo(44, 72);
    c.lineTo(70, 72);
    c.stroke(Alpha(rim, 0.35f), 3);
    c.restore();
}

void DrawHand(Canvas& c, const Box&, Color t) {
    Hand(c, t, false);
}

void DrawHandDown(Canvas& c, const Box&, Color t) {
    Hand(c, t, true);
}

}  // namespace

void AddBoostPictures(PictureTable& t) {
    t["FrenzyBoost"] = {Fit::Square, DrawFrenzyBoost};
    t["X4Boost"] = {Fit::Square, DrawX4Boost};
    t["TapBoost"] = {Fit::Square, DrawTapBoost};
    t["MoneyX2"] = {Fit::Square, DrawMoneyX2};
    t["Hand"] = {Fit::Square, DrawHand};
    t["HandDown"] = {Fit::Square, DrawHandDown};
}

}  // namespace paint

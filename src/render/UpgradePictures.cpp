// The icons of the upgrades and the line panel: ticket, speed, tracks, station, a light train
// that takes its line's colour from the tint, the line badge (loud and quiet), the maximum plate,
// the arrow and the developer cog. Each draws into a 100x100 box.
#include <algorithm>
#include <cmath>

#include "render/SpritePaint.h"

namespace paint {
namespace {

constexpr float kPi = engine::kPi;

void DrawTicket(Canvas& c, const Box&, Color t) {
    // A ticket with round notches at its waist and a dashed tear line.
    auto body = [&](float dy) {
        c.beginPath();
        c.moveTo(10, 24 + dy);
        c.lineTo(90, 24 + dy);
        c.lineTo(90, 42 + dy);
        c.arc(90, 50 + dy, 8, -kPi / 2, kPi / 2, true);
        c.lineTo(90, 76 + dy);
        c.lineTo(10, 76 + dy);
        c.lineTo(10, 58 + dy);
        c.arc(10, 50 + dy, 8, kPi / 2, -kPi / 2, true);
        c.closePath();
    };
    body(5);
    c.fill(Mul(Hex(0xc0781a), t));
    body(0);
    c.fill(Mul(Hex(0xffb43c), t));
    for (float y = 28; y < 74; y += 10) c.fillRect(66, y, 3, 6, Mul(Hex(0xa35f0c), t));
    c.fillText("$", 38, 50, 40, CanvasTextAlign::Center, true, Mul(Hex(0x5a3200), t));
}

void DrawSpeed(Canvas& c, const Box&, Color t) {
    // A gauge with its needle far to the right.
    c.beginPath();
    c.arc(50, 60, 40, kPi, 2 * kPi);
    c.stroke(Mul(Hex(0x39404f), t), 14, CanvasLineCap::Round);
    c.beginPath();
    c.arc(50, 60, 40, kPi * 1.55f, 2 * kPi);
    c.stroke(Mul(Hex(0xff6b3d), t), 14, CanvasLineCap::Round);
    c.beginPath();
    c.moveTo(50, 60);
    c.lineTo(50 + 34 * std::cos(-0.45f), 60 + 34 * std::sin(-0.45f));
    c.stroke(Mul(Hex(0xffffff), t), 7, CanvasLineCap::Round);
    c.beginPath();
    c.circle(50, 60, 9);
    c.fill(Mul(Hex(0xffffff), t));
    for (float dy : {78.0f, 88.0f}) {
        c.beginPath();
        c.moveTo(18, dy);
        c.lineTo(dy == 78 ? 70 : 56, dy);
        c.stroke(Mul(Hex(0x39404f), t), 5, CanvasLineCap::Round);
    }
}

void DrawTracks(Canvas& c, const Box&, Color t) {
    // Two rails with sleepers, and a plus for one more line.
    for (float y = 20; y <= 84; y += 16) c.fillRect(14, y, 52, 8, Mul(Hex(0x9a6b43), t));
    for (float x : {24.0f, 56.0f}) c.fillRect(x - 3, 12, 6, 84, Mul(Hex(0x5c6678), t));
    c.beginPath();
    c.circle(74, 32, 20);
    c.fill(Mul(Hex(0x37b24d), t));
    c.fillRect(64, 29, 20, 6, Mul(Hex(0xffffff), t));
    c.fillRect(71, 22, 6, 20, Mul(Hex(0xffffff), t));
}

void DrawStation(Canvas& c, const Box&, Color t) {
    // A station sign on its post, light so that a tint gives it the line's colour.
    c.fillRect(46, 50, 8, 44, Mul(Hex(0x8d99ab), t));
    c.beginPath();
    c.circle(50, 38, 32);
    c.fill(Mul(Hex(0xffffff), t));
    c.beginPath();
    c.circle(50, 38, 22);
    c.stroke(Mul(Hex(0xd0d5de), t), 8);
    c.fillRect(12, 32, 76, 12, Mul(Hex(0x8d99ab), t));
}

void DrawLineTrain(Canvas& c, const Box&, Color t) {
    // The train icon's shape in light greys: the tint paints it in the line's colour.
    c.fillRect(27, 84, 12, 9, Hex(0x39404f));
    c.fillRect(61, 84, 12, 9, Hex(0x39404f));
    LippedRoundRect(c, 18, 8, 64, 80, 18, 7, Mul(Hex(0xffffff), t), Mul(Hex(0xb0b0b0), t));
    c.beginPath();
    c.roundRect(26, 22, 48, 28, 8);
    c.fill(Hex(0x22315a));
    c.fillRect(18, 56, 64, 6, Hex(0xffffff, 0.85f));
    for (float x : {31.0f, 69.0f}) {
        c.beginPath();
        c.circle(x, 71, 5.5f);
        c.fill(Hex(0xfff3bf));
    }
}

void DrawMaxUpg(Canvas& c, const Box& b, Color t) {
    // The green plate that takes a button's place at its limit; its "MAX" is a text of the
    // scene, so the plate stretches to any button.
    float lip = std::min(14.0f, b.h * 0.11f), r = std::min(b.h * 0.3f, b.w * 0.5f);
    // Deep enough a green for the white name and "MAX" on it to read.
    LippedRoundRect(c, b.x, b.y, b.w, b.h, r, lip, Mul(Hex(0x2c9a42), t), Mul(Hex(0x1f6e2f), t));
    float gw = b.w - r, gh = (b.h - lip) * 0.3f;
    if (gw > 0) {
        c.beginPath();
        c.roundRect(b.x + r * 0.5f, b.y + (b.h - lip) * 0.09f, gw, gh, gh * 0.5f);
        c.fill(Hex(0xffffff, 0.16f));
    }
}

void DrawLineBadge(Canvas& c, const Box&, Color t) {
    // The line badge's disc in the tint itself (red, grey), in a white ring.
    c.beginPath();
    c.circle(50, 50, 44);
    c.fill(Hex(0xffffff));
    LippedCircle(c, 50, 47, 36, 5, t, Darker(t, 0.72f));
    c.save();
    c.translate(43, 32);
    c.rotate(-0.5f);
    c.scale(1, 0.55f);
    c.beginPath();
    c.circle(0, 0, 12);
    c.fill(Alpha(Hex(0xffffff), 0.4f));
    c.restore();
}

void DrawLineBadgeQuiet(Canvas& c, const Box&, Color t) {
    // "Nothing to buy yet": a flat disc sunk into the button, no ring and no shine, the tint a
    // shade laid over the button's own colour.
    c.beginPath();
    c.circle(50, 50, 34);
    c.fill(t);
    c.beginPath();
    c.circle(50, 50, 34);
    c.stroke(Hex(0xffffff, 0.3f), 3);
}

void DrawArrow(Canvas& c, const Box&, Color t) {
    PolygonPath(c, {6, 26, 54, 26, 54, 6, 94, 50, 54, 94, 54, 74, 6, 74});
    c.fill(Mul(Hex(0x39404f), t));
}

void DrawCog(Canvas& c, const Box&, Color t) {
    StarPath(c, 50, 50, 44, 32, 8);
    c.fill(Mul(Hex(0x8d99ab), t));
    c.stroke(Mul(Hex(0x8d99ab), t), 6);
    c.beginPath();
    c.circle(50, 50, 14);
    c.fill(Mul(Hex(0x39404f), t));
}

}  // namespace

void AddUpgradePictures(PictureTable& t) {
    t["Ticket"] = {Fit::Square, DrawTicket};
    t["Speed"] = {Fit::Square, DrawSpeed};
    t["Tracks"] = {Fit::Square, DrawTracks};
    t["Station"] = {Fit::Square, DrawStation};
    t["LineTrain"] = {Fit::Square, DrawLineTrain};
    t["MaxUpg"] = {Fit::Stretch, DrawMaxUpg};
    t["LineBadge"] = {Fit::Square, DrawLineBadge};
    t["LineBadgeQuiet"] = {Fit::Square, DrawLineBadgeQuiet};
    t["Arrow"] = {Fit::Square, DrawArrow};
    t["Cog"] = {Fit::Square, DrawCog};
}

}  // namespace paint

// Cards, buttons, progress bars and the badge: the pictures that stretch to their rectangle.
#include <algorithm>

#include "render/SpritePaint.h"

namespace paint {
namespace {

// The radius follows the shorter side until the cap takes over: with share 0.2 and most 36, a 300
// by 100 box gets 20, and a shorter side of 180 or more gets 36.
float Corner(const Box& b, float share, float most) {
    return std::min(std::min(b.w, b.h) * share, most);
}

void DrawPanel(Canvas& c, const Box& b, Color tint) {
    // The lip is 3% of the height, held between 2 and 10: a height of 100 gives 3.
    float r = Corner(b, 0.2f, 36), lip = std::clamp(b.h * 0.03f, 2.0f, 10.0f);
    c.beginPath();
    // Lip and face are the same shape, h - lip tall, with this one moved down by lip, so together
    // they span exactly the box. The face must be painted second, as it covers all but the bottom
    // edge of this one.
    c.roundRect(b.x, b.y + lip, b.w, b.h - lip, r);
    c.fill(Mul(Hex(0xdcc9a6), tint));
    c.beginPath();
    c.roundRect(b.x, b.y, b.w, b.h - lip, r);
    c.fill(Mul(Hex(0xfff9ee), tint));
    // A thin lighter rim keeps the card crisp on a busy city behind it.
    float inset = std::min(3.0f, r * 0.25f);
    c.beginPath();
    // Taking the inset off the radius too keeps the rim's corners concentric with the card's. The
    // inset is at most a quarter of r, so the radius left cannot turn negative.
    c.roundRect(b.x + inset, b.y + inset, b.w - 2 * inset, b.h - lip - 2 * inset, r - inset);
    c.stroke(Alpha(Mul(Hex(0xffffff), tint), 0.9f), std::max(1.0f, inset * 0.8f));
}

void DrawPanelDark(Canvas& c, const Box& b, Color tint) {
    float r = Corner(b, 0.2f, 36), lip = std::clamp(b.h * 0.03f, 2.0f, 10.0f);
    c.beginPath();
    c.roundRect(b.x, b.y + lip, b.w, b.h - lip, r);
    // Opaque: a dialog's card must not let the tracks or the map show through its text.
    c.fill(Mul(Hex(0x0b0e1c), tint));
    c.beginPath();
    c.roundRect(b.x, b.y, b.w, b.h - lip, r);
    c.fill(Mul(Hex(0x1e2540), tint));
    float inset = std::min(2.0f, r * 0.2f);
    c.beginPath();
    c.roundRect(b.x + inset, b.y + inset, b.w - 2 * inset, b.h - lip - 2 * inset, r - inset);
    c.stroke(Alpha(Hex(0xffffff), 0.12f), std::max(1.0f, inset));
}

void DrawButtonFace(Canvas& c, const Box& b, Color face, Color lipColor) {
    // Capping the radius at half the width keeps the two corners of a tall, narrow button from
    // overlapping.
    float r = std::min(b.h * 0.3f, b.w * 0.5f), lip = std::clamp(b.h * 0.11f, 2.0f, 14.0f);
    float faceH = b.h - lip;
    c.beginPath();
    c.roundRect(b.x, b.y + lip, b.w, faceH, r);
    c.fill(lipColor);
    c.beginPath();
    c.roundRect(b.x, b.y, b.w, faceH, r);
    c.fill(face);
    // A soft gloss band across the top half.
    float gx = b.x + r * 0.5f, gw = b.w - r, gh = faceH * 0.3f;
    // As r is at most half the width, gw is at least half of it, so only a box without width skips
    // the gloss.
    if (gw > 0) {
        c.beginPath();
        c.roundRect(gx, b.y + faceH * 0.09f, gw, gh, gh * 0.5f);
        c.fill(Alpha(Hex(0xffffff), 0.26f));
    }
}

void DrawButton(Canvas& c, const Box& b, Color tint) {
    // The tint is the face colour itself here, and the lip is derived from it; the grey and yellow
    // buttons instead combine it with fixed shades.
    DrawButtonFace(c, b, tint, Darker(tint, 0.72f));
}

void DrawGreyButton(Canvas& c, const Box& b, Color tint) {
    DrawButtonFace(c, b, Mul(Hex(0xb9c0cc), tint), Mul(Hex(0x858d9c), tint));
}

void DrawYellowButton(Canvas& c, const Box& b, Color tint) {
    DrawButtonFace(c, b, Mul(Hex(0xffc93c), tint), Mul(Hex(0xe08a00), tint));
}

void DrawRoundButton(Canvas& c, const Box&, Color tint) {
    LippedCircle(c, 50, 46, 44, 8, tint, Darker(tint, 0.72f));
    c.save();
    // Moving before scaling keeps the centre at y 25; the squash then turns the circle of radius
    // 28 into an ellipse 56 wide and 25.2 tall.
    c.translate(50, 25);
    c.scale(1, 0.45f);
    c.beginPath();
    c.circle(0, 0, 28);
    c.fill(Alpha(Hex(0xffffff), 0.28f));
    c.restore();
}

void DrawBarBack(Canvas& c, const Box& b, Color tint) {
    float r = b.h / 2;
    c.beginPath();
    c.roundRect(b.x, b.y, b.w, b.h, r);
    c.fill(Alpha(Mul(Hex(0x232a47), tint), 0.38f));
    // An inner shadow along the top makes the track read as sunk in,
    c.save();
    // The clip takes the rounded path just filled, which is still current, so the square-cornered
    // bands below stay inside the round ends. The restore then lifts it.
    c.clip();
    c.fillRect(b.x, b.y, b.w, b.h * 0.28f, Alpha(Hex(0x000000), 0.14f));
    // and a light lower edge keeps it visible on dark cards too.
    c.fillRect(b.x, b.y + b.h * 0.84f, b.w, b.h * 0.16f, Alpha(Hex(0xffffff), 0.22f));
    c.restore();
}

void DrawBarFill(Canvas& c, const Box& b, Color tint) {
    float r = b.h / 2;
    LippedRoundRect(c, b.x, b.y, b.w, b.h, r, b.h * 0.2f, Mul(Hex(0x72dc48), tint),
                    Mul(Hex(0x3ea82e), tint));
    // The gloss starts 0.3 of the height in from each end. A bar 100 by 20 gets a band 88 wide;
    // one 10 by 20 would get -2, so a nearly empty bar goes without.
    float gw = b.w - 2 * r * 0.6f, gh = b.h * 0.22f;
    if (gw > 0) {
        c.beginPath();
        c.roundRect(b.x + r * 0.6f, b.y + b.h * 0.14f, gw, gh, gh / 2);
        c.fill(Alpha(Hex(0xffffff), 0.35f));
    }
}

void DrawBadge(Canvas& c, const Box&, Color tint) {
    c.beginPath();
    c.circle(50, 50, 44);
    c.fill(Mul(Hex(0xffffff), tint));
    LippedCircle(c, 50, 47, 36, 5, Mul(Hex(0xff4d5e), tint), Mul(Hex(0xc92a3a), tint));
    c.save();
    c.translate(43, 32);
    // The turn has to come before the scale: the circle is then squashed first and the ellipse
    // tilted. Swapped, the turn would act on a plain circle and be lost.
    c.rotate(-0.5f);
    c.scale(1, 0.55f);
    c.beginPath();
    c.circle(0, 0, 12);
    c.fill(Alpha(Hex(0xffffff), 0.45f));
    c.restore();
}

}  // namespace

// The shades behind the top and bottom bars: dark at the screen's edge, gone towards the city.
void DrawShade(Canvas& c, const Box& b, Color tint, bool top) {
    // The far end is the same colour at zero alpha, so only the opacity changes along the fade,
    // not the hue.
    Color edge = Alpha(Mul(Hex(0x141a33), tint), 0.62f), clear = Alpha(edge, 0);
    c.beginPath();
    c.rect(b.x, b.y, b.w, b.h);
    // y0 is the dark end. For a box from 0 to 200, the top shade runs from 0 to 200 and the bottom
    // one from 200 to 0.
    float y0 = top ? b.y : b.y + b.h, y1 = top ? b.y + b.h : b.y;
    c.fillLinearGradient(b.x, y0, edge, b.x, y1, clear);
}

void DrawTopShade(Canvas& c, const Box& b, Color tint) {
    DrawShade(c, b, tint, true);
}
void DrawBottomShade(Canvas& c, const Box& b, Color tint) {
    DrawShade(c, b, tint, false);
}

// Square goes with the two pictures that ignore their box and draw at fixed coordinates; those
// that measure themselves from the box take Stretch.
void AddFramePictures(PictureTable& t) {
    t["TopShade"] = {Fit::Stretch, DrawTopShade};
    t["BottomShade"] = {Fit::Stretch, DrawBottomShade};
    t["Panel"] = {Fit::Stretch, DrawPanel};
    t["PanelDark"] = {Fit::Stretch, DrawPanelDark};
    t["Button"] = {Fit::Stretch, DrawButton};
    t["GreyUpdButton"] = {Fit::Stretch, DrawGreyButton};
    t["YellowButton"] = {Fit::Stretch, DrawYellowButton};
    t["RoundButton"] = {Fit::Square, DrawRoundButton};
    t["BarBack"] = {Fit::Stretch, DrawBarBack};
    t["BarFill"] = {Fit::Stretch, DrawBarFill};
    t["Badge"] = {Fit::Square, DrawBadge};
}

}  // namespace paint

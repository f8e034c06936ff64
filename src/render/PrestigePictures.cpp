// The thirteen prestige medals. The outline tells the tier apart (disc, hexagon, shield, star,
// crown), the pips under the number tell the level within its tier, and the number names the
// level: no two levels differ by colour alone.
#include <cmath>
#include <string>
#include <vector>

#include "render/SpritePaint.h"

namespace paint {
namespace {

constexpr float kPi = engine::kPi;

struct Tier {
    int first;  // the first level of the tier
    Color face, rim, ink;
};

// Bronze, silver, gold, ruby; the crown of level 13 stands alone.
const Tier kTiers[] = {
    {1, Hex(0xd08a4e), Hex(0x8a4f22), Hex(0x4a250b)},
    {4, Hex(0xd9dee6), Hex(0x7d8795), Hex(0x2c3440)},
    {7, Hex(0xffcf3a), Hex(0xc7860a), Hex(0x5a3a00)},
    {10, Hex(0xe2475d), Hex(0x8e1427), Hex(0xffffff)},
};

void RegularPath(Canvas& c, float cx, float cy, float r, int sides, float turn) {
    c.beginPath();
    for (int i = 0; i < sides; ++i) {
        float a = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        float x = cx + r * std::sin(a), y = cy - r * std::cos(a);
        if (i == 0)
            c.moveTo(x, y);
        else
            c.lineTo(x, y);
    }
    c.closePath();
}

void ShieldPath(Canvas& c, float grow) {
    c.beginPath();
    c.moveTo(16 - grow, 18 - grow);
    c.lineTo(84 + grow, 18 - grow);
    c.lineTo(84 + grow, 50);
    c.bezierCurveTo(84 + grow, 72, 66, 86, 50, 93 + grow);
    c.bezierCurveTo(34, 86, 16 - grow, 72, 16 - grow, 50);
    c.closePath();
}

void CrownPath(Canvas& c, float grow) {
    PolygonPath(c, {10 - grow, 30 - grow, 30, 52, 50, 14 - grow, 70, 52, 90 + grow, 30 - grow,
                    82 + grow, 88 + grow, 18 - grow, 88 + grow});
}

// The tier's outline, `grow` units larger for the rim.
void Outline(Canvas& c, int tier, float grow) {
    switch (tier) {
        case 0:
            c.beginPath();
            c.circle(50, 52, 40 + grow);
            break;
        case 1:
            RegularPath(c, 50, 50, 43 + grow, 6, 0);
            break;
        case 2:
            ShieldPath(c, grow);
            break;
        case 3:
            StarPath(c, 50, 50, 44 + grow, 30 + grow, 8);
            break;
        default:
            CrownPath(c, grow);
            break;
    }
}

// The small ribbon tails behind the medal of the first tiers.
void Ribbon(Canvas& c, Color t) {
    PolygonPath(c, {28, 70, 42, 70, 36, 98, 28, 90, 20, 96});
    c.fill(Mul(Hex(0x3f6fd8), t));
    PolygonPath(c, {58, 70, 72, 70, 80, 96, 72, 90, 64, 98});
    c.fill(Mul(Hex(0x2f58b8), t));
}

void Pips(Canvas& c, int count, float y, Color colour) {
    const float gap = 12;
    float x = 50 - gap * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i, x += gap) {
        c.beginPath();
        c.circle(x, y, 4);
        c.fill(colour);
    }
}

void DrawMedal(Canvas& c, int level, Color t) {
    if (level >= 13) {
        CrownPath(c, 4);
        c.fill(Mul(Hex(0x4b1d7a), t));
        CrownPath(c, 0);
        c.fillLinearGradient(0, 14, Mul(Hex(0xb48cff), t), 0, 88, Mul(Hex(0x6a2fd0), t));
        for (float x : {10.0f, 50.0f, 90.0f}) {
            c.beginPath();
            c.circle(x, x == 50 ? 12 : 28, 6);
            c.fill(Mul(Hex(0xfff1a8), t));
        }
        c.fillText("13", 50, 68, 34, CanvasTextAlign::Center, true, Mul(Hex(0xffffff), t));
        return;
    }
    const int tier = (level - 1) / 3;  // 1-3, 4-6, 7-9, 10-12
    const Tier& k = kTiers[tier];
    if (tier <= 1) Ribbon(c, t);
    Outline(c, tier, 5);
    c.fill(Mul(k.rim, t));
    Outline(c, tier, 0);
    c.fill(Mul(k.face, t));
    // A light sweep across the upper left, as on the buttons.
    c.save();
    Outline(c, tier, 0);
    c.clip();
    c.beginPath();
    c.circle(30, 28, 30);
    c.fill(Hex(0xffffff, 0.22f));
    c.restore();
    const std::string number = std::to_string(level);
    c.fillText(number, 50, 48, number.size() > 1 ? 36 : 42, CanvasTextAlign::Center, true,
               Mul(k.ink, t));
    Pips(c, level - k.first + 1, 74, Mul(k.ink, t));
}

}  // namespace

void AddPrestigePictures(PictureTable& t) {
    for (int level = 1; level <= 13; ++level)
        t["Prestige" + std::to_string(level)] = {
            Fit::Square, [level](Canvas& c, const Box&, Color tint) { DrawMedal(c, level, tint); }};
}

}  // namespace paint

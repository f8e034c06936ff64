#pragma once
// Shared colours and shapes of the vector pictures, and the table that maps picture ids to
// their drawing (used by Sprites.cpp and the picture files; not for scene code).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "render/Canvas.h"

namespace paint {

using engine::Color;

// 0xRRGGBB.
inline Color Hex(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
inline Color Mul(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
}
inline Color Darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
inline Color Alpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
inline Color Lighter(Color c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}

// Replaces the path with a star of `points` tips, the first pointing up.
void StarPath(Canvas& c, float cx, float cy, float outer, float inner, int points = 5);
// Replaces the path with a closed polygon through the (x, y) pairs.
void PolygonPath(Canvas& c, std::initializer_list<float> xy);
// A disc with a darker lip showing below it.
void LippedCircle(Canvas& c, float cx, float cy, float r, float lip, Color face, Color lipColor);
// A rounded card or button of the rectangle with a lip of `lip` units along its bottom edge;
// the face is the rectangle minus the lip.
void LippedRoundRect(Canvas& c, float x, float y, float w, float h, float r, float lip, Color face,
                     Color lipColor);

// A picture's rectangle: "Stretch" pictures draw into it as given (cards, buttons, bars);
// "Square" pictures draw into a 100x100 box fitted and centred in it (icons, emblems).
enum class Fit { Stretch, Square };

struct Box {
    float x, y, w, h;
};

struct Picture {
    Fit fit;
    std::function<void(Canvas&, const Box&, Color tint)> draw;
};

using PictureTable = std::map<std::string, Picture>;

void AddFramePictures(PictureTable& table);
void AddIconPictures(PictureTable& table);
void AddCityPictures(PictureTable& table);
void AddPrestigePictures(PictureTable& table);
void AddUpgradePictures(PictureTable& table);
void AddBoostPictures(PictureTable& table);
void AddShopPictures(PictureTable& table);

}  // namespace paint

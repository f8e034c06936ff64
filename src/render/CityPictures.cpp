// The twelve city emblems: a round medallion holding a small skyline, each city with its own
// colours and its own landmark, so that the map's cities tell apart at a glance.
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "economy/GameData.h"
#include "render/SpritePaint.h"

namespace paint {
namespace {

constexpr float kPi = engine::kPi;
constexpr float kGround = 74;  // the street line inside the medallion

// Declared ahead because Landmark takes a CityTheme and CityTheme in turn holds a Landmark.
struct CityTheme;
using Landmark = void (*)(Canvas&, const CityTheme&, Color tint);

// One city's look. The rows of kCityThemes fill it by position, so moving or inserting a field
// shifts every value after it.
struct CityTheme {
    uint32_t skyTop, skyBottom, back, front, window, accent, accentDark, ground, lip;
    // Called by DrawCity between the back and the front row of buildings, so it covers the one and
    // can be covered by the other.
    Landmark landmark;
    // Equal values, as in the bridge's 0 and 0, leave no gap: every building starts at or beyond
    // clearTo.
    float clearFrom, clearTo;  // the front row leaves the landmark's foot in view
    // Starts the one generator that the clouds and both rows of buildings draw from.
    uint32_t seed;
    // The defaults let a row stop early, but to set a later flag a row must spell out those before
    // it, as the last city does to reach mountains.
    bool night = false, water = false, frontRow = true, mountains = false;
};

// A small deterministic generator so that every run draws the same skyline.
struct Lcg {
    // Unsigned, so the multiplication below wraps at 32 bits by definition rather than
    // overflowing.
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // Drops the low eight bits, the least random ones of such a generator. The 24 left fit a
        // float exactly, so the result runs from 0 up to, but never reaching, 1.
        return (state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

Color Tinted(uint32_t rgb, Color t, float a = 1) {
    return Mul(Hex(rgb, a), t);
}

// Buildings and their windows go into one path each: a medallion is clipped to a circle, and
// every separate fill through that clip costs a pass of its own.
void Skyline(Canvas& c, Lcg& rng, float lowest, float highest, float minW, float maxW, Color body,
             Color window, bool windows, float clearFrom = 0, float clearTo = 0) {
    // One building: left edge, width and the y of its roof. Its foot is the street line.
    struct Block {
        float x, w, top;
    };
    std::vector<Block> blocks;
    // The last building may start just short of 94 and run past it; the medallion's clip, which
    // ends at x 90, cuts it off.
    for (float x = 6; x < 94;) {
        // Width and height are drawn even for a building that is then left out, so widening the
        // gap does not change the buildings beyond it.
        float w = rng.Range(minW, maxW), h = rng.Range(lowest, highest);
        // A building stays only if it lies wholly outside the gap. With a gap of 44 to 56, one
        // from 40 to 49 is dropped, so the opening can be wider than asked.
        if (x + w <= clearFrom || x >= clearTo) blocks.push_back({x, w, kGround - h});
        x += w;
    }
    c.beginPath();
    // One unit less in width leaves a slit between neighbours. The foot goes one unit below the
    // street line, where the ground painted later hides it.
    for (const Block& b : blocks) c.roundRect(b.x, b.top, b.w - 1, kGround - b.top + 1, 1.2f);
    c.fill(body);
    // The back row ends here, so its window colour is never used and no numbers are drawn for
    // windows.
    if (!windows) return;
    c.beginPath();
    for (const Block& b : blocks) {
        if (b.w <= 6) continue;
        // Rows start 3 below the roof and stop above the street. Across, a building 8 wide has
        // room for one column and one 14 wide for three; each window is then lit with a chance of
        // 0.7.
        for (float wy = b.top + 3; wy < kGround - 3; wy += 4.5f)
            for (float wx = b.x + 1.8f; wx + 2 < b.x + b.w - 2; wx += 3.6f)
                if (rng.Next() < 0.7f) c.rect(wx, wy, 1.8f, 2.2f);
    }
    c.fill(window);
}

// Two clouds, placed from the city's own generator so that no two skies look the same.
void Clouds(Canvas& c, Lcg& rng, Color t) {
    // One cloud is kept to each side so that the two do not start from the same place.
    float left = rng.Range(18, 34), right = rng.Range(58, 78);
    // Braced lists are evaluated from left to right, so the numbers are drawn in a fixed order. As
    // plain function arguments their order would be up to the compiler.
    for (auto [cx, cy, s] : {std::tuple{left, rng.Range(20, 34), rng.Range(0.8f, 1.1f)},
                             std::tuple{right, rng.Range(16, 28), rng.Range(0.6f, 0.85f)}}) {
        // One path for the whole cloud so that its puffs do not darken where they overlap.
        c.beginPath();
        // The side puffs reach from cx - 9s to cx + 9.5s and down to cy + 5s, the very extent of
        // the rounded bar below, which gives the cloud its flat base.
        c.circle(cx - 5 * s, cy + 1 * s, 4 * s);
        c.circle(cx, cy - 1.5f * s, 5.5f * s);
        c.circle(cx + 5.5f * s, cy + 1 * s, 4 * s);
        c.roundRect(cx - 9 * s, cy + 1 * s, 18.5f * s, 4 * s, 2 * s);
        c.fill(Tinted(0xffffff, t, 0.9f));
    }
}

void NightSky(Canvas& c, Color t) {
    // A fixed seed of its own: the stars do not depend on the city, and the city's generator is
    // left untouched for the buildings.
    Lcg rng{77};
    for (int i = 0; i < 14; ++i) {
        c.beginPath();
        c.circle(rng.Range(14, 86), rng.Range(14, 44), rng.Range(0.5f, 1.1f));
        c.fill(Tinted(0xffffff, t, 0.9f));
    }
    // The moon is a full disc, then a smaller one set up and to the right that covers part of it
    // and leaves a crescent.
    c.beginPath();
    c.circle(70, 26, 7);
    c.fill(Tinted(0xfff3bf, t));
    c.beginPath();
    c.circle(73, 24, 6);
    // A fixed blue, close to the second sky band of the one night row. It does not follow the
    // theme, so another night sky would show the covering disc.
    c.fill(Tinted(0x3b4fb8, t));
}

// --- landmarks -------------------------------------------------------------------------------

void NeedleTower(Canvas& c, const CityTheme& th, Color t) {
    PolygonPath(c, {46.5f, kGround, 53.5f, kGround, 51.2f, 30, 48.8f, 30});
    c.fill(Tinted(th.accentDark, t));
    // The mast goes in before the pod and the ball so that both sit over it; the pod, from y 28 to
    // 35, also hides the joint at 30.
    c.beginPath();
    c.moveTo(50, 30);
    c.lineTo(50, 13);
    c.stroke(Tinted(th.accentDark, t), 1.6f);
    c.beginPath();
    c.roundRect(41, 28, 18, 7, 3.5f);
    c.fill(Tinted(th.accent, t));
    c.beginPath();
    c.circle(50, 21, 3);
    c.fill(Tinted(th.accent, t));
}

void Dome(Canvas& c, const CityTheme& th, Color t) {
    c.fillRect(34, 56, 32, kGround - 56, Tinted(0xf8f1e4, t));
    c.beginPath();
    // Six columns, at x 37, 42 and so on to 62.
    for (float x = 37; x < 64; x += 5) c.rect(x, 59, 2.2f, 13);
    c.fill(Tinted(th.accentDark, t, 0.35f));
    c.fillRect(32, 54, 36, 3, Tinted(th.accentDark, t));
    c.beginPath();
    // The arc starts at angle pi, which is x 50 - 13 = 37, so this move lands on its start. With y
    // pointing down, pi to 2 pi passes over the top.
    c.moveTo(37, 54);
    c.arc(50, 54, 13, kPi, 2 * kPi);
    c.closePath();
    c.fill(Tinted(th.accent, t));
    c.fillRect(47.5f, 36, 5, 6, Tinted(th.accent, t));
    c.beginPath();
    c.circle(50, 34, 2);
    c.fill(Tinted(th.accent, t));
}

void Pagoda(Canvas& c, const CityTheme& th, Color t) {
    for (int i = 0; i < 4; ++i) {
        // Each tier stands 11 higher and is narrower: bases at 74, 63, 52 and 41, half widths 15,
        // 12.4, 9.8 and 7.2. Working upwards lets each wall cover the tip of the roof beneath it.
        float base = kGround - i * 11, half = 15 - i * 2.6f;
        c.fillRect(50 - half * 0.6f, base - 8, half * 1.2f, 8, Tinted(0xfff0dc, t));
        c.beginPath();
        c.moveTo(50 - half - 3, base - 9);
        c.quadraticCurveTo(50 - half * 0.5f, base - 9, 50, base - 14);
        c.quadraticCurveTo(50 + half * 0.5f, base - 9, 50 + half + 3, base - 9);
        c.lineTo(50 + half, base - 7);
        c.lineTo(50 - half, base - 7);
        c.closePath();
        c.fill(Tinted(th.accent, t));
    }
    c.beginPath();
    // Starts below the top roof's tip, which is at 41 - 14 = 27, so that no gap shows.
    c.moveTo(50, 30);
    c.lineTo(50, 22);
    c.stroke(Tinted(th.accentDark, t), 1.6f);
}

void Bridge(Canvas& c, const CityTheme& th, Color t) {
    Color steel = Tinted(th.accent, t);
    for (float x : {30.0f, 70.0f}) c.fillRect(x - 2, 36, 4, kGround - 36, steel);
    c.fillRect(4, 61, 92, 3.5f, steel);
    c.beginPath();
    c.moveTo(4, 50);
    c.quadraticCurveTo(18, 50, 30, 37);
    // The control point lies midway between the towers, so x runs evenly along the curve; the
    // hangers below depend on that.
    c.quadraticCurveTo(50, 70, 70, 37);
    c.quadraticCurveTo(82, 50, 96, 50);
    c.stroke(steel, 1.8f);
    for (float x = 35; x < 67; x += 5) {
        float u = (x - 30) / 40;  // along the main span's cable, a parabola between the towers
        c.beginPath();
        // The same curve as the main cable: 66 is twice the control point's drop, 2 * (70 - 37).
        // At mid-span u is 0.5 and y is 53.5. Change the cable and this must change with it.
        c.moveTo(x, 37 + 66 * u * (1 - u));
        c.lineTo(x, 61);
        c.stroke(steel, 0.9f);
    }
}

void FerrisWheel(Canvas& c, const CityTheme& th, Color t) {
    // The wheel stands right of centre, and the city's gap of 47 to 69 is set to its legs, which
    // reach from 49 to 67.
    const float cx = 58, cy = 45, r = 20;
    c.beginPath();
    c.moveTo(cx, cy);
    c.lineTo(cx - 9, kGround);
    c.moveTo(cx, cy);
    c.lineTo(cx + 9, kGround);
    c.stroke(Tinted(th.accentDark, t), 2.4f);
    c.beginPath();
    c.circle(cx, cy, r);
    c.stroke(Tinted(th.accent, t), 2.2f);
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        c.beginPath();
        c.moveTo(cx, cy);
        c.lineTo(cx + r * std::cos(a), cy + r * std::sin(a));
        c.stroke(Tinted(th.accent, t, 0.8f), 0.9f);
    }
    const uint32_t cabins[] = {0xffd43b, 0x74c0fc, 0xff8787, 0x8ce99a};
    for (int i = 0; i < 8; ++i) {
        // Half a step on from the spokes, so each cabin hangs between two of them. With four
        // colours for eight cabins, opposite ones match.
        float a = i * kPi / 4 + kPi / 8;
        c.beginPath();
        c.circle(cx + r * std::cos(a), cy + r * std::sin(a), 2.8f);
        c.fill(Tinted(cabins[i % 4], t));
    }
    c.beginPath();
    c.circle(cx, cy, 2.5f);
    c.fill(Tinted(th.accentDark, t));
}

void ClockTower(Canvas& c, const CityTheme& th, Color t) {
    c.fillRect(43, 27, 14, kGround - 27, Tinted(th.accentDark, t));
    PolygonPath(c, {41, 28, 59, 28, 50, 11});
    c.fill(Tinted(th.accent, t));
    c.beginPath();
    c.circle(50, 38, 5);
    c.fill(Tinted(0xffffff, t));
    c.beginPath();
    // Both hands are one line bent at the centre of the face.
    c.moveTo(50, 34.5f);
    c.lineTo(50, 38);
    c.lineTo(52.5f, 39.5f);
    c.stroke(Tinted(th.accentDark, t), 1);
    c.beginPath();
    // Three windows, at y 50, 57 and 64.
    for (float y = 50; y < 70; y += 7) c.rect(47.5f, y, 5, 4);
    c.fill(Tinted(th.window, t));
}

void GlassPyramid(Canvas& c, const CityTheme& th, Color t) {
    PolygonPath(c, {35, kGround, 65, kGround, 50, 14});
    // Both ends have the same y, so the colour changes only from left to right, across the width
    // of the foot.
    c.fillLinearGradient(35, 0, Tinted(th.accent, t), 65, 0, Tinted(th.accentDark, t));
    c.save();
    // Clips to the pyramid, which is still the current path after the fill. The bars can then run
    // wider than the glass and be cut to its slopes.
    c.clip();
    c.beginPath();
    for (float y = 24; y < kGround; y += 6) c.rect(30, y, 40, 0.9f);
    c.fill(Tinted(0xffffff, t, 0.4f));
    // Back to the medallion's clip alone; under the pyramid's clip the spike above the tip would
    // vanish.
    c.restore();
    c.beginPath();
    c.moveTo(50, 14);
    c.lineTo(50, 8);
    c.stroke(Tinted(th.accent, t), 1.2f);
}

void GrandArch(Canvas& c, const CityTheme& th, Color t) {
    // Traces half a ring: the outer arc from left to right over the top, across to the inner
    // radius, then the inner arc back the other way.
    auto archPath = [&](float outer, float inner) {
        c.beginPath();
        c.moveTo(50 - outer, kGround);
        c.arc(50, kGround, outer, kPi, 2 * kPi);
        c.lineTo(50 + inner, kGround);
        c.arc(50, kGround, inner, 2 * kPi, kPi, true);
        c.closePath();
    };
    // The dark ring is wider on both sides than the light one laid over it, which leaves a rim of
    // 2 outside and 1.5 inside.
    archPath(30, 21);
    c.fill(Tinted(th.accentDark, t));
    archPath(28, 22.5f);
    c.fill(Tinted(th.accent, t));
    c.beginPath();
    // A highlight on the upper left only, about midway through the light ring's thickness.
    c.arc(50, kGround, 25.5f, kPi * 1.12f, kPi * 1.42f);
    c.stroke(Tinted(0xffffff, t, 0.55f), 1.6f);
}

// `top` is where the wall ends and the dome begins, and r sets all the widths. The tip rises 2.4 r
// above it: for the middle tower, 38 - 20.4 = 17.6.
void OnionTower(Canvas& c, float x, float top, float r, Color body, Color dome) {
    c.fillRect(x - r * 0.7f, top, r * 1.4f, kGround - top, body);
    c.beginPath();
    c.moveTo(x, top - r * 2.4f);
    c.quadraticCurveTo(x + r * 0.3f, top - r * 1.5f, x + r, top - r * 0.8f);
    // The lower curves meet half a unit inside the wall, so dome and wall overlap instead of
    // showing a seam.
    c.quadraticCurveTo(x + r * 1.3f, top, x, top + 0.5f);
    c.quadraticCurveTo(x - r * 1.3f, top, x - r, top - r * 0.8f);
    c.quadraticCurveTo(x - r * 0.3f, top - r * 1.5f, x, top - r * 2.4f);
    c.closePath();
    c.fill(dome);
}

void OnionDomes(Canvas& c, const CityTheme& th, Color t) {
    Color body = Tinted(0xfff3e0, t);
    OnionTower(c, 36, 50, 6, body, Tinted(th.accentDark, t));
    OnionTower(c, 64, 46, 6.5f, body, Tinted(0x38d9a9, t));
    OnionTower(c, 50, 38, 8.5f, body, Tinted(th.accent, t));
}

void Lighthouse(Canvas& c, const CityTheme& th, Color t) {
    // The beam comes first so that everything else of the landmark lies over it.
    PolygonPath(c, {58, 34, 96, 22, 96, 40});
    c.fill(Tinted(0xfff3bf, t, 0.45f));
    c.beginPath();
    c.moveTo(38, kGround + 2);
    c.quadraticCurveTo(50, 62, 62, kGround + 2);
    c.closePath();
    c.fill(Tinted(0x7b6d62, t));
    PolygonPath(c, {45, 68, 55, 68, 53.2f, 36, 46.8f, 36});
    c.fill(Tinted(0xffffff, t));
    c.save();
    // Clips to the tower's outline, kept from the fill, so the three stripes at y 40, 50 and 60
    // taper with it.
    c.clip();
    c.beginPath();
    for (float y = 40; y < 68; y += 10) c.rect(40, y, 20, 5);
    c.fill(Tinted(th.accent, t));
    c.restore();
    c.fillRect(46, 30, 8, 6, Tinted(0xffe066, t));
    PolygonPath(c, {44.5f, 30.5f, 55.5f, 30.5f, 50, 24});
    c.fill(Tinted(th.accent, t));
}

void TwinTowers(Canvas& c, const CityTheme& th, Color t) {
    for (float x : {35.0f, 55.0f}) {
        c.fillRect(x, 26, 10, kGround - 26, Tinted(th.accent, t));
        // The roof's base is half a unit below the wall's top, which hides the join.
        PolygonPath(c, {x, 26.5f, x + 10, 26.5f, x + 5, 17});
        c.fill(Tinted(th.accent, t));
        c.beginPath();
        c.moveTo(x + 5, 17);
        c.lineTo(x + 5, 10);
        c.stroke(Tinted(th.accentDark, t), 1.2f);
        c.beginPath();
        for (float y = 30; y < kGround - 2; y += 4) c.rect(x + 2, y, 6, 1.3f);
        c.fill(Tinted(th.window, t));
    }
    // The link fills the space between the towers, from x 45 to 55, at the same height on both.
    c.fillRect(45, 44, 10, 4, Tinted(th.accentDark, t));
}

void Mountains(Canvas& c, Color t) {
    PolygonPath(c, {2, kGround, 34, 30, 66, kGround});
    c.fill(Tinted(0x6c8ebf, t));
    PolygonPath(c, {38, kGround, 68, 22, 100, kGround});
    c.fill(Tinted(0x5577aa, t));
    // The snow is drawn after both mountains. Its outer corners follow the slopes: at y 39 the
    // left mountain's right side is at 34 + 32 * 9 / 44, about 40.5.
    PolygonPath(c, {34, 30, 40.5f, 39, 36, 37, 31, 41, 27.5f, 39});
    c.fill(Tinted(0xffffff, t));
    PolygonPath(c, {68, 22, 75.5f, 32, 70, 30, 65, 34, 60.5f, 32});
    c.fill(Tinted(0xffffff, t));
}

void AlpineSpire(Canvas& c, const CityTheme& th, Color t) {
    PolygonPath(c, {45.5f, kGround, 54.5f, kGround, 51.5f, 30, 48.5f, 30});
    c.fill(Tinted(th.accent, t));
    PolygonPath(c, {47.5f, 31, 52.5f, 31, 50, 14});
    c.fill(Tinted(th.accentDark, t));
    c.fillRect(46.5f, 44, 7, 3, Tinted(0xffffff, t));
}

// A row's place is the number in its picture's name, so reordering rows swaps cities. Too many
// rows would not compile, but a missing one would leave a null landmark for DrawCity to call.
const CityTheme kCityThemes[GameData::kCities] = {
    // sky top, sky bottom, back, front, window, accent, accent dark, ground, lip
    {0x5db8ff, 0xd4efff, 0x9fb8d6, 0x5a7197, 0xd7e6f7, 0xff5a5f, 0x3d4b66, 0x56c271, 0x2f5f9e,
     NeedleTower, 44, 56, 11},
    {0xff8f3a, 0xffe0b2, 0xd99a8a, 0x7a4566, 0xffd6a0, 0xf4b400, 0x8c5a00, 0xc9935e, 0xb5541c, Dome,
     32, 68, 23},
    {0xf77fb0, 0xffe3ef, 0xd2a3c8, 0x6d3b7a, 0xffd9ec, 0xe8384f, 0x6d2040, 0x8fce7a, 0xa13a6e,
     Pagoda, 33, 67, 37},
    {0x33c4da, 0xd2f7fb, 0x8bb4c9, 0x2f4f73, 0xc8ecf5, 0xff7a3d, 0x2f4f73, 0x3d9bd6, 0x177c8f,
     Bridge, 0, 0, 41, false, true, false},
    {0x8f6cf7, 0xeadfff, 0xb2a3de, 0x4b3f8c, 0xe2d9ff, 0xff6fae, 0x4b3f8c, 0x78c98b, 0x5b3fb5,
     FerrisWheel, 47, 69, 53},
    {0x4fdcb4, 0xe3fcf3, 0x95cdb7, 0x2c6b57, 0xd4f5e8, 0xf2b632, 0x355e52, 0x6fcf6b, 0x1f8a6c,
     ClockTower, 41, 59, 67},
    {0x2b3f9e, 0x6f86ee, 0x40509c, 0x1b2350, 0xffd75e, 0x5ee6ff, 0x1d6f9e, 0x2b3a70, 0x1b2566,
     GlassPyramid, 36, 64, 71, true},
    {0xffc53d, 0xfff4c7, 0xe6b98a, 0xa35f3a, 0xffe3bd, 0xf76707, 0xa63c06, 0xe2b86b, 0xc27c0e,
     GrandArch, 18, 82, 83},
    {0xe0457b, 0xffd0d0, 0xd890a8, 0x7a2346, 0xffd2dc, 0xffc93c, 0x1fa38a, 0xa3d977, 0x9c1f50,
     OnionDomes, 28, 72, 97},
    {0x3f9eea, 0xffe6c7, 0x9bb3cc, 0x41577a, 0xffe6c7, 0xe8384f, 0x41577a, 0x2f86d6, 0x2563a8,
     Lighthouse, 36, 64, 101, false, true, true},
    {0x8ccfff, 0xedf7ff, 0xa9bed3, 0x4f6479, 0xcfe5f7, 0x7ed6ea, 0x2f4b63, 0x8fb6c8, 0x4a6f8e,
     TwinTowers, 33, 67, 113},
    {0x5ad2e4, 0xe3fbff, 0x90c4a4, 0x3f7d58, 0xdff5e7, 0xe8384f, 0x8c1d2c, 0x74c77c, 0x2e7d92,
     AlpineSpire, 43, 57, 127, false, false, true, true},
};

// Paints from back to front: rim, sky, mountains, back row, landmark, front row, ground, water,
// inner ring. All but the rim and the ring are clipped to the inner disc.
void DrawCity(Canvas& c, const CityTheme& th, Color t) {
    LippedCircle(c, 50, 48, 46, 5, Tinted(0xffffff, t), Tinted(th.lip, t));
    c.save();
    c.beginPath();
    c.circle(50, 48, 40);
    c.clip();
    // A banded sky: flat steps suit the style and cost far less than a gradient through a clip.
    constexpr int kBands = 5;
    // Each band is 66 / 5 = 13.2 tall, with tops at 8, 21.2, 34.4 and so on. The first also covers
    // the 8 units above it, and the extra 0.5 hides the seams.
    for (int i = 0; i < kBands; ++i) {
        float top = 8 + i * (kGround - 8) / kBands;
        c.fillRect(0, i == 0 ? 0 : top, 100, (kGround - 8) / kBands + (i == 0 ? top : 0) + 0.5f,
                   Mix(Tinted(th.skyTop, t), Tinted(th.skyBottom, t), i / (kBands - 1.0f)));
    }
    // Clouds, back row and front row share this generator in that order, so one more number drawn
    // early on changes all that follows.
    Lcg rng{th.seed};
    if (th.night)
        NightSky(c, t);
    else
        Clouds(c, rng, t);
    if (th.mountains) Mountains(c, t);
    Skyline(c, rng, 14, 30, 7, 12, Tinted(th.back, t), {}, false);
    th.landmark(c, th, t);
    if (th.frontRow)
        Skyline(c, rng, 6, 18, 8, 14, Tinted(th.front, t), Tinted(th.window, t, 0.9f), true,
                th.clearFrom, th.clearTo);
    // Comes after the buildings and the landmark to cover whatever reaches below the street line.
    c.fillRect(0, kGround, 100, 30, Tinted(th.ground, t));
    if (th.water) {
        // Three pairs of short waves, at y 78, 83 and 88. The first of each pair moves right and
        // the second left as they near the viewer.
        for (float y = kGround + 4; y < 90; y += 5) {
            c.beginPath();
            c.moveTo(20 + y * 0.3f, y);
            c.lineTo(34 + y * 0.3f, y);
            c.moveTo(58 - y * 0.2f, y + 2);
            c.lineTo(70 - y * 0.2f, y + 2);
            c.stroke(Tinted(0xffffff, t, 0.45f), 1.3f);
        }
    }
    // The clip has to go before the ring: its line is 2 wide on the clip's own edge, so the outer
    // half would be cut away.
    c.restore();
    c.beginPath();
    c.circle(50, 48, 40);
    c.stroke(Tinted(th.lip, t, 0.35f), 2);
}

}  // namespace

void AddCityPictures(PictureTable& t) {
    for (int i = 0; i < 12; ++i)
        t["City" + std::to_string(i)] = {Fit::Square, [i](Canvas& c, const Box&, Color tint) {
                                             // The index is captured by value, since the picture
                                             // is drawn after the loop has ended.
                                             DrawCity(c, kCityThemes[i], tint);
                                         }};
}

}  // namespace paint

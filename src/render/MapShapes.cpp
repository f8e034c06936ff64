/*
 * Turns world positions into canvas points through a MapView and paints the map's ground, roads,
 * cities, markers, trees, ships and birds on one Canvas. At places a thing, Units scales its world
 * lengths, and a path is traced and then filled or stroked, later shapes covering earlier ones.
 * Nothing is remembered between calls: variety comes from Scatter, seeded by map position or by a
 * look's seed, so ground drawn in separate strips agrees at the seams. DotAt, SelectionAt and
 * TreeAt take a ready canvas point, and the matching Reach methods bound what they draw, so each
 * pair must change together.
 */
#include "render/MapShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Path.h"
#include "render/Canvas.h"
#include "render/SpritePaint.h"
#include "scenes/MapLooks.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using paint::Alpha;
using paint::Darker;
using paint::Lighter;
using paint::Mix;

namespace {

constexpr float kHeightLean = 0.42f;  // as the city leans its heights
// In world units. A patch is at most 20 by 16, so it stays inside its cell, and Ground widens its
// depth range by one cell at both ends.
constexpr float kFieldCell = 26;
const Color kWhite{1, 1, 1, 1};
const Color kShadow{0.05f, 0.08f, 0.15f, 0.22f};

// A small fixed scatter, the same for every drawing of one thing.
float Scatter(int seed, int k) {
    const unsigned h = static_cast<unsigned>(seed * 7919 + k * 104729) * 2654435761u;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but never reaching 1;
    // callers rely on that when they turn it into an index.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Whether an area reaches into the depths zLow..zHigh: the others are not worth tracing.
bool Meets(const std::vector<Vec3>& pts, float zLow, float zHigh) {
    for (const Vec3& p : pts)
        if (p.z >= zLow && p.z <= zHigh) return true;
    float below = 0, above = 0;  // an area may span the range with no point inside it
    // No point lies inside the range here, so each is below or above it. With points at depths 0
    // and 100 and a range of 40 to 60, both counts are positive and the outline must cross the
    // range. An empty area gives false.
    for (const Vec3& p : pts) (p.z < zLow ? below : above) += 1;
    return below > 0 && above > 0;
}

// The mean of the corner points, not of the surface. The result's y holds world depth z, not a
// canvas height.
Vec2 Centroid(const std::vector<Vec3>& pts) {
    Vec2 c;
    for (const Vec3& p : pts) c = c + Vec2{p.x, p.z};
    return pts.empty() ? c : c * (1.0f / static_cast<float>(pts.size()));
}

}  // namespace

// Canvas y grows downwards while depth grows upwards, hence the subtraction. With centreX and
// centreZ 0, centreY 960 and 0.2 units per pixel, the point (10, 5, 20) lands at x 540 + 50 = 590
// and y 960 - 100 - 10.5 = 849.5. DepthAt undoes this only for points at height 0.
Vec2 MapView::At(Vec3 world) const {
    return {engine::kCanvasWidth / 2 + (world.x - centreX) / unitsPerPixel,
            centreY - (world.z - centreZ) / unitsPerPixel - world.y / unitsPerPixel * kHeightLean};
}

// Only traces the outline and leaves it as the current path, so the caller can fill, stroke or
// clip it, several times if need be.
void MapShapes::Polygon(const std::vector<Vec3>& pts) {
    c_.beginPath();
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 p = v_.At(pts[i]);
        i == 0 ? c_.moveTo(p.x, p.y) : c_.lineTo(p.x, p.y);
    }
    c_.closePath();
}

// Patches of field and meadow on a grid of the map itself, so that strips drawn apart meet.
void MapShapes::Fields(const MapGroundLook& g, float zLow, float zHigh) {
    const Color tones[] = {Darker(g.land, 0.965f), Mix(g.land, g.forest, 0.22f),
                           Mix(g.land, g.beach, 0.45f)};
    // Starting on a multiple of the cell, also for negative depths (-30 starts at -52), gives
    // neighbouring strips the same cells and so the same seeds.
    for (float z = std::floor(zLow / kFieldCell) * kFieldCell; z < zHigh; z += kFieldCell)
        for (float x = -130; x < 130; x += kFieldCell) {
            const int seed = static_cast<int>(x * 31 + z * 17);
            if (Scatter(seed, 1) > 0.55f) continue;
            const float w = 11 + Scatter(seed, 2) * 9, d = 8 + Scatter(seed, 3) * 8;
            // The added d makes this the patch's far edge, which is its top on the canvas; the
            // rectangle then extends down towards nearer depths.
            const Vec2 p = v_.At({x + Scatter(seed, 4) * (kFieldCell - w), 0,
                                  z + Scatter(seed, 5) * (kFieldCell - d) + d});
            c_.beginPath();
            c_.roundRect(p.x, p.y, v_.Units(w), v_.Units(d), v_.Units(2.2f));
            // Scatter stays below 1, so the index is 0, 1 or 2.
            c_.fill(Alpha(tones[static_cast<int>(Scatter(seed, 6) * 2.99f)], 0.8f));
        }
}

void MapShapes::Ground(const MapGroundLook& g, float y0, float y1) {
    c_.fillRect(0, y0, engine::kCanvasWidth, y1 - y0, g.sea);
    // Soft swell lines on the open sea.
    const float step = v_.Units(14);
    // Swell rows sit at multiples of 14 in depth, whatever rows are asked for, so they continue
    // from strip to strip. The loop climbs from the bottom row y1 to one step beyond y0.
    const float first = std::floor(v_.DepthAt(y1) / 14) * 14;
    for (float z = first; v_.At({0, 0, z}).y >= y0 - step; z += 14) {
        const float y = v_.At({0, 0, z}).y;
        // The shift depends on depth alone: the row at 14 moves by 5.18 and the one at 28 by
        // 10.36, which keeps the marks from lining up in columns.
        for (float x = -120 + std::fmod(z * 0.37f, 30.0f); x < 120; x += 30) {
            const Vec2 a = v_.At({x, 0, z});
            c_.beginPath();
            c_.moveTo(a.x, y);
            c_.quadraticCurveTo(a.x + v_.Units(3), y - v_.Units(1.2f), a.x + v_.Units(6), y);
            c_.stroke(Alpha(Lighter(g.sea, 0.35f), 0.55f), v_.Units(0.5f));
        }
    }
    // The shallows reach out from every coast; the beach runs just inside it.
    const float zLow = v_.DepthAt(y1) - kFieldCell, zHigh = v_.DepthAt(y0) + kFieldCell;
    // All shallows go down before any land is filled, otherwise one land's shallows would paint
    // over a neighbour already drawn. The land fill then hides the inner half of the stroke,
    // leaving 4.5 world units of it outside the coast.
    for (const auto& land : g.landAreas) {
        if (!Meets(land, zLow, zHigh)) continue;
        Polygon(land);
        c_.stroke(g.shallows, v_.Units(9));
    }
    for (const auto& land : g.landAreas) {
        if (!Meets(land, zLow, zHigh)) continue;
        Polygon(land);
        c_.fill(g.land);
        // The clip keeps the field patches and the outer half of the beach stroke off the sea, so
        // 2.25 of the beach's 4.5 units show. The restore is needed so that the clip does not
        // limit the next land.
        c_.save();
        c_.clip();
        Fields(g, zLow, zHigh);
        // Fields has replaced the current path with its patches, so the coast must be traced again
        // before it is stroked.
        Polygon(land);
        c_.stroke(g.beach, v_.Units(4.5f));
        c_.stroke(Alpha(Darker(g.beach, 0.9f), 0.5f), v_.Units(0.5f));
        c_.restore();
    }
    for (const auto& lake : g.lakeAreas) {
        if (!Meets(lake, zLow, zHigh)) continue;
        Polygon(lake);
        c_.fill(g.sea);
        c_.stroke(g.shallows, v_.Units(1.5f));
    }
    for (const auto& wood : g.forestAreas) {
        if (!Meets(wood, zLow, zHigh)) continue;
        Polygon(wood);
        c_.fill(g.forest);
        c_.stroke(Darker(g.forest, 0.9f), v_.Units(0.5f));
        // Crowns scattered in the wood give it its texture.
        const Vec2 centre = Centroid(wood);
        // Seeded by the wood's own centre, so its crowns fall in the same places in every strip
        // that draws it. The offsets 50 and 90 below keep angle, distance and size from sharing
        // one scatter value.
        const int seed = static_cast<int>(centre.x * 13 + centre.y * 7);
        for (int k = 0; k < 9; ++k) {
            const float a = Scatter(seed, k) * 6.283f, r = 3 + Scatter(seed, k + 50) * 6;
            const Vec2 p =
                v_.At({centre.x + std::cos(a) * r * 1.2f, 0, centre.y + std::sin(a) * r});
            c_.beginPath();
            c_.circle(p.x, p.y, v_.Units(1.6f + Scatter(seed, k + 90)));
            c_.fill(Darker(g.forest, 0.82f));
        }
    }
}

// The gem train's line: a gravel bed with sleepers across it and two rails along it.
void MapShapes::Road(const engine::RoadStrip& r, const MapRoadLook& look) {
    const auto& line = r.centerLine();
    if (line.size() < 2) return;
    std::vector<Vec2> pts;
    pts.reserve(line.size());
    for (const Vec3& p : line) pts.push_back(v_.At(p));
    // Traces the line moved sideways by `offset` canvas units, taking the direction at each point
    // from its two neighbours, or from the one there is at an end. On a line running right, an
    // offset of 5 moves it 5 down.
    auto trace = [&](float offset) {
        c_.beginPath();
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vec2 a = pts[i > 0 ? i - 1 : i], b = pts[i + 1 < pts.size() ? i + 1 : i];
            // The floor avoids a division by zero where neighbouring points coincide; the point
            // then stays where it is.
            const float len = std::max(1e-3f, std::hypot(b.x - a.x, b.y - a.y));
            const Vec2 p{pts[i].x - (b.y - a.y) / len * offset,
                         pts[i].y + (b.x - a.x) / len * offset};
            i == 0 ? c_.moveTo(p.x, p.y) : c_.lineTo(p.x, p.y);
        }
    };
    const float w = v_.Units(r.width);
    // One path is stroked three times from wide to narrow, so the shadow and edge are left showing
    // as rims.
    trace(0);
    c_.stroke(kShadow, w + v_.Units(1.6f));
    c_.stroke(look.edge, w + v_.Units(0.6f));
    c_.stroke(look.fill, w);
    // Sleepers at a steady spacing along the whole line.
    const float gap = v_.Units(1.8f);
    // How far into the next segment the next sleeper falls. With a gap of 9 and a segment of 20,
    // sleepers stand at 0, 9 and 18, d ends at 27 and 7 is carried over. A segment shorter than
    // the carry gets none and only reduces it.
    float carry = 0;
    c_.beginPath();
    for (size_t i = 1; i < pts.size(); ++i) {
        const Vec2 a = pts[i - 1], b = pts[i];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        if (len <= 0) continue;
        const Vec2 along{(b.x - a.x) / len, (b.y - a.y) / len}, across{-along.y, along.x};
        float d = carry;
        for (; d < len; d += gap) {
            const Vec2 c{a.x + along.x * d, a.y + along.y * d};
            c_.moveTo(c.x - across.x * w * 0.36f, c.y - across.y * w * 0.36f);
            c_.lineTo(c.x + across.x * w * 0.36f, c.y + across.y * w * 0.36f);
        }
        carry = d - len;
    }
    // All sleepers are stroked as one path. Butt ends keep each to 0.72 of the road's width, with
    // the rails at 0.2 either side of the middle.
    c_.stroke(Alpha(Darker(look.edge, 0.62f), 0.75f), v_.Units(0.45f), CanvasLineCap::Butt);
    for (float side : {-1.0f, 1.0f}) {
        trace(side * w * 0.2f);
        c_.stroke(Darker(look.edge, 0.5f), v_.Units(0.32f));
    }
}

void MapShapes::CityPlace(const engine::GameObject& o, const MapCityLook& look) {
    const Vec2 p = v_.At(o.position());
    const float r = v_.Units(look.radius);
    c_.beginPath();
    c_.circle(p.x + r * 0.06f, p.y + r * 0.1f, r * 1.04f);
    c_.fill(kShadow);
    c_.beginPath();
    c_.circle(p.x, p.y, r);
    c_.fill(look.ground);
    c_.stroke(kWhite, v_.Units(0.8f));
    c_.stroke(Alpha(look.accent, 0.6f), v_.Units(0.3f));
    // A ring of houses round the square, turned so that no two cities look alike.
    const int houses = 7;
    for (int k = 0; k < houses; ++k) {
        // Houses stand a seventh of a turn apart, about 51 degrees, and the seed turns the whole
        // ring by less than one such step.
        const float a = (static_cast<float>(k) + Scatter(look.seed, 3)) * 6.283f / houses;
        const float d = r * (0.58f + Scatter(look.seed, k) * 0.14f);
        const float hw = v_.Units(2.2f + Scatter(look.seed, k + 20) * 1.2f);
        const float hh = v_.Units(1.6f + Scatter(look.seed, k + 40) * 2.4f) * kHeightLean;
        const float x = p.x + std::cos(a) * d, y = p.y + std::sin(a) * d * 0.85f;
        c_.beginPath();
        c_.roundRect(x - hw / 2 + hh * 0.3f, y - hw / 2 + hh * 0.2f, hw, hw, hw * 0.15f);
        c_.fill(kShadow);
        c_.beginPath();
        // The wall spans from the roof's top to the foot, hw + hh high. The roof square drawn next
        // covers its upper hw, leaving a strip of hh visible as the front.
        c_.roundRect(x - hw / 2, y - hw / 2 - hh, hw, hw + hh, hw * 0.15f);
        c_.fill(Darker(look.building, 0.8f));
        c_.beginPath();
        c_.roundRect(x - hw / 2, y - hw / 2 - hh, hw, hw, hw * 0.15f);
        c_.fill(k % 3 == 0 ? look.accent : look.roof);
    }
}

void MapShapes::Dot(const engine::GameObject& o, const CityDotLook& look) {
    DotAt(v_.At(o.position()), look);
}

// The shadow in DotAt reaches 0.945 of the radius and the outline 0.7 of it plus 0.35 world units,
// so 1.2 covers both for radii from 0.7 world units up.
float MapShapes::DotReach(const CityDotLook& look) const {
    return v_.Units(look.radius) * 1.2f;
}

void MapShapes::DotAt(Vec2 p, const CityDotLook& look) {
    const float r = v_.Units(look.radius) * 0.7f;
    c_.beginPath();
    c_.circle(p.x, p.y + r * 0.25f, r * 1.1f);
    c_.fill(kShadow);
    c_.beginPath();
    c_.circle(p.x, p.y, r);
    c_.fill(look.color);
    c_.stroke({0.16f, 0.19f, 0.28f, 1}, v_.Units(0.7f));
    c_.beginPath();
    c_.circle(p.x, p.y, r * 0.42f);
    c_.fill({0.16f, 0.19f, 0.28f, 1});
}

// Rounding leaves 17 possible values from 0 to 1, so a pulsing ring has only that many pictures:
// 0.53 becomes 8 / 16 = 0.5. A ring that does not pulse rests on that same middle step.
float MapShapes::Beat(bool pulse, double realtime) {
    if (!pulse) return 0.5f;
    const float beat = 0.5f + 0.5f * static_cast<float>(std::sin(realtime * 4));
    return std::round(beat * kBeats) / kBeats;
}

void MapShapes::Selection(const engine::GameObject& o, const SelectionMarkLook& look, bool pulse,
                          double realtime) {
    SelectionAt(v_.At(o.position()), look, Beat(pulse, realtime));
}

// The ring is largest at beat 1, with 1.06 of the radius, and half the wide stroke adds 1.3 world
// units, rounded up here to 1.5.
float MapShapes::SelectionReach(const SelectionMarkLook& look) const {
    return v_.Units(look.radius) * 1.06f + v_.Units(1.5f);
}

void MapShapes::SelectionAt(Vec2 p, const SelectionMarkLook& look, float beat) {
    const float r = v_.Units(look.radius) * (1 + 0.06f * beat);
    c_.beginPath();
    c_.circle(p.x, p.y, r);
    c_.stroke(Alpha(look.color, 0.35f + 0.3f * beat), v_.Units(2.6f));
    c_.stroke(look.color, v_.Units(0.9f));
}

void MapShapes::Tree(const engine::GameObject& o, const TreeLook& look) {
    TreeAt(v_.At(o.position()), look, o.localScale.x);
}

// A pine's tip, twice r above the foot, is the farthest point TreeAt draws; 2.2 leaves a little
// room for soft edges.
float MapShapes::TreeReach(const TreeLook& look, float scale) const {
    return v_.Units(look.size) * scale * 2.2f;
}

void MapShapes::TreeAt(Vec2 p, const TreeLook& look, float s) {
    // Also stops zero and negative scales, which would give circles without a usable radius.
    if (s <= 0.01f) return;
    const float r = v_.Units(look.size) * s;
    c_.beginPath();
    c_.circle(p.x + r * 0.35f, p.y + r * 0.25f, r * 0.95f);
    c_.fill(kShadow);
    if (look.pine) {
        // The lower tier comes first and the narrower, lighter one overlaps it. For r 10 they run
        // from 15 above the foot to 3.5 below it, and from 20 above to 2 above.
        for (int tier = 0; tier < 2; ++tier) {
            const float w = r * (1.05f - 0.3f * static_cast<float>(tier));
            const float top = p.y - r * (1.5f + 0.5f * static_cast<float>(tier));
            const float base = p.y + r * (0.35f - 0.55f * static_cast<float>(tier));
            c_.beginPath();
            c_.moveTo(p.x, top);
            c_.lineTo(p.x + w, base);
            c_.lineTo(p.x - w, base);
            c_.closePath();
            c_.fill(tier == 0 ? look.color : Lighter(look.color, 0.12f));
        }
        return;
    }
    c_.beginPath();
    c_.roundRect(p.x - r * 0.12f, p.y - r * 0.2f, r * 0.24f, r * 0.55f, r * 0.05f);
    c_.fill(Darker(look.color, 0.55f));
    c_.beginPath();
    c_.circle(p.x, p.y - r * 0.45f, r);
    c_.fill(look.color);
    c_.beginPath();
    c_.circle(p.x - r * 0.3f, p.y - r * 0.75f, r * 0.42f);
    c_.fill(Alpha(Lighter(look.color, 0.3f), 0.8f));
}

void MapShapes::Ship(const engine::GameObject& o, const ShipLook& look) {
    const Vec3 at = o.position();
    // The bow points along the ship's local -z.
    const Vec3 bowDir = engine::RotateYaw({0, 0, -1}, o.yaw());
    const Vec2 p = v_.At(at), q = v_.At(at + bowDir);
    // Measured between two canvas points, so the canvas's downward y is already accounted for: at
    // yaw 0 the bow points down the screen. After the rotation the ship is drawn along +x, bow at
    // L / 2.
    const float angle = std::atan2(q.y - p.y, q.x - p.x);
    const float L = v_.Units(look.length), W = v_.Units(look.width);
    c_.save();
    c_.translate(p.x, p.y);
    c_.rotate(angle);
    // The wake trails behind the stern.
    c_.beginPath();
    c_.moveTo(-L * 0.45f, -W * 0.3f);
    c_.lineTo(-L * 1.3f, -W * 0.95f);
    c_.moveTo(-L * 0.45f, W * 0.3f);
    c_.lineTo(-L * 1.3f, W * 0.95f);
    c_.stroke(Alpha(kWhite, 0.55f), v_.Units(0.6f));
    // Traces the hull widened by `grow` on every side, pointed at the bow and flat at the stern;
    // the larger one is filled first as a rim of shade.
    auto hull = [&](float grow) {
        c_.beginPath();
        c_.moveTo(L / 2 + grow, 0);
        c_.quadraticCurveTo(L * 0.3f, -W / 2 - grow, -L / 2 - grow, -W / 2 - grow);
        c_.lineTo(-L / 2 - grow, W / 2 + grow);
        c_.quadraticCurveTo(L * 0.3f, W / 2 + grow, L / 2 + grow, 0);
        c_.closePath();
    };
    hull(v_.Units(0.5f));
    c_.fill(Alpha(kShadow, 0.3f));
    hull(0);
    c_.fill(look.hull);
    c_.stroke(Darker(look.hull, 0.7f), v_.Units(0.25f));
    if (look.sail) {
        c_.beginPath();
        c_.moveTo(L * 0.25f, 0);
        c_.lineTo(-L * 0.3f, -W * 0.9f);
        c_.lineTo(-L * 0.3f, W * 0.15f);
        c_.closePath();
        c_.fill({1, 1, 1, 0.95f});
        c_.stroke(Darker(look.deck, 0.9f), v_.Units(0.2f));
    } else {
        c_.beginPath();
        c_.roundRect(-L * 0.32f, -W * 0.28f, L * 0.46f, W * 0.56f, W * 0.12f);
        c_.fill(look.deck);
        c_.beginPath();
        c_.roundRect(-L * 0.28f, -W * 0.18f, L * 0.16f, W * 0.36f, W * 0.08f);
        c_.fill(Mix(look.deck, kWhite, 0.5f));
    }
    c_.restore();
}

void MapShapes::BirdShadow(const engine::GameObject& o, const BirdLook& look) {
    Vec3 ground = o.position();
    // Dropping the height keeps the shadow on the ground under the bird, while Bird itself is
    // drawn higher up the screen by its height.
    ground.y = 0;
    const Vec2 p = v_.At(ground);
    const float s = v_.Units(look.span) * o.localScale.x;
    c_.save();
    c_.translate(p.x, p.y);
    c_.scale(1, 0.5f);
    c_.beginPath();
    c_.circle(0, 0, s * 0.4f);
    // The path survives the restore, so the circle traced under the squash is filled as an
    // ellipse.
    c_.restore();
    c_.fill(Alpha(kShadow, 0.14f));
}

void MapShapes::Bird(const engine::GameObject& o, const BirdLook& look, double realtime) {
    const Vec3 at = o.position();
    // Birds face along local +z, the opposite of ships.
    const Vec3 ahead = engine::RotateYaw({0, 0, 1}, o.yaw());
    const Vec2 p = v_.At(at), q = v_.At(at + ahead);
    const float angle = std::atan2(q.y - p.y, q.x - p.x);
    const float s = v_.Units(look.span) * o.localScale.x;
    // Each bird beats its wings at its own moment; seen from above, the wings shorten as they
    // rise and fall.
    const float beat = static_cast<float>(std::sin(realtime * 9 + static_cast<double>(o.serial())));
    // The absolute value shortens the wings twice in each sine cycle, between 0.5 and 0.32 of s:
    // 25 and 16 for a span of 50.
    const float reach = s * (0.32f + 0.18f * std::fabs(beat));
    c_.save();
    c_.translate(p.x, p.y);
    c_.rotate(angle);
    for (float side : {-1.0f, 1.0f}) {
        c_.beginPath();
        c_.moveTo(s * 0.12f, side * s * 0.04f);
        c_.quadraticCurveTo(s * 0.05f, side * reach * 0.7f, -s * 0.16f, side * reach);
        c_.lineTo(-s * 0.1f, side * s * 0.05f);
        c_.closePath();
        c_.fill(look.color);
    }
    // The inner save lets the squash that narrows the body be undone alone, while the outer one
    // still holds the bird's place and heading.
    c_.save();
    c_.scale(1, 0.45f);
    c_.beginPath();
    c_.circle(0, 0, s * 0.16f);
    c_.restore();
    c_.fill(Lighter(look.color, 0.15f));
    c_.restore();
}

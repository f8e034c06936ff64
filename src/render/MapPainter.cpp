/*
 * Draws a seen-from-above map in two layers: still ground copied from kept bitmaps, then
 * everything that moves or stands on it. Draw finds the camera, sorts the scene's objects into
 * lists, drops the strips if size, zoom, sideways position or ground changed, copies the strips in
 * view and finishes with DrawMoving. DrawFresh takes the same path without strips or stamps, so
 * both share DrawGround and DrawMoving. Depth grows up the screen, and strip i covers depths from
 * i to i + 1 times StripDepth(), which depends on the stored zoom, so that has to be set before
 * any strip is asked for.
 */
#include "render/MapPainter.h"
#include "platform/ScreenShape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Camera.h"
#include "platform/Path.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "render/CacheKeys.h"
#include "render/Canvas.h"
#include "render/WorldShapes.h"
#include "scenes/Looks.h"
#include "scenes/MapLooks.h"

using engine::GameObject;

namespace {

// How far a road's drawing or a city square reaches past its centre, in units.
constexpr float kPartReach = 8;
// Things whose centre lies this far off the screen cannot reach into it.
constexpr float kOffScreen = 160;

// Tests the centre point alone: with a canvas 1080 wide, x may lie between -160 and 1240. Anything
// drawn farther than kOffScreen from its centre would vanish while part of it still shows.
bool OnScreen(engine::Vec2 p) {
    return p.x > -kOffScreen && p.x < engine::kCanvasWidth + kOffScreen && p.y > -kOffScreen &&
           p.y < engine::CanvasHeight() + kOffScreen;
}

}  // namespace

// Looks at root objects only and takes the first that is not removed. It needs no painter and
// leaves the gathered lists alone.
const MapGroundLook* MapPainter::GroundOf(const engine::Scene& scene) {
    for (const GameObject* o : scene.roots())
        if (auto* g = o->GetComponent<MapGroundLook>(); g && !o->removed()) return g;
    return nullptr;
}

void MapPainter::Gather(const engine::Scene& scene) {
    // The lists hold plain pointers, good only for this scene at this revision. Hidden objects are
    // gathered too, so each draw has to ask activeInHierarchy() again.
    if (things_.scene == &scene && things_.revision == scene.revision()) return;
    things_ = Things{};
    things_.scene = &scene;
    things_.revision = scene.revision();
    for (const GameObject* o : scene.objects()) {
        if (o->GetComponent<MapGroundLook>()) things_.ground = o;
        if (o->GetComponent<MapRoadLook>()) things_.roads.push_back(o);
        if (o->GetComponent<MapCityLook>()) things_.places.push_back(o);
        if (o->GetComponent<CityDotLook>()) things_.dots.push_back(o);
        if (o->GetComponent<SelectionMarkLook>()) things_.marks.push_back(o);
        // One test for both looks, so an object with both is listed once; Standing then draws each
        // look it finds.
        if (o->GetComponent<TreeLook>() || o->GetComponent<BuildingLook>())
            things_.standing.push_back(o);
        if (o->GetComponent<ShipLook>()) things_.ships.push_back(o);
        if (o->GetComponent<BirdLook>()) things_.birds.push_back(o);
        if (o->GetComponent<TrainLook>()) things_.trains.push_back(o);
    }
}

// centreY keeps its default, half the canvas height, so the camera's own depth falls on the middle
// row.
MapView MapPainter::CameraView(const engine::Camera& cam) const {
    const engine::Vec3 eye = cam.gameObject().position();
    MapView v;
    v.centreX = eye.x;
    v.centreZ = eye.z;
    v.unitsPerPixel = cam.unitsPerPixel;
    return v;
}

void MapPainter::Reach(const GameObject& o, float& z0, float& z1) const {
    z0 = z1 = o.position().z;
    // A road reaches along its line, wherever its object stands.
    if (auto* strip = o.GetComponent<engine::RoadStrip>(); strip && !strip->centerLine().empty()) {
        // The object's own depth is discarded here, since the line may lie far from it.
        z0 = z1 = strip->centerLine().front().z;
        for (const engine::Vec3& p : strip->centerLine()) {
            z0 = std::min(z0, p.z);
            z1 = std::max(z1, p.z);
        }
    }
    // A place at depth 100 with radius 10 reaches from 82 to 118 once kPartReach is added. With
    // strips 96 deep it therefore belongs to both strip 0 and strip 1.
    if (auto* place = o.GetComponent<MapCityLook>()) {
        z0 -= place->radius;
        z1 += place->radius;
    }
    z0 -= kPartReach;
    z1 += kPartReach;
}

std::vector<MapPainter::Part> MapPainter::PartsIn(int strip) const {
    const float z0 = StripDepth() * static_cast<float>(strip), z1 = z0 + StripDepth();
    std::vector<Part> parts;
    auto add = [&](const std::vector<const GameObject*>& list) {
        for (const GameObject* o : list) {
            float a = 0, b = 0;
            Reach(*o, a, b);
            // Hidden parts are listed with shown false, so showing or hiding one changes the list
            // and StripFor sees the difference. The bounds are inclusive: a part that just touches
            // a shared edge counts for both strips.
            if (b >= z0 && a <= z1) parts.push_back({o, o->activeInHierarchy()});
        }
    };
    add(things_.roads);
    add(things_.places);
    return parts;
}

// The ground, the shown roads and the city squares, as they lie under the canvas rows y0..y1.
void MapPainter::DrawGround(Canvas& c, const MapView& view, float y0, float y1) const {
    MapShapes shapes(c, view);
    if (things_.ground)
        if (auto* g = things_.ground->GetComponent<MapGroundLook>()) shapes.Ground(*g, y0, y1);
    // Only what reaches into the rows: a strip draws its own stretch of the map.
    const float zLow = view.DepthAt(y1), zHigh = view.DepthAt(y0);
    auto reaches = [&](const GameObject& o) {
        float a = 0, b = 0;
        Reach(o, a, b);
        return b >= zLow && a <= zHigh;
    };
    // Each road object must carry a RoadStrip beside its look, as both are dereferenced unchecked.
    // Roads come before places so that the squares cover the road ends.
    for (const GameObject* o : things_.roads)
        if (o->activeInHierarchy() && reaches(*o))
            shapes.Road(*o->GetComponent<engine::RoadStrip>(), *o->GetComponent<MapRoadLook>());
    for (const GameObject* o : things_.places)
        if (o->activeInHierarchy() && reaches(*o))
            shapes.CityPlace(*o, *o->GetComponent<MapCityLook>());
}

// Returns the strip for an index, making it or redrawing it when needed. The reference points into
// strips_, so it holds only until the next call, which may erase or add an element.
MapPainter::Strip& MapPainter::StripFor(const Canvas& like, int index, float pixelScale) {
    auto it = std::find_if(strips_.begin(), strips_.end(),
                           [&](const Strip& s) { return s.index == index; });
    if (it == strips_.end()) {
        if (strips_.size() >= kMaxStrips) {
            // The strip seen longest ago makes room.
            auto oldest =
                std::min_element(strips_.begin(), strips_.end(),
                                 [](const Strip& a, const Strip& b) { return a.used < b.used; });
            strips_.erase(oldest);
        }
        Strip s;
        s.index = index;
        // Rounded up so that neighbours leave no gap: at a scale of 0.333 a strip is 159.84 pixels
        // high and gets 160, the most that two rounded top edges can lie apart.
        s.bitmap = like.createLayer(static_cast<int>(std::ceil(engine::kCanvasWidth * pixelScale)),
                                    static_cast<int>(std::ceil(kStripHeight * pixelScale)));
        strips_.push_back(std::move(s));
        it = strips_.end() - 1;
        DrawStrip(*it, pixelScale);
    } else if (std::vector<Part> parts = PartsIn(index); parts != it->parts) {
        DrawStrip(*it, pixelScale);
    }
    it->used = ++clock_;
    return *it;
}

void MapPainter::DrawStrip(Strip& s, float pixelScale) {
    Canvas& c = *s.bitmap;
    // The bitmap is reused on a redraw, so the earlier scale must go first or the two would
    // multiply.
    c.resetTransform();
    c.clear();
    c.scale(pixelScale, pixelScale);
    // The strip's own view: its top row shows the far edge of its depth range.
    MapView view;
    view.centreX = centreX_;
    // Strip 0 at a depth of 96 puts depth 96 on row 0 and depth 0 on row 480. centreX_ is baked in
    // as well, which is why a sideways move drops all strips.
    view.centreZ = StripDepth() * static_cast<float>(s.index + 1);
    view.centreY = 0;
    view.unitsPerPixel = unitsPerPixel_;
    DrawGround(c, view, 0, kStripHeight);
    // Recorded with the picture, so that StripFor can later tell whether the picture still holds.
    s.parts = PartsIn(s.index);
    ++builds_;
}

void MapPainter::Draw(Canvas& canvas, const engine::Scene& scene, double realtime,
                      float pixelScale) {
    const engine::Camera* cam = scene.FindObjectOfType<engine::Camera>();
    if (!cam) return;
    Gather(scene);
    const MapView view = CameraView(*cam);
    // Another size, zoom or ground makes every strip another picture.
    if (pixelScale != pixelScale_ || view.unitsPerPixel != unitsPerPixel_ ||
        view.centreX != centreX_ || things_.ground != ground_) {
        strips_.clear();
        pixelScale_ = pixelScale;
        unitsPerPixel_ = view.unitsPerPixel;
        centreX_ = view.centreX;
        ground_ = things_.ground;
    }
    const float depth = StripDepth();
    // Floor, not a cast alone, because depths may be negative. With the camera at depth 10, 0.2
    // units per pixel and 1920 rows, the bottom row shows -182 and the top 202; divided by 96 that
    // gives strips -2 to 2. A plain cast would start at -1 and leave the bottom bare.
    const int first = static_cast<int>(std::floor(view.DepthAt(engine::CanvasHeight()) / depth));
    const int last = static_cast<int>(std::floor(view.DepthAt(0) / depth));
    const int builtBefore = builds_;
    canvas.save();
    // Undoes the canvas scale, so one bitmap pixel lands on one device pixel. pixelScale must be
    // above zero here.
    canvas.scale(1 / pixelScale, 1 / pixelScale);
    for (int i = first; i <= last; ++i) {
        Strip& s = StripFor(canvas, i, pixelScale);
        // The strip's top edge, on a whole pixel so that the copy stays sharp.
        const float top = view.At({0, 0, depth * static_cast<float>(i + 1)}).y;
        canvas.drawLayer(*s.bitmap, 0, std::round(top * pixelScale));
    }
    canvas.restore();
    // A quiet frame draws one of the strips a pan would reach next, on the side it heads for.
    const int ahead = view.centreZ > lastCentreZ_ ? 1 : view.centreZ < lastCentreZ_ ? -1 : 0;
    lastCentreZ_ = view.centreZ;
    // Standing still, either side while there is room; panning, the side it heads for.
    const bool room = strips_.size() + 1 < kMaxStrips;
    // Heading up gives last + 1 twice; heading down gives first - 1, then last + 1 if the former
    // is already kept. Standing still tries last + 1 first. Only missing strips are made here; a
    // kept one whose parts changed waits until it is on screen.
    const int next[] = {ahead < 0 ? first - 1 : last + 1,
                        ahead == 0 && room ? first - 1 : last + 1};
    if (builds_ == builtBefore && (ahead != 0 || room))
        for (int i : next)
            if (std::none_of(strips_.begin(), strips_.end(),
                             [&](const Strip& s) { return s.index == i; })) {
                // Made as if seen a while ago: it makes room before any strip on the screen.
                StripFor(canvas, i, pixelScale).used = clock_ - kMaxStrips;
                break;
            }
    DrawMoving(canvas, *cam, view, realtime, pixelScale);
}

void MapPainter::DrawFresh(Canvas& canvas, const engine::Scene& scene, double realtime) {
    const engine::Camera* cam = scene.FindObjectOfType<engine::Camera>();
    if (!cam) return;
    Gather(scene);
    const MapView view = CameraView(*cam);
    DrawGround(canvas, view, 0, engine::CanvasHeight());
    // The zero scale makes DrawMoving and Standing bypass the stamps.
    DrawMoving(canvas, *cam, view, realtime, 0);
}

namespace {

std::string ColourKey(engine::Color c) {
    // The cast drops fractions, so 0.5 becomes 127 and nearly equal colours share a bitmap. A
    // channel of 2.0 becomes 510 and takes the printf branch as "1fe".
    const int channels[] = {static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                            static_cast<int>(c.b * 255), static_cast<int>(c.a * 255)};
    std::string key;
    for (int channel : channels) {
        if (channel >= 0 && channel <= 255) {
            render_keys::AppendHex2(key, channel);
        } else {  // out of range: as printf has always named it
            char text[16];
            std::snprintf(text, sizeof text, "%02x", channel);
            key += text;
        }
    }
    return key;
}

std::string SizeKey(float v) {
    char text[24];
    // Two decimals still tell neighbouring size steps apart, as those are 1/32 or about 0.03:
    // 1.03125 gives "1.03" and 1.0625 gives "1.06".
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

}  // namespace

// A tree or a landmark, from a bitmap of its look and size step unless drawn afresh.
void MapPainter::Standing(Canvas& canvas, const GameObject& o, const engine::Camera& cam,
                          const MapView& view, float pixelScale) {
    const auto* tree = o.GetComponent<TreeLook>();
    const auto* building = o.GetComponent<BuildingLook>();
    if (pixelScale <= 0) {
        if (tree) MapShapes(canvas, view).Tree(o, *tree);
        if (building) WorldShapes(canvas, cam).Building(o, *building);
        return;
    }
    const float step = MapStamps::Step(o.localScale.x);
    // A scale below 1/64 rounds to step 0, so a thing just starting to grow is not drawn yet. A
    // scale of 0.51 rounds to 0.5 and reuses that bitmap.
    if (step <= 0) return;
    const engine::Vec2 at = view.At(o.position());
    if (tree) {
        MapShapes shapes(canvas, view);
        // The key must name everything that changes the picture, or two different trees would
        // share one bitmap. The leading word keeps trees, buildings and dots apart in the one
        // store.
        const std::string key = std::string("tree ") + (tree->pine ? "pine " : "round ") +
                                ColourKey(tree->color) + " " + SizeKey(tree->size) + " " +
                                SizeKey(step);
        stamps_.Put(canvas, key, at, shapes.TreeReach(*tree, step), pixelScale, [&](Canvas& layer) {
            MapShapes(layer, view).TreeAt({0, 0}, *tree, step);
        });
    }
    if (building) {
        const BuildingLook& b = *building;
        const std::string key = "building " + b.kind + " " + ColourKey(b.wall) + " " +
                                ColourKey(b.roof) + " " + SizeKey(b.w) + " " + SizeKey(b.d) + " " +
                                SizeKey(b.height) + " " + SizeKey(step);
        // For w 6, d 4, height 10 and 0.2 units per pixel this is (6 + 8) / 0.2 = 70 canvas units.
        // A step of 1.5 makes it 105, while one of 0.5 leaves it at 70.
        const float reach = view.Units(std::max(b.w, b.d) + b.height * 0.8f) * std::max(step, 1.0f);
        stamps_.Put(canvas, key, at, reach, pixelScale, [&](Canvas& layer) {
            // Drawn where the camera sees it, moved so that its foot is the bitmap's middle.
            layer.translate(-at.x, -at.y);
            WorldShapes(layer, cam).Building(o, b);
        });
    }
}

void MapPainter::DrawMoving(Canvas& canvas, const engine::Camera& cam, const MapView& view,
                            double realtime, float pixelScale) {
    MapShapes shapes(canvas, view);
    WorldShapes world(canvas, cam);
    // The order of the loops is the stacking order: ships lowest, then selection rings, standing
    // things, trains and birds.
    for (const GameObject* o : things_.ships)
        if (o->activeInHierarchy() && OnScreen(view.At(o->position())))
            shapes.Ship(*o, *o->GetComponent<ShipLook>());
    for (const GameObject* o : things_.marks)
        if (o->activeInHierarchy() && OnScreen(view.At(o->position()))) {
            const auto* anim =
                o->parent() ? o->parent()->GetComponent<engine::Animator>() : nullptr;
            shapes.Selection(*o, *o->GetComponent<SelectionMarkLook>(),
                             anim && anim->GetBool("Play"), realtime);
        }
    // Trees, landmarks and markers stand on the ground: the farther up the map, the earlier.
    std::vector<const GameObject*> standing;
    for (const GameObject* o : things_.standing)
        if (o->activeInHierarchy() && OnScreen(view.At(o->position()))) standing.push_back(o);
    for (const GameObject* o : things_.dots)
        if (o->activeInHierarchy() && OnScreen(view.At(o->position()))) standing.push_back(o);
    // Stable, so things at equal depth keep their gathered order, trees and buildings before dots,
    // whatever else enters or leaves the screen.
    std::stable_sort(
        standing.begin(), standing.end(),
        [](const GameObject* a, const GameObject* b) { return a->position().z > b->position().z; });
    for (const GameObject* o : standing) {
        const auto* d = o->GetComponent<CityDotLook>();
        if (!d) {
            Standing(canvas, *o, cam, view, pixelScale);
        } else if (pixelScale <= 0) {
            shapes.Dot(*o, *d);
        } else {
            const std::string key = "dot " + ColourKey(d->color) + " " + SizeKey(d->radius);
            stamps_.Put(canvas, key, view.At(o->position()), shapes.DotReach(*d), pixelScale,
                        [&](Canvas& layer) {
                            MapShapes(layer, view).DotAt({0, 0}, *d);
                        });
        }
    }
    for (const GameObject* o : things_.trains)
        if (o->activeInHierarchy() && OnScreen(view.At(o->position())))
            world.Train(*o, *o->GetComponent<TrainLook>(), realtime);
    // All shadows go down before the first bird, so none falls across another bird. They skip the
    // screen test, which looks only at the bird's own position.
    for (const GameObject* o : things_.birds)
        if (o->activeInHierarchy()) shapes.BirdShadow(*o, *o->GetComponent<BirdLook>());
    for (const GameObject* o : things_.birds)
        if (o->activeInHierarchy() && OnScreen(view.At(o->position())))
            shapes.Bird(*o, *o->GetComponent<BirdLook>(), realtime);
}

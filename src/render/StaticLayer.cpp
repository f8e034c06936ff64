#include "render/StaticLayer.h"
#include "platform/ScreenShape.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Path.h"
#include "platform/Scene.h"
#include "render/Canvas.h"
#include "scenes/Looks.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Anti-aliasing reaches past a drawing's edge by up to a pixel: two keep the marks generous.
constexpr float kEdgePixels = 2;

}  // namespace

bool StaticLayer::IsStatic(const GameObject& o, Kind& kind) {
    if (o.GetComponent<CityGround>())
        kind = Kind::Ground;
    else if (o.GetComponent<engine::RoadStrip>())
        kind = Kind::Road;
    else if (o.GetComponent<BuildingLook>())
        kind = Kind::Building;
    else
        return false;
    return true;
}

StaticLayer::Entry StaticLayer::Snapshot(const GameObject& o, Kind kind,
                                         const engine::Camera& cam) const {
    // Measures only: nothing is drawn through this canvas.
    WorldShapes shapes(*bitmap_, cam);
    Entry e;
    e.obj = &o;
    e.kind = kind;
    e.shown = Shows(o, kind);
    e.position = o.position();
    e.scale = o.localScale.x;
    switch (kind) {
        case Kind::Ground: {
            const auto& g = *o.GetComponent<CityGround>();
            e.color = g.ground;
            e.a = g.water;
            e.b = g.park;
            e.water = g.waterAreas;
            e.parks = g.parkAreas;
            e.box = {0, 0, engine::kCanvasWidth, engine::CanvasHeight()};
            break;
        }
        case Kind::Road: {
            const auto& r = *o.GetComponent<engine::RoadStrip>();
            e.line = r.centerLine();
            e.closed = r.closed();
            e.width = r.width;
            e.color = r.color;
            CanvasBox b{1e30f, 1e30f, -1e30f, -1e30f};
            for (engine::Vec3 p : e.line) {
                Vec2 q = shapes.At(p);
                e.trace.push_back(q);
                b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x),
                     std::max(b.y1, q.y)};
            }
            e.reach = shapes.RoadReach(e.width);
            e.box = {b.x0 - e.reach, b.y0 - e.reach, b.x1 + e.reach, b.y1 + e.reach};
            break;
        }
        case Kind::Building: {
            const auto& b = *o.GetComponent<BuildingLook>();
            e.w = b.w;
            e.d = b.d;
            e.height = b.height;
            e.a = b.wall;
            e.b = b.roof;
            e.look = b.kind;
            e.box = shapes.BuildingBox(o, b);
            break;
        }
    }
    return e;
}

// Compares without copying anything: this runs every frame for every static object.
bool StaticLayer::Shows(const GameObject& o, Kind kind) const {
    return o.activeInHierarchy() && !(kind == Kind::Building && heldBack && heldBack(o));
}

bool StaticLayer::Same(const Entry& e, const GameObject& o) const {
    bool shown = Shows(o, e.kind);
    if (shown != e.shown) return false;
    if (!shown) return true;  // a hidden object draws nothing, whatever else changed
    if (!(o.position() == e.position) || o.localScale.x != e.scale) return false;
    switch (e.kind) {
        case Kind::Ground: {
            const auto& g = *o.GetComponent<CityGround>();
            return g.ground == e.color && g.water == e.a && g.park == e.b &&
                   g.waterAreas == e.water && g.parkAreas == e.parks;
        }
        case Kind::Road: {
            const auto& r = *o.GetComponent<engine::RoadStrip>();
            return r.width == e.width && r.color == e.color && r.closed() == e.closed &&
                   r.centerLine() == e.line;
        }
        case Kind::Building: {
            const auto& b = *o.GetComponent<BuildingLook>();
            return b.w == e.w && b.d == e.d && b.height == e.height && b.wall == e.a &&
                   b.roof == e.b && b.kind == e.look;
        }
    }
    return false;
}

void StaticLayer::Mark(const Entry& e) {
    if (!e.shown) return;
    const float s = view_.pixelScale;
    if (e.kind == Kind::Road) {
        // Along the road only: the box of a loop would take in most of the city.
        const size_t n = e.trace.size();
        const size_t segments = e.closed || n < 2 ? n : n - 1;
        for (size_t i = 0; i < segments; ++i)
            mask_->MarkSegment(e.trace[i] * s, e.trace[(i + 1) % n] * s, e.reach * s + kEdgePixels);
        return;
    }
    mask_->MarkBox(e.box.x0 * s - kEdgePixels, e.box.y0 * s - kEdgePixels,
                   e.box.x1 * s + kEdgePixels, e.box.y1 * s + kEdgePixels);
}

bool StaticLayer::Touches(const CanvasBox& b) const {
    const float s = view_.pixelScale;
    return mask_->Touches(b.x0 * s - kEdgePixels, b.y0 * s - kEdgePixels, b.x1 * s + kEdgePixels,
                          b.y1 * s + kEdgePixels);
}

void StaticLayer::Refresh(Entry& e, const engine::Camera& cam) {
    Entry now = Snapshot(*e.obj, e.kind, cam);
    if (e.picture && now.trace == e.trace && now.closed == e.closed && now.width == e.width &&
        now.color == e.color) {
        now.picture = std::move(e.picture);
        now.pictureX = e.pictureX;
        now.pictureY = e.pictureY;
    }
    e = std::move(now);
}

void StaticLayer::DrawRoadPicture(Entry& e, const Canvas& like, const engine::Camera& cam) {
    const float s = view_.pixelScale;
    const int x0 = static_cast<int>(std::floor(e.box.x0 * s - kEdgePixels));
    const int y0 = static_cast<int>(std::floor(e.box.y0 * s - kEdgePixels));
    const int x1 = static_cast<int>(std::ceil(e.box.x1 * s + kEdgePixels));
    const int y1 = static_cast<int>(std::ceil(e.box.y1 * s + kEdgePixels));
    e.picture = like.createLayer(std::max(x1 - x0, 1), std::max(y1 - y0, 1));
    e.pictureX = x0;
    e.pictureY = y0;
    e.picture->translate(static_cast<float>(-x0), static_cast<float>(-y0));
    e.picture->scale(s, s);
    WorldShapes(*e.picture, cam).Road(*e.obj->GetComponent<engine::RoadStrip>());
    ++roadsDrawn_;
}

bool StaticLayer::opaque() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.kind == Kind::Ground && e.shown && e.color.a >= 1;
    });
}

int StaticLayer::roadsReady() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.kind == Kind::Road && e.picture;
    }));
}

void StaticLayer::DrawOneAhead(const Canvas& like, const engine::Camera& cam) {
    // The closed lines first: the next to open is among them.
    for (bool shown : {false, true})
        for (Entry& e : entries_)
            if (e.kind == Kind::Road && !e.picture && e.shown == shown) {
                Refresh(e, cam);  // drawn as the road is now: its snapshot must say the same
                DrawRoadPicture(e, like, cam);
                return;
            }
}

void StaticLayer::Update(const Canvas& like, const engine::Scene& scene, const engine::Camera& cam,
                         float pixelScale) {
    Vec3 eye = cam.gameObject().position();
    View view{eye.x, eye.z, cam.unitsPerPixel, pixelScale, engine::CanvasHeight()};
    if (!bitmap_ || !(view == view_)) {
        view_ = view;
        FullBuild(like, scene, cam);
        return;
    }
    // The usual frame: every static object as the bitmap has it.
    changed_.clear();
    if (&scene == scene_ && scene.revision() == revision_) {
        // No object made or removed since the last look: only the known ones can have changed,
        // and the scene's thousand others (trains, carriages, UI) need no looking at.
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!Same(entries_[i], *entries_[i].obj)) {
                if (entries_[i].kind == Kind::Ground) {
                    FullBuild(like, scene, cam);
                    return;
                }
                changed_.push_back(i);
            }
    } else {
        size_t i = 0;
        for (const GameObject* o : scene.objects()) {
            Kind kind;
            if (!IsStatic(*o, kind)) continue;
            // Objects made, removed or reordered come with a new scene, or near enough.
            if (i == entries_.size() || entries_[i].obj != o || entries_[i].kind != kind) {
                FullBuild(like, scene, cam);
                return;
            }
            if (!Same(entries_[i], *o)) {
                if (kind == Kind::Ground) {
                    FullBuild(like, scene, cam);
                    return;
                }
                changed_.push_back(i);
            }
            ++i;
        }
        if (i != entries_.size()) {
            FullBuild(like, scene, cam);
            return;
        }
        scene_ = &scene;
        revision_ = scene.revision();
    }
    if (changed_.empty()) {
        DrawOneAhead(like, cam);
        return;
    }

    // What was drawn and what is to be drawn, both.
    mask_->Clear();
    for (size_t k : changed_) {
        Entry& e = entries_[k];
        Mark(e);
        Refresh(e, cam);
        Mark(e);
    }
    if (mask_->empty()) return;
    Redraw(like, cam, true);
    ++partialBuilds_;
    lastTiles_ = mask_->markedTiles();
}

void StaticLayer::FullBuild(const Canvas& like, const engine::Scene& scene,
                            const engine::Camera& cam) {
    int w = static_cast<int>(std::ceil(engine::kCanvasWidth * view_.pixelScale));
    int h = static_cast<int>(std::ceil(view_.height * view_.pixelScale));
    if (!bitmap_ || bitmap_->width() != w || bitmap_->height() != h) {
        bitmap_ = like.createLayer(w, h);
        mask_ = std::make_unique<TileMask>(w, h, kTilePixels);
    }
    entries_.clear();
    scene_ = &scene;
    revision_ = scene.revision();
    for (const GameObject* o : scene.objects()) {
        Kind kind;
        if (IsStatic(*o, kind)) entries_.push_back(Snapshot(*o, kind, cam));
    }
    Redraw(like, cam, false);
    ++fullBuilds_;
}

void StaticLayer::Redraw(const Canvas& like, const engine::Camera& cam, bool partial) {
    Canvas& c = *bitmap_;
    const float s = view_.pixelScale;
    c.save();
    c.resetTransform();
    if (partial) {
        // Whole pixels: the clip's edges then cut no pixel in part, and what is drawn inside
        // matches a full draw.
        const std::vector<PixelRect> rects = mask_->Rects();
        c.beginPath();
        for (const PixelRect& r : rects)
            c.rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                   static_cast<float>(r.h));
        c.clip();
        c.beginPath();
        for (const PixelRect& r : rects)
            c.clearRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                        static_cast<float>(r.h));
    } else {
        c.clear();
    }
    auto wanted = [&](const Entry& e) { return e.shown && (!partial || Touches(e.box)); };
    std::function<bool(const CanvasBox&)> part;
    if (partial) part = [this](const CanvasBox& b) { return Touches(b); };

    c.save();
    c.scale(s, s);
    for (const Entry& e : entries_)
        if (e.kind == Kind::Ground && e.shown)
            WorldShapes(c, cam).Ground(*e.obj->GetComponent<CityGround>(), part);
    c.restore();
    // A full draw strokes the roads, at no cost in memory. A partial one puts each down from
    // its own bitmap, on whole pixels so that it is copied, not resampled: the same picture
    // but for the rounding of the blends, where cairo's strokes through a clip of tiles would
    // cover the pixels along their edges a little differently.
    for (Entry& e : entries_) {
        if (e.kind != Kind::Road || !wanted(e)) continue;
        if (partial) {
            if (!e.picture) DrawRoadPicture(e, like, cam);
            c.drawLayer(*e.picture, static_cast<float>(e.pictureX), static_cast<float>(e.pictureY));
            continue;
        }
        c.save();
        c.scale(s, s);
        WorldShapes(c, cam).Road(*e.obj->GetComponent<engine::RoadStrip>());
        c.restore();
    }
    c.scale(s, s);
    std::vector<const Entry*> buildings;
    for (const Entry& e : entries_)
        if (e.kind == Kind::Building && wanted(e)) buildings.push_back(&e);
    // Far (up the screen) first: nearer buildings stand in front. A stable sort keeps the
    // order of the few drawn again the same as among all.
    std::stable_sort(buildings.begin(), buildings.end(),
                     [](const Entry* a, const Entry* b) { return a->position.z > b->position.z; });
    WorldShapes shapes(c, cam);
    for (const Entry* b : buildings)
        shapes.Building(*b->obj, *b->obj->GetComponent<BuildingLook>());
    c.restore();
}

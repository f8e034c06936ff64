#include "platform/Physics.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace engine {

namespace {

float Dot2(float ax, float az, float bx, float bz) {
    return ax * bx + az * bz;
}

// A world offset seen in a box's own axes (the inverse of RotateYaw).
Vec3 ToBoxAxes(const WorldShape& box, Vec3 d) {
    return {d.x * box.cosYaw - d.z * box.sinYaw, d.y, d.x * box.sinYaw + d.z * box.cosYaw};
}

bool SpheresOverlap(const WorldShape& a, const WorldShape& b) {
    Vec3 d = a.center - b.center;
    float r = a.half.x + b.half.x;
    return d.x * d.x + d.y * d.y + d.z * d.z <= r * r;
}

bool SphereBoxOverlap(const WorldShape& sphere, const WorldShape& box) {
    Vec3 p = ToBoxAxes(box, sphere.center - box.center);
    Vec3 q{std::clamp(p.x, -box.half.x, box.half.x), std::clamp(p.y, -box.half.y, box.half.y),
           std::clamp(p.z, -box.half.z, box.half.z)};
    Vec3 d = p - q;
    return d.x * d.x + d.y * d.y + d.z * d.z <= sphere.half.x * sphere.half.x;
}

// Boxes turn about y only, so they overlap when their heights do and their footprints do; the
// footprints are rectangles, separated exactly when one of their four edge directions separates
// them.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    Vec3 d = b.center - a.center;
    if (std::fabs(d.y) > a.half.y + b.half.y) return false;
    // Each box's own x and z axes on the ground, as (x, z) pairs.
    const float axes[4][2] = {
        {a.cosYaw, -a.sinYaw}, {a.sinYaw, a.cosYaw}, {b.cosYaw, -b.sinYaw}, {b.sinYaw, b.cosYaw}};
    for (const auto& n : axes) {
        float ra = a.half.x * std::fabs(Dot2(a.cosYaw, -a.sinYaw, n[0], n[1])) +
                   a.half.z * std::fabs(Dot2(a.sinYaw, a.cosYaw, n[0], n[1]));
        float rb = b.half.x * std::fabs(Dot2(b.cosYaw, -b.sinYaw, n[0], n[1])) +
                   b.half.z * std::fabs(Dot2(b.sinYaw, b.cosYaw, n[0], n[1]));
        if (std::fabs(Dot2(d.x, d.z, n[0], n[1])) > ra + rb) return false;
    }
    return true;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (!a.box && !b.box) return SpheresOverlap(a, b);
    if (a.box && b.box) return BoxesOverlap(a, b);
    return a.box ? SphereBoxOverlap(b, a) : SphereBoxOverlap(a, b);
}

// `dir` has unit length. A ray that starts inside the shape hits it at distance 0.
std::optional<float> RaySphere(const WorldShape& s, Vec3 origin, Vec3 dir) {
    Vec3 oc = origin - s.center;
    float b = oc.x * dir.x + oc.y * dir.y + oc.z * dir.z;
    float c = oc.x * oc.x + oc.y * oc.y + oc.z * oc.z - s.half.x * s.half.x;
    if (c <= 0) return 0.0f;
    float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t < 0) return std::nullopt;
    return t;
}

// Slabs in the box's own axes; turning keeps lengths, so the distance is a world distance.
std::optional<float> RayBox(const WorldShape& box, Vec3 origin, Vec3 dir) {
    Vec3 o = ToBoxAxes(box, origin - box.center);
    Vec3 d = ToBoxAxes(box, dir);
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float hs[3] = {box.half.x, box.half.y, box.half.z};
    float tmin = 0, tmax = INFINITY;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < -hs[i] || os[i] > hs[i]) return std::nullopt;
            continue;
        }
        float t1 = (-hs[i] - os[i]) / ds[i], t2 = (hs[i] - os[i]) / ds[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

float MaxAbs(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

bool Shown(const Collider& c) {
    const GameObject& o = c.gameObject();
    return c.enabled && !o.removed() && o.activeInHierarchy();
}

bool InLayerMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u);
}

// An object's place in the world, worked out once for all of its colliders.
struct Frame {
    Vec3 position, scale;
    float cosYaw = 1, sinYaw = 0;
};

// How far a shape reaches from its centre along x and along z.
void Reach(const WorldShape& w, float& ex, float& ez) {
    ex = w.half.x;
    ez = w.half.z;
    if (w.box) {
        float ac = std::fabs(w.cosYaw), as = std::fabs(w.sinYaw);
        ex = ac * w.half.x + as * w.half.z;
        ez = as * w.half.x + ac * w.half.z;
    }
}

Frame FrameOf(const GameObject& o) {
    Frame f{o.position(), o.lossyScale()};
    if (float yaw = o.yaw(); yaw != 0) {
        f.cosYaw = std::cos(yaw * kDegToRad);
        f.sinYaw = std::sin(yaw * kDegToRad);
    }
    return f;
}

// The same, with the sine and cosine of the yaw kept in `memo` while the yaw stays.
template <class Memo>
Frame FrameOf(const GameObject& o, Memo& memo) {
    Frame f{o.position(), o.lossyScale()};
    if (float yaw = o.yaw(); yaw != 0) {
        const uint32_t bits = std::bit_cast<uint32_t>(yaw);
        if (bits != memo.yawBits) {
            memo.yawBits = bits;
            memo.cosYaw = std::cos(yaw * kDegToRad);
            memo.sinYaw = std::sin(yaw * kDegToRad);
        }
        f.cosYaw = memo.cosYaw;
        f.sinYaw = memo.sinYaw;
    }
    return f;
}

// `worldFrame`: the frame is the object's whole pose, whatever its parent (a swept pose).
WorldShape ShapeIn(const Collider& c, const Frame& f, bool worldFrame = false) {
    const GameObject& o = c.gameObject();
    WorldShape w;
    if (c.center == Vec3{}) {
        w.center = f.position;
    } else if (worldFrame || !o.parent()) {
        // What TransformPoint works out for a top-level object, without its sine and cosine.
        Vec3 p = c.center * f.scale;
        w.center = f.position +
                   Vec3{p.x * f.cosYaw + p.z * f.sinYaw, p.y, -p.x * f.sinYaw + p.z * f.cosYaw};
    } else {
        w.center = o.TransformPoint(c.center);
    }
    if (c.shape == Collider::Shape::Sphere) {
        float r = c.radius * MaxAbs(f.scale);
        w.half = {r, r, r};
    } else {
        w.box = true;
        w.half = {c.halfExtents.x * std::fabs(f.scale.x), c.halfExtents.y * std::fabs(f.scale.y),
                  c.halfExtents.z * std::fabs(f.scale.z)};
        w.cosYaw = f.cosYaw;
        w.sinYaw = f.sinYaw;
    }
    return w;
}

}  // namespace

Collider& Collider::Sphere(GameObject& o, float radius, bool trigger) {
    Collider& c = o.AddComponent<Collider>();
    c.shape = Shape::Sphere;
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
}

Collider& Collider::Box(GameObject& o, Vec3 halfExtents, bool trigger) {
    Collider& c = o.AddComponent<Collider>();
    c.shape = Shape::Box;
    c.halfExtents = halfExtents;
    c.isTrigger = trigger;
    return c;
}

Vec3 Collider::WorldCenter() const {
    return gameObject().TransformPoint(center);
}

WorldShape Collider::World() const {
    return ShapeIn(*this, FrameOf(gameObject()));
}

bool Collider::Overlaps(const Collider& other) const {
    return ShapesOverlap(World(), other.World());
}

std::optional<float> Collider::Raycast(Vec3 origin, Vec3 dir) const {
    Vec3 unit = dir.Normalized();
    if (unit == Vec3{}) return std::nullopt;
    WorldShape w = World();
    return w.box ? RayBox(w, origin, unit) : RaySphere(w, origin, unit);
}

// ---- Trigger pass -------------------------------------------------------------------------

namespace {

// Zones first, then bodies, each in creation order: the order in which exits are reported.
template <class C>
bool ContactLess(const C& a, const C& b) {
    if (a.zoneSerial != b.zoneSerial) return a.zoneSerial < b.zoneSerial;
    if (a.zoneSlot != b.zoneSlot) return a.zoneSlot < b.zoneSlot;
    if (a.zone != b.zone) return std::less<>()(a.zone, b.zone);
    if (a.bodySerial != b.bodySerial) return a.bodySerial < b.bodySerial;
    return std::less<>()(a.body, b.body);
}

template <class C>
bool SamePair(const C& a, const C& b) {
    return a.zone == b.zone && a.body == b.body;
}

}  // namespace

Physics::Physics() {
    // Room for every fast train of a city to pass through a frame's worth of poses: the pass
    // must not allocate while the game runs.
    via_.reserve(4096);
    passed_.reserve(64);
}

void Physics::Reset() {
    // Colliders of removed objects were forgotten one by one; those of kept objects stay.
    inside_.clear();
    exits_.clear();
    via_.clear();
    passed_.clear();
}

void Physics::Passed(GameObject& body, Vec3 position, float yaw) {
    Via v{&body, position, body.lossyScale(), 1, 0};
    if (yaw != 0) {
        v.cosYaw = std::cos(yaw * kDegToRad);
        v.sinYaw = std::sin(yaw * kDegToRad);
    }
    via_.push_back(v);
}

void Collider::Awake() {
    engine().physics().Add(*this);
}

void Physics::Add(Collider& c) {
    const GameObject& o = c.gameObject();
    const auto& parts = o.components();
    int slot = 0;
    while (slot < static_cast<int>(parts.size()) && parts[slot].get() != &c) ++slot;
    auto later = [&](const Cached& e) {
        long s = e.collider->gameObject().serial();
        return s > o.serial() || (s == o.serial() && e.slot > slot);
    };
    Cached entry;
    entry.collider = &c;
    entry.object = &c.gameObject();
    entry.slot = slot;
    cache_.insert(std::find_if(cache_.begin(), cache_.end(), later), entry);
}

void Physics::Forget(const GameObject* obj) {
    std::erase_if(inside_,
                  [obj](const Contact& c) { return c.zoneObject == obj || c.body == obj; });
    // Exits being reported right now: blank them rather than shift the list under the caller.
    for (Contact& c : exits_)
        if (c.zoneObject == obj || c.body == obj) c.zone = nullptr;
    std::erase_if(cache_, [obj](const Cached& e) { return e.object == obj; });
    std::erase_if(via_, [obj](const Via& v) { return v.body == obj; });
}

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Bits, not values: a -0 where a 0 was can turn a shape another way.
bool Physics::KeptPlacementHolds(const Cached& c) {
    if (c.levels == 0) return false;
    const GameObject* o = c.object;
    for (int k = 0; k < c.levels; ++k, o = o->parent()) {
        const Level& was = c.from[k];
        if (!o || !SameBits(o->localPosition, was.position) ||
            !SameBits(o->localScale, was.scale) || !SameBits(o->localEulerAngles.y, was.yaw))
            return false;
    }
    if (o) return false;  // moved under a parent since
    const Collider& col = *c.collider;
    return col.shape == c.shape && SameBits(col.center, c.center) &&
           SameBits(col.halfExtents, c.half) && SameBits(col.radius, c.radius);
}

void Physics::KeepPlacement(Cached& c, const WorldShape& shape, float minX, float maxX, float minZ,
                            float maxZ) {
    c.levels = 0;
    int n = 0;
    for (const GameObject* o = c.object; o; o = o->parent(), ++n) {
        if (n == kKeptLevels) return;  // too deep to keep
        c.from[n] = {o->localPosition, o->localScale, o->localEulerAngles.y};
    }
    const Collider& col = *c.collider;
    c.shape = col.shape;
    c.center = col.center;
    c.half = col.halfExtents;
    c.radius = col.radius;
    c.placed = shape;
    c.minX = minX;
    c.maxX = maxX;
    c.minZ = minZ;
    c.maxZ = maxZ;
    c.levels = n;
}

void Physics::PlaceAll() {
    zones_.clear();
    bodies_.clear();
    const GameObject* framed = nullptr;
    Frame frame;
    for (Cached& c : cache_) {
        Collider& col = *c.collider;
        if (col.pickOnly || !Shown(col)) continue;
        GameObject& o = *c.object;
        // Zones: stations stand still. Bodies move nearly every pass, where keeping their
        // placement would cost more than it saves.
        if (col.isTrigger && KeptPlacementHolds(c)) {
            (col.isTrigger ? zones_ : bodies_)
                .push_back(
                    {&col, &o, o.serial(), c.slot, c.placed, c.minX, c.maxX, c.minZ, c.maxZ});
            continue;
        }
        if (&o != framed) {  // an object's colliders sit next to each other in the cache
            frame = FrameOf(o, c);
            framed = &o;
        }
        Placed p{&col, &o, o.serial(), c.slot, ShapeIn(col, frame), 0, 0, 0, 0};
        const WorldShape& w = p.shape;
        float ex = 0, ez = 0;
        Reach(w, ex, ez);
        p.minX = w.center.x - ex;
        p.maxX = w.center.x + ex;
        p.minZ = w.center.z - ez;
        p.maxZ = w.center.z + ez;
        if (col.isTrigger) KeepPlacement(c, p.shape, p.minX, p.maxX, p.minZ, p.maxZ);
        (col.isTrigger ? zones_ : bodies_).push_back(p);
    }
}

namespace {

// A pose passed on the way (a template: the pose's type is the physics' own).
template <class Via>
Frame FrameAt(const Via& v) {
    Frame f{v.position, v.scale};
    f.cosYaw = v.cosYaw;
    f.sinYaw = v.sinYaw;
    return f;
}

}  // namespace

// A body that passed poses on its way widens its bounds over all of them, so that the sweep
// offers it every zone it may have gone through.
void Physics::AddPasses() {
    for (size_t run = 0; run < via_.size();) {
        size_t end = run + 1;
        while (end < via_.size() && via_[end].body == via_[run].body) ++end;
        for (Placed& p : bodies_) {
            if (p.object != via_[run].body) continue;
            p.viaBegin = static_cast<int>(run);
            p.viaEnd = static_cast<int>(end);
            for (size_t k = run; k < end; ++k) {
                const WorldShape w = ShapeIn(*p.collider, FrameAt(via_[k]), true);
                float ex = 0, ez = 0;
                Reach(w, ex, ez);
                p.minX = std::min(p.minX, w.center.x - ex);
                p.maxX = std::max(p.maxX, w.center.x + ex);
                p.minZ = std::min(p.minZ, w.center.z - ez);
                p.maxZ = std::max(p.maxZ, w.center.z + ez);
            }
        }
        run = end;
    }
}

// Sort and sweep along x: every zone meets only the bodies whose x intervals cross its own,
// then their z intervals and finally their exact shapes are compared.
void Physics::Sweep() {
    auto order = [](const std::vector<Placed>& list, std::vector<SweepKey>& keys) {
        auto before = [](SweepKey a, SweepKey b) {
            return a.minX < b.minX || (a.minX == b.minX && a.index < b.index);
        };
        if (keys.size() != list.size()) {
            keys.clear();
            for (size_t i = 0; i < list.size(); ++i)
                keys.push_back({list[i].minX, static_cast<int>(i)});
            std::sort(keys.begin(), keys.end(), before);
            return;
        }
        // Last pass's order, with this pass's positions: things move little between two passes,
        // so an insertion sort has little to do. Keys are unique, so any sort gives this order.
        for (SweepKey& k : keys) k.minX = list[k.index].minX;
        size_t moves = 0;
        for (size_t i = 1; i < keys.size(); ++i) {
            const SweepKey k = keys[i];
            size_t j = i;
            for (; j > 0 && before(k, keys[j - 1]); --j) keys[j] = keys[j - 1];
            keys[j] = k;
            moves += i - j;
            if (moves > 4 * keys.size()) {  // a shuffle after all: sort it at once
                std::sort(keys.begin(), keys.end(), before);
                return;
            }
        }
    };
    order(zones_, zoneOrder_);
    order(bodies_, bodyOrder_);
    activeZones_.clear();
    activeBodies_.clear();
    current_.clear();

    auto test = [this](const Placed& zone, const Placed& body) {
        if (zone.object == body.object) return;
        if (zone.maxZ < body.minZ || body.maxZ < zone.minZ) return;
        const Contact contact{zone.collider, zone.object, body.object, body.collider,
                              zone.serial,   body.serial, zone.slot,   body.slot};
        if (ShapesOverlap(zone.shape, body.shape)) {
            current_.push_back(contact);
            return;
        }
        for (int k = body.viaBegin; k < body.viaEnd; ++k)
            if (ShapesOverlap(zone.shape, ShapeIn(*body.collider, FrameAt(via_[k]), true))) {
                passed_.push_back(contact);
                return;
            }
    };
    auto prune = [](std::vector<int>& active, const std::vector<Placed>& list, float x) {
        for (size_t k = 0; k < active.size();)
            if (list[active[k]].maxX < x) {
                active[k] = active.back();
                active.pop_back();
            } else {
                ++k;
            }
    };
    size_t i = 0, j = 0;
    while (i < zoneOrder_.size() || j < bodyOrder_.size()) {
        bool takeZone = j == bodyOrder_.size() ||
                        (i < zoneOrder_.size() && zoneOrder_[i].minX <= bodyOrder_[j].minX);
        if (takeZone) {
            int zi = zoneOrder_[i++].index;
            const Placed& z = zones_[zi];
            prune(activeBodies_, bodies_, z.minX);
            for (int b : activeBodies_) test(z, bodies_[b]);
            activeZones_.push_back(zi);
        } else {
            int bi = bodyOrder_[j++].index;
            const Placed& b = bodies_[bi];
            prune(activeZones_, zones_, b.minX);
            for (int z : activeZones_) test(zones_[z], b);
            activeBodies_.push_back(bi);
        }
    }

    // One contact per zone and body object: the body's first overlapping collider speaks for it.
    std::sort(current_.begin(), current_.end(), [](const Contact& a, const Contact& b) {
        if (ContactLess(a, b)) return true;
        if (ContactLess(b, a)) return false;
        return a.bodySlot < b.bodySlot;
    });
    current_.erase(std::unique(current_.begin(), current_.end(), SamePair<Contact>),
                   current_.end());
    std::sort(passed_.begin(), passed_.end(), ContactLess<Contact>);
    passed_.erase(std::unique(passed_.begin(), passed_.end(), SamePair<Contact>), passed_.end());
}

void Physics::TriggerPass(Scene&) {
    passed_.clear();
    PlaceAll();
    if (!via_.empty()) AddPasses();
    Sweep();
    via_.clear();

    // Whoever was inside last pass and is not now has left (both lists are in the same order).
    exits_.clear();
    size_t k = 0;
    for (const Contact& was : inside_) {
        while (k < current_.size() && ContactLess(current_[k], was)) ++k;
        if (k < current_.size() && SamePair(current_[k], was)) continue;
        exits_.push_back(was);  // FireExits passes over the removed, which are forgotten instead
    }
    // A zone gone through on the way, neither entered before nor stood in now, was entered and
    // left within the frame.
    if (!passed_.empty()) {
        auto holds = [](const std::vector<Contact>& list, const Contact& c) {
            auto at = std::lower_bound(list.begin(), list.end(), c, ContactLess<Contact>);
            return at != list.end() && SamePair(*at, c);
        };
        const size_t before = exits_.size();
        for (const Contact& c : passed_)
            if (!holds(current_, c) && !holds(inside_, c)) exits_.push_back(c);
        // Back into the order of the zones, then the bodies (sort does not allocate).
        if (exits_.size() != before) std::sort(exits_.begin(), exits_.end(), ContactLess<Contact>);
        passed_.clear();
    }
    inside_.swap(current_);
    FireExits();
}

// Handlers may show, hide, create or remove objects: the lists they could touch are read by index
// and nothing is cached across a call.
void Physics::FireExits() {
    for (size_t e = 0; e < exits_.size(); ++e) {
        if (!exits_[e].zone) continue;
        Contact c = exits_[e];
        if (c.zoneObject->removed() || c.body->removed()) continue;
        const auto& bodyParts = c.body->components();
        for (size_t i = 0; i < bodyParts.size(); ++i)
            if (bodyParts[i]->enabled) bodyParts[i]->OnTriggerExit(*c.zone);
        if (!exits_[e].zone || c.zoneObject->removed()) continue;
        const auto& zoneParts = c.zoneObject->components();
        for (size_t i = 0; i < zoneParts.size(); ++i)
            if (zoneParts[i]->enabled) zoneParts[i]->OnTriggerExit(*c.bodyCollider);
    }
    exits_.clear();
}

std::optional<RaycastHit> Physics::Raycast(const Scene& scene, const Ray& ray, float maxDistance,
                                           int layerMask) const {
    Vec3 dir = ray.direction.Normalized();
    if (dir == Vec3{}) return std::nullopt;
    std::optional<RaycastHit> best;
    for (const GameObject* o : scene.objects()) {
        if (!InLayerMask(o->layer, layerMask)) continue;
        for (const auto& part : o->components()) {
            auto* c = dynamic_cast<Collider*>(part.get());
            if (!c || !Shown(*c)) continue;
            WorldShape w = c->World();
            auto d = w.box ? RayBox(w, ray.origin, dir) : RaySphere(w, ray.origin, dir);
            if (!d || *d > maxDistance || (best && *d >= best->distance)) continue;
            best = RaycastHit{c, *d, ray.origin + dir * *d};
        }
    }
    return best;
}

}  // namespace engine

#include "platform/Physics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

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
        const uint32_t bits = BitsOf(yaw);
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

// The order the pass keeps its contacts in: ContactLess, then the body's collider.
template <class C>
bool ContactOrder(const C& a, const C& b) {
    if (ContactLess(a, b)) return true;
    if (ContactLess(b, a)) return false;
    return a.bodySlot < b.bodySlot;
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
    // A body tells its passes one after another, all within its own step: its scale stays, and
    // along a straight piece of its way its heading too.
    const Via* last = via_.empty() || via_.back().body != &body ? nullptr : &via_.back();
    Via v{&body, position, last ? last->scale : body.lossyScale(), yaw, 1, 0};
    if (last && std::memcmp(&last->yaw, &yaw, sizeof yaw) == 0) {
        v.cosYaw = last->cosYaw;
        v.sinYaw = last->sinYaw;
    } else if (yaw != 0) {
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
    cache_.insert(std::find_if(cache_.begin(), cache_.end(), later), std::move(entry));
    if (c.isTrigger) ++zoneChanges_;
}

void Physics::Forget(const GameObject* obj) {
    std::erase_if(inside_,
                  [obj](const Contact& c) { return c.zoneObject == obj || c.body == obj; });
    // Exits being reported right now: blank them rather than shift the list under the caller.
    for (Contact& c : exits_)
        if (c.zoneObject == obj || c.body == obj) c.zone = nullptr;
    std::erase_if(cache_, [this, obj](const Cached& e) {
        if (e.object != obj) return false;
        if (e.collider->isTrigger) ++zoneChanges_;
        return true;
    });
    std::erase_if(via_, [obj](const Via& v) { return v.body == obj; });
}

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Bits, not values: a -0 where a 0 was can turn a shape another way.
bool Physics::KeptPlacementHolds(const Cached& entry) {
    if (!entry.kept || entry.kept->levels == 0) return false;
    const Kept& c = *entry.kept;
    const GameObject* o = entry.object;
    for (int k = 0; k < c.levels; ++k, o = o->parent()) {
        const Level& was = c.from[k];
        if (!o || !SameBits(o->localPosition, was.position) ||
            !SameBits(o->localScale, was.scale) || !SameBits(o->localEulerAngles.y, was.yaw))
            return false;
    }
    if (o) return false;  // moved under a parent since
    const Collider& col = *entry.collider;
    return col.shape == c.shape && SameBits(col.center, c.center) &&
           SameBits(col.halfExtents, c.half) && SameBits(col.radius, c.radius);
}

void Physics::KeepPlacement(Cached& entry, const WorldShape& shape, float minX, float maxX,
                            float minZ, float maxZ) {
    if (!entry.kept) entry.kept = std::make_unique<Kept>();
    Kept& c = *entry.kept;
    c.levels = 0;
    int n = 0;
    for (const GameObject* o = entry.object; o; o = o->parent(), ++n) {
        if (n == kKeptLevels) return;  // too deep to keep
        c.from[n] = {o->localPosition, o->localScale, o->localEulerAngles.y};
    }
    const Collider& col = *entry.collider;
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
            const Kept& k = *c.kept;
            (col.isTrigger ? zones_ : bodies_)
                .push_back(
                    {&col, &o, o.serial(), c.slot, k.placed, k.minX, k.maxX, k.minZ, k.maxZ});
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
    GroupPassesByBody();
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

// A body that told its passes in two goes with another's between (a frame of several movement
// steps) has them brought together, in the order it passed them: each body reads one run.
void Physics::GroupPassesByBody() {
    std::vector<const GameObject*>& told = passers_;
    told.clear();
    bool split = false;
    for (size_t k = 0; k < via_.size(); ++k) {
        if (k > 0 && via_[k].body == via_[k - 1].body) continue;
        if (std::find(told.begin(), told.end(), via_[k].body) == told.end())
            told.push_back(via_[k].body);
        else
            split = true;
    }
    if (!split) return;
    // The first pass of each body, as told: the runs keep that order, and each its own.
    std::stable_sort(via_.begin(), via_.end(), [&told](const Via& a, const Via& b) {
        return std::find(told.begin(), told.end(), a.body) <
               std::find(told.begin(), told.end(), b.body);
    });
}

namespace {

// Where a list's entries start along x, in order: last pass's order brought up to date.
template <class Placed, class Key>
void OrderAlongX(const std::vector<Placed>& list, std::vector<Key>& keys) {
    auto before = [](Key a, Key b) {
        return a.minX < b.minX || (a.minX == b.minX && a.index < b.index);
    };
    if (keys.size() != list.size()) {
        keys.clear();
        for (size_t i = 0; i < list.size(); ++i)
            keys.push_back({list[i].minX, static_cast<int>(i)});
        std::sort(keys.begin(), keys.end(), before);
        return;
    }
    // Last pass's order, with this pass's positions: things move little between two passes, so
    // an insertion sort has little to do. Keys are unique, so any sort gives this order.
    for (Key& k : keys) k.minX = list[k.index].minX;
    size_t moves = 0;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key k = keys[i];
        size_t j = i;
        for (; j > 0 && before(k, keys[j - 1]); --j) keys[j] = keys[j - 1];
        keys[j] = k;
        moves += i - j;
        if (moves > 4 * keys.size()) {  // a shuffle after all: sort it at once
            std::sort(keys.begin(), keys.end(), before);
            return;
        }
    }
}

template <class Placed>
bool FiniteBounds(const std::vector<Placed>& list) {
    for (const Placed& p : list)
        if (!std::isfinite(p.minX) || !std::isfinite(p.maxX) || !std::isfinite(p.minZ) ||
            !std::isfinite(p.maxZ))
            return false;
    return true;
}

}  // namespace

// A zone and a body whose x intervals meet: their z intervals and finally their exact shapes,
// then the poses the body passed on the way.
void Physics::Meet(const Placed& zone, const Placed& body) {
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
}

// Every zone meets the bodies whose x intervals cross its own: those are the pairs the pass
// compares. The contacts it finds are put in one order below, whatever order they came in.
void Physics::Sweep() {
    current_.clear();
    // Without poses passed on the way (nearly always), a grid finds the contacts in order.
    const bool inOrder =
        via_.empty() && FiniteBounds(zones_) && FiniteBounds(bodies_) && MeetWithoutPasses();
    if (!inOrder) {
        OrderAlongX(zones_, zoneOrder_);
        OrderAlongX(bodies_, bodyOrder_);
        SweepAlongX();
        std::sort(current_.begin(), current_.end(), ContactOrder<Contact>);
    }
    // One contact per zone and body object: the body's first overlapping collider speaks for it.
    current_.erase(std::unique(current_.begin(), current_.end(), SamePair<Contact>),
                   current_.end());
    std::sort(passed_.begin(), passed_.end(), ContactLess<Contact>);
    passed_.erase(std::unique(passed_.begin(), passed_.end(), SamePair<Contact>), passed_.end());
}

// Zones and bodies in one sweep along x, each meeting those of the other kind still open there:
// the poses passed on the way come out in the order they always have.
void Physics::SweepAlongX() {
    activeZones_.clear();
    activeBodies_.clear();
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
            for (int b : activeBodies_) Meet(z, bodies_[b]);
            activeZones_.push_back(zi);
        } else {
            int bi = bodyOrder_[j++].index;
            const Placed& b = bodies_[bi];
            prune(activeZones_, zones_, b.minX);
            for (int z : activeZones_) Meet(zones_[z], b);
            activeBodies_.push_back(bi);
        }
    }
}

// Monotonic, so intervals that meet give index ranges that meet; what lies outside the grid
// falls in its edge cells.
int Physics::ZoneGrid::Index(float v, float lo, int n) const {
    return static_cast<int>(std::clamp((v - lo) * perCell, 0.0f, static_cast<float>(n - 1)));
}

bool Physics::ZoneGridHolds() const {
    if (grid_.zones.size() != zones_.size() || grid_.nx == 0) return false;
    for (size_t i = 0; i < zones_.size(); ++i) {
        const Placed& z = zones_[i];
        const float* f = &grid_.filed[4 * i];
        if (grid_.zones[i] != z.collider || !(z.minX >= f[0] && z.maxX <= f[1]) ||
            !(z.minZ >= f[2] && z.maxZ <= f[3]))
            return false;
    }
    return true;
}

bool Physics::FileZones() {
    ZoneGrid& g = grid_;
    g.zones.clear();
    g.filed.clear();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float loX = kInf, loZ = kInf, hiX = -kInf, hiZ = -kInf, cell = 0;
    for (const Placed& z : zones_) {
        // A fifth of its size more on every side.
        const float margin = 0.2f * std::max(z.maxX - z.minX, z.maxZ - z.minZ);
        g.zones.push_back(z.collider);
        g.filed.insert(g.filed.end(),
                       {z.minX - margin, z.maxX + margin, z.minZ - margin, z.maxZ + margin});
        const float* f = &g.filed[g.filed.size() - 4];
        loX = std::min(loX, f[0]);
        hiX = std::max(hiX, f[1]);
        loZ = std::min(loZ, f[2]);
        hiZ = std::max(hiZ, f[3]);
        cell = std::max({cell, f[1] - f[0], f[3] - f[2]});
    }
    if (!std::isfinite(hiX - loX) || !std::isfinite(hiZ - loZ) || !std::isfinite(cell)) {
        g.nx = 0;  // too far apart for a grid
        return false;
    }
    // Cells about as wide as the widest zone, and at most kSide a side.
    constexpr int kSide = 32;
    cell = std::max({cell, (hiX - loX) / kSide, (hiZ - loZ) / kSide, 1e-3f});
    g.loX = loX;
    g.loZ = loZ;
    g.perCell = 1 / cell;
    g.nx = std::min(kSide, static_cast<int>((hiX - loX) * g.perCell) + 1);
    g.nz = std::min(kSide, static_cast<int>((hiZ - loZ) * g.perCell) + 1);
    g.start.assign(static_cast<size_t>(g.nx * g.nz + 1), 0);
    auto eachCell = [&g](const float* f, auto&& visit) {
        for (int i = g.Index(f[0], g.loX, g.nx); i <= g.Index(f[1], g.loX, g.nx); ++i)
            for (int k = g.Index(f[2], g.loZ, g.nz); k <= g.Index(f[3], g.loZ, g.nz); ++k)
                visit(static_cast<size_t>(i * g.nz + k));
    };
    for (size_t zi = 0; zi < zones_.size(); ++zi)
        eachCell(&g.filed[4 * zi], [&g](size_t c) { ++g.start[c + 1]; });
    for (size_t c = 1; c < g.start.size(); ++c) g.start[c] += g.start[c - 1];
    g.cells.resize(static_cast<size_t>(g.start.back()));
    std::vector<int> next(g.start.begin(), g.start.end() - 1);
    for (size_t zi = 0; zi < zones_.size(); ++zi)
        eachCell(&g.filed[4 * zi],
                 [&](size_t c) { g.cells[static_cast<size_t>(next[c]++)] = static_cast<int>(zi); });
    return true;
}

// Without poses passed there are only contacts to find: each body meets the zones filed in the
// cells its bounds touch, and what it meets is put in the pass's order at the end (zones_ and
// bodies_ are in their objects' creation order, then their places on them). Bounds that meet
// share a cell, so the same pairs are compared as in the sweep: those whose closed x intervals
// cross, then their z intervals, then their shapes.
bool Physics::MeetWithoutPasses() {
    if (zones_.empty() || bodies_.empty()) return true;
    if (!ZoneGridHolds() && !FileZones()) return false;  // the sweep takes them
    const ZoneGrid& g = grid_;
    metZone_.assign(zones_.size(), -1);
    found_.clear();
    for (size_t bi = 0; bi < bodies_.size(); ++bi) {
        const Placed& b = bodies_[bi];
        const int x0 = g.Index(b.minX, g.loX, g.nx), x1 = g.Index(b.maxX, g.loX, g.nx);
        const int z0 = g.Index(b.minZ, g.loZ, g.nz), z1 = g.Index(b.maxZ, g.loZ, g.nz);
        for (int i = x0; i <= x1; ++i)
            for (int k = z0; k <= z1; ++k) {
                const size_t c = static_cast<size_t>(i * g.nz + k);
                for (int at = g.start[c]; at < g.start[c + 1]; ++at) {
                    const int zi = g.cells[static_cast<size_t>(at)];
                    int& met = metZone_[static_cast<size_t>(zi)];
                    if (met == static_cast<int>(bi)) continue;
                    met = static_cast<int>(bi);
                    const Placed& z = zones_[static_cast<size_t>(zi)];
                    if (z.object == b.object || z.maxX < b.minX || b.maxX < z.minX) continue;
                    if (z.maxZ < b.minZ || b.maxZ < z.minZ) continue;
                    if (ShapesOverlap(z.shape, b.shape))
                        found_.push_back({zi, static_cast<int>(bi)});
                }
            }
    }
    std::sort(found_.begin(), found_.end());
    for (const Found& f : found_) {
        const Placed& z = zones_[static_cast<size_t>(f.zone)];
        const Placed& b = bodies_[static_cast<size_t>(f.body)];
        current_.push_back(
            {z.collider, z.object, b.object, b.collider, z.serial, b.serial, z.slot, b.slot});
    }
    return true;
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

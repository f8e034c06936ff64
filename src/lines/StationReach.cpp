#include "lines/StationReach.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Path.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace {

// A quarter more than a collider reaches from its object's centre: room for a station's pulse
// (to 1.15 of its size).
constexpr float kSafety = 1.25f;

float Largest(engine::Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

float ReachOf(const engine::Collider& c, bool fromObject) {
    const float shape = c.shape == engine::Collider::Shape::Sphere ? c.radius
                                                                  : c.halfExtents.Length();
    const float offset = fromObject ? c.center.Length() : 0;
    return kSafety * (shape + offset) * Largest(c.gameObject().lossyScale());
}

float Ground(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

float StationReach::BodyReach(const engine::GameObject& body) {
    float reach = 0;
    for (const auto& part : body.components())
        if (const auto* c = engine::ComponentAs<const engine::Collider>(part.get()); c && !c->pickOnly)
            reach = std::max(reach, ReachOf(*c, true));
    return reach;
}

bool StationReach::MayMeet(engine::Engine& engine, const engine::Path& path,
                           float bodyReach, float distance) {
    const float length = path.length();
    // Off the path's ends (where the rule at the end decides) anything may be near.
    if (!(distance >= 0 && distance < length)) return true;
    if (&path != path_ || engine.physics().zoneChanges() != zoneChanges_ || bodyReach > bodyReach_)
        Measure(engine, path, bodyReach);
    const size_t bucket = static_cast<size_t>(distance / kBucket);
    return bucket >= near_.size() || near_[bucket];
}

// Samples the path half a bucket apart: a body within reach of a zone anywhere along it has a
// sample no further than half a bucket away.
void StationReach::Measure(engine::Engine& engine, const engine::Path& path,
                           float bodyReach) {
    path_ = &path;
    zoneChanges_ = engine.physics().zoneChanges();
    bodyReach_ = bodyReach;
    struct Zone {
        engine::Vec3 at;
        float reach;
    };
    std::vector<Zone> zones;
    for (const engine::GameObject* o : engine.scene().objects())
        for (const auto& part : o->components())
            if (const auto* c = engine::ComponentAs<const engine::Collider>(part.get());
                c && c->isTrigger)
                zones.push_back({c->WorldCenter(), ReachOf(*c, false)});
    const float length = path.length();
    near_.assign(static_cast<size_t>(length / kBucket) + 1, 0);
    const float step = kBucket / 2;
    for (float s = 0; s < length + step; s += step) {
        const float d = std::min(s, length);
        const engine::Vec3 at = path.GetPointAtDistance(d, engine::EndOfPath::Stop);
        const bool near = std::any_of(zones.begin(), zones.end(), [&](const Zone& z) {
            return Ground(at, z.at) <= z.reach + bodyReach + step;
        });
        if (!near) continue;
        // The sample stands between two buckets' worth of distance: both are marked.
        const size_t bucket = static_cast<size_t>(d / kBucket);
        for (size_t b = bucket > 0 ? bucket - 1 : 0; b <= bucket + 1 && b < near_.size(); ++b)
            near_[b] = 1;
    }
}

#include "platform/Path.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/GameObject.h"

namespace engine {

namespace {

// Uniform Catmull-Rom between p1 and p2, with p0 and p3 as the neighbours that shape the turn.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

}  // namespace

void Path::SetPoints(std::vector<Vec3> points, bool closed) {
    points_ = std::move(points);
    closed_ = closed;
    cumulative_.clear();
    transforms_.clear();  // the yaws are of the old points
    if (points_.empty()) return;
    cumulative_.reserve(points_.size() + 1);
    cumulative_.push_back(0);
    for (size_t i = 1; i < points_.size(); ++i)
        cumulative_.push_back(cumulative_.back() + Vec3::Distance(points_[i - 1], points_[i]));
    if (closed_ && points_.size() > 1)
        cumulative_.push_back(cumulative_.back() + Vec3::Distance(points_.back(), points_.front()));
}

// A closed curve has one segment per control point and returns to the first; an open one runs
// from the first control point to the last, its ends repeated as their own outer neighbours.
void Path::SetSmoothPoints(const std::vector<Vec3>& control, bool closed, int samplesPerSegment) {
    const int n = static_cast<int>(control.size());
    if (n < 2 || samplesPerSegment < 1) {
        SetPoints(control, closed);
        return;
    }
    auto at = [&](int i) {
        if (closed) return control[((i % n) + n) % n];
        return control[std::clamp(i, 0, n - 1)];
    };
    const int segments = closed ? n : n - 1;
    std::vector<Vec3> pts;
    pts.reserve(segments * samplesPerSegment + 1);
    for (int i = 0; i < segments; ++i)
        for (int k = 0; k < samplesPerSegment; ++k)
            pts.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                                     static_cast<float>(k) / samplesPerSegment));
    if (!closed) pts.push_back(control.back());
    SetPoints(std::move(pts), closed);
}

float Path::Wrap(float d, EndOfPath rule) const {
    float len = length();
    if (len <= 0) return 0;
    if (rule == EndOfPath::Stop) return std::clamp(d, 0.0f, len);
    if (d >= 0 && d < len) return d;  // what fmod gives, without its cost
    d = std::fmod(d, len);
    if (d < 0) d += len;
    return d < len ? d : 0;  // -tiny + len can round up to len
}

// The segment holding distance d: the last point whose distance is at most d, so that segments
// of zero length are passed over.
int Path::Segment(float d) const {
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    int i = static_cast<int>(it - cumulative_.begin()) - 1;
    return std::clamp(i, 0, static_cast<int>(cumulative_.size()) - 2);
}

// The same, looking first at `hint` and the segments either side: where something moving along the
// path stood last frame. Segment(d) is the only one with cumulative_[i] <= d < cumulative_[i+1].
int Path::Segment(float d, int hint) const {
    const int last = static_cast<int>(cumulative_.size()) - 2;
    for (int i = hint - 1; i <= hint + 1; ++i)  // either way along the path
        if (i >= 0 && i <= last && cumulative_[i] <= d && d < cumulative_[i + 1]) return i;
    return Segment(d);
}

// `d` already wrapped, in `segment`.
Vec3 Path::PointIn(int i, float d) const {
    Vec3 a = points_[i], b = points_[(i + 1) % points_.size()];
    float span = cumulative_[i + 1] - cumulative_[i];
    float t = span > 0 ? std::clamp((d - cumulative_[i]) / span, 0.0f, 1.0f) : 0;
    return gameObject().TransformPoint(Vec3::Lerp(a, b, t));
}

Vec3 Path::GetPointAtDistance(float d, EndOfPath rule) const {
    const GameObject& o = gameObject();
    if (points_.empty()) return o.position();
    if (cumulative_.size() < 2) return o.TransformPoint(points_.front());
    d = Wrap(d, rule);
    return PointIn(Segment(d), d);
}

float Path::GetYawAtDistance(float d, EndOfPath rule) const {
    if (cumulative_.size() < 2) return gameObject().yaw();
    return SegmentYaw(Segment(Wrap(d, rule)));
}

Path::Pose Path::GetPoseAtDistance(float d, EndOfPath rule, int* segmentHint) const {
    if (cumulative_.size() < 2) return {GetPointAtDistance(d, rule), GetYawAtDistance(d, rule)};
    d = Wrap(d, rule);
    const int i = segmentHint ? Segment(d, *segmentHint) : Segment(d);
    if (segmentHint) *segmentHint = i;
    return {PointIn(i, d), SegmentYaw(i)};
}

void Path::GetPosesAtDistances(const float* d, int n, EndOfPath rule, int* segmentHint,
                               Pose* out) const {
    if (cumulative_.size() < 2 || n <= 0) {
        for (int k = 0; k < n; ++k) out[k] = GetPoseAtDistance(d[k], rule, segmentHint);
        return;
    }
    CheckTransforms();
    for (int k = 0; k < n; ++k) {
        const float at = Wrap(d[k], rule);
        const int i = segmentHint ? Segment(at, *segmentHint) : Segment(at);
        if (segmentHint) *segmentHint = i;
        out[k] = {PointIn(i, at), KnownYaw(i)};
    }
}

bool Path::SameTransforms() const {
    size_t k = 0;
    for (const GameObject* o = &gameObject(); o; o = o->parent(), ++k) {
        if (k == transforms_.size()) return false;
        const Link& was = transforms_[k];
        // Bits, not values: -0 and 0 turn a tangent differently.
        if (std::memcmp(&was.position, &o->localPosition, sizeof(Vec3)) != 0 ||
            std::memcmp(&was.scale, &o->localScale, sizeof(Vec3)) != 0 ||
            std::memcmp(&was.yaw, &o->localEulerAngles.y, sizeof(float)) != 0)
            return false;
    }
    return k == transforms_.size();
}

float Path::SegmentYaw(int i) const {
    CheckTransforms();
    return KnownYaw(i);
}

void Path::CheckTransforms() const {
    if (SameTransforms()) return;
    transforms_.clear();
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        transforms_.push_back({o->localPosition, o->localScale, o->localEulerAngles.y});
    yawKnown_.assign(cumulative_.size(), 0);
    segmentYaw_.resize(cumulative_.size());
}

float Path::KnownYaw(int i) const {
    if (yawKnown_[i]) return segmentYaw_[i];
    const int segment = i;
    // A repeated point has no direction: take the nearest real segment, looking back first.
    const int segments = static_cast<int>(cumulative_.size()) - 1;
    auto span = [&](int s) { return cumulative_[s + 1] - cumulative_[s]; };
    int j = i;
    while (j > 0 && span(j) <= 0) --j;
    while (j < segments - 1 && span(j) <= 0) ++j;
    i = j;
    // Both ends through the transform: the tangent then carries the object's turn and scale.
    const GameObject& o = gameObject();
    Vec3 a = o.TransformPoint(points_[i]);
    Vec3 b = o.TransformPoint(points_[(i + 1) % points_.size()]);
    segmentYaw_[segment] = YawOf(b - a);
    yawKnown_[segment] = 1;
    return segmentYaw_[segment];
}

void RoadStrip::Build() {
    ++builds_;
    line_.clear();
    const Path* path = gameObject().GetComponent<Path>();
    if (!path) return;
    closed_ = path->closed();
    line_.reserve(path->points().size());
    for (Vec3 p : path->points()) line_.push_back(gameObject().TransformPoint(p));
}

}  // namespace engine

#pragma once
// A path through the world: the point and rotation at a distance, its length, and the road
// strip built along it.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

enum class EndOfPath { Loop, Stop };

// Points in the object's local space; a closed path returns to its first point.
class Path : public ComponentOf<Path> {
  public:
    void SetPoints(std::vector<Vec3> points, bool closed);
    // Rounds the corners of the control points into a smooth curve (Catmull-Rom).
    void SetSmoothPoints(const std::vector<Vec3>& control, bool closed, int samplesPerSegment = 8);

    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    bool closed() const { return closed_; }
    Vec3 GetPointAtDistance(float d, EndOfPath rule = EndOfPath::Loop) const;  // world space
    float GetYawAtDistance(float d, EndOfPath rule = EndOfPath::Loop) const;   // world yaw
    // Both at once, exactly as the two calls give them, for what moves along the path.
    // `segmentHint`, when given, is the caller's own: the piece of the path it stood on last
    // time, looked at first, and updated.
    struct Pose {
        Vec3 point;
        float yaw = 0;
    };
    Pose GetPoseAtDistance(float d, EndOfPath rule = EndOfPath::Loop,
                           int* segmentHint = nullptr) const;
    // The poses at `n` distances, each as GetPoseAtDistance gives it with the same hint, the
    // path's transforms looked at once for them all.
    void GetPosesAtDistances(const float* d, int n, EndOfPath rule, int* segmentHint,
                             Pose* out) const;
    const std::vector<Vec3>& points() const { return points_; }  // local space

  private:
    float Wrap(float d, EndOfPath rule) const;
    int Segment(float d) const;
    int Segment(float d, int hint) const;
    Vec3 PointIn(int segment, float d) const;
    float SegmentYaw(int segment) const;
    void CheckTransforms() const;        // headings worked out under other transforms are dropped
    float KnownYaw(int segment) const;  // SegmentYaw, the transforms already checked
    bool SameTransforms() const;
    std::vector<Vec3> points_;
    std::vector<float> cumulative_;  // distance at each point
    bool closed_ = true;

    // The world yaw of each segment, worked out once for as long as this object and each of its
    // parents keep the transforms they had then (to the bit): the trains ask for it every frame.
    struct Link {
        Vec3 position, scale;
        float yaw;
    };
    mutable std::vector<Link> transforms_;
    mutable std::vector<float> segmentYaw_;
    mutable std::vector<unsigned char> yawKnown_;
};

// The road drawn along a path: the centre line in world space, its width and colour.
class RoadStrip : public ComponentOf<RoadStrip> {
  public:
    float width = 4;
    Color color;
    // Rebuilds the strip from the path on the same object.
    void Build();
    const std::vector<Vec3>& centerLine() const { return line_; }
    bool closed() const { return closed_; }
    int buildCount() const { return builds_; }

  private:
    std::vector<Vec3> line_;
    bool closed_ = true;
    int builds_ = 0;
};

}  // namespace engine

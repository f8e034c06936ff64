#pragma once
// Colliders, trigger zones that report exits, and pick rays from the camera.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Scene;

// A collider placed in the world: its centre, its half extents (a sphere keeps its radius in x)
// and its yaw as cosine and sine.
struct WorldShape {
    bool box = false;
    Vec3 center, half;
    float cosYaw = 1, sinYaw = 0;
};

// A sphere or a box (turned with its object's yaw), centred on the object plus `center`,
// scaled with the object. A trigger is a zone; the others are bodies that move through zones.
class Collider : public ComponentOf<Collider> {
  public:
    enum class Shape { Sphere, Box };
    Shape shape = Shape::Sphere;
    Vec3 center;
    float radius = 0.5f;                 // sphere
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    bool isTrigger = false;
    // Answers pick rays only and stands in no zone: tap targets, which would otherwise be
    // tested against every station each frame for nothing.
    bool pickOnly = false;

    // Joins the trigger pass when it wakes (a template's colliders never do).
    void Awake() override;

    static Collider& Sphere(GameObject& o, float radius, bool trigger = false);
    static Collider& Box(GameObject& o, Vec3 halfExtents, bool trigger = false);

    Vec3 WorldCenter() const;
    WorldShape World() const;
    bool Overlaps(const Collider& other) const;
    // Distance along a ray to the first hit, if any.
    std::optional<float> Raycast(Vec3 origin, Vec3 dir) const;
};

struct Ray {
    Vec3 origin, direction;
};

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0;
    Vec3 point;
};

// Runs the trigger pass and answers ray queries against the scene's shown colliders.
class Physics {
  public:
    // After movement each frame: every body that has left a zone reports it once, however many
    // colliders the body has; the zone's object hears of it too. Hiding a body or a zone counts as
    // leaving; a removed object is forgotten without a report. Reports come in the order the
    // zones, then the bodies, were created.
    void TriggerPass(Scene& scene);
    // Nearest hit of shown colliders whose layer is in `layerMask`, at most `maxDistance` away.
    std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance,
                                      int layerMask) const;
    Physics();

    // A body that moves further in one frame than a zone is deep says where it passed on the
    // way: the next pass also reports the zones it went into and out of between two frames, as
    // if it had stopped at each of these poses (in the order they were passed). Only the body's
    // own colliders are swept, not those of its children.
    void Passed(GameObject& body, Vec3 position, float yaw);

    void Add(Collider& c);               // a collider woke
    void Forget(const GameObject* obj);  // an object was removed
    void Reset();                        // a new scene: nobody is inside anything

    // Counts the zones that woke or went: what was worked out from where the zones are holds
    // while it stays.
    long zoneChanges() const { return zoneChanges_; }
    // Bodies inside zones after the last pass (for tests and the debug view).
    int insideCount() const { return static_cast<int>(inside_.size()); }

  private:
    // A shown collider with its world shape and its x-z bounding interval for the sweep.
    struct Placed {
        Collider* collider;
        GameObject* object;
        long serial;  // of the object: orders the exits the same way in every run
        int slot;     // the collider's place among its object's components
        WorldShape shape;
        float minX, maxX, minZ, maxZ;
        int viaBegin = 0, viaEnd = 0;  // the poses it passed this frame (a body's only)
    };
    // One pose a body passed through between two passes.
    struct Via {
        GameObject* body;
        Vec3 position, scale;
        float yaw, cosYaw, sinYaw;
    };
    // A body object inside a zone collider, with the body's first overlapping collider.
    struct Contact {
        Collider* zone;
        GameObject* zoneObject;
        GameObject* body;
        Collider* bodyCollider;
        long zoneSerial, bodySerial;
        int zoneSlot, bodySlot;
    };
    // One level of an object's line of parents, as a placement was worked out from it: the
    // same transforms at every level give the same place, whichever objects hold them.
    struct Level {
        Vec3 position, scale;
        float yaw;
    };
    static constexpr int kKeptLevels = 4;  // deeper objects are placed afresh every pass
    // A zone's last placement, kept with everything it was worked out from (the collider's
    // own fields, its object and each parent): a station stands still, pass after pass.
    struct Kept {
        int levels = 0;  // 0: nothing kept
        Collider::Shape shape = Collider::Shape::Sphere;
        Vec3 center, half;
        float radius = 0;
        WorldShape placed;
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
        Level from[kKeptLevels] = {};
    };
    // Small, as every pass walks them all: what a zone keeps lies apart.
    struct Cached {
        Collider* collider = nullptr;
        GameObject* object = nullptr;
        int slot = 0;
        // The sine and cosine last worked out for this object's yaw, by the yaw's bits: a train
        // keeps its heading along each straight piece of its line.
        uint32_t yawBits = 0;
        float cosYaw = 1, sinYaw = 0;
        std::unique_ptr<Kept> kept;
    };
    static bool KeptPlacementHolds(const Cached& c);
    static void KeepPlacement(Cached& c, const WorldShape& shape, float minX, float maxX,
                              float minZ, float maxZ);
    // Where a list's entry starts along x: the sweep sorts these, not the entries themselves.
    struct SweepKey {
        float minX;
        int index;
    };
    void PlaceAll();
    void AddPasses();
    void GroupPassesByBody();
    void Sweep();
    void SweepAlongX();
    bool MeetWithoutPasses();
    void Meet(const Placed& zone, const Placed& body);
    void FireExits();

    // Every woken collider, in the order of its object's creation and its place on the object.
    std::vector<Cached> cache_;
    // Per-pass scratch, kept between passes so that a pass does not allocate.
    std::vector<Placed> zones_, bodies_;
    std::vector<SweepKey> zoneOrder_, bodyOrder_;
    std::vector<const GameObject*> passers_;  // the bodies that told passes, in order
    long zoneChanges_ = 0;
    std::vector<int> activeZones_, activeBodies_;
    // The zones by cell of a grid over their ground, for MeetWithoutPasses: cell c holds the
    // indices into zones_ from cells[start[c]] to cells[start[c + 1]]. Each zone is filed under
    // bounds a little wider than its own, and the grid holds while the same zones are shown,
    // in the same order, each within the bounds it was filed under: a station that pulses
    // stays within them.
    struct ZoneGrid {
        std::vector<const Collider*> zones;
        std::vector<float> filed;  // minX, maxX, minZ, maxZ of each zone
        float loX = 0, loZ = 0, perCell = 1;
        int nx = 0, nz = 0;
        std::vector<int> start, cells;
        int Index(float v, float lo, int n) const;
    };
    bool ZoneGridHolds() const;
    bool FileZones();
    ZoneGrid grid_;
    std::vector<int> metZone_;  // the last body each zone met, by index
    // A contact found, by zone and body index: in that order, the order the pass keeps.
    struct Found {
        int zone, body;
        friend bool operator<(Found a, Found b) {
            return a.zone != b.zone ? a.zone < b.zone : a.body < b.body;
        }
    };
    std::vector<Found> found_;
    std::vector<Contact> current_, exits_;
    std::vector<Via> via_;         // since the last pass, each body's poses together
    std::vector<Contact> passed_;  // zones touched on the way but not where the body stands
    std::vector<Contact> inside_;  // sorted by zone, then body
};

}  // namespace engine

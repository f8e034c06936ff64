#pragma once
// Colliders, trigger zones that report exits, and pick rays from the camera.
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Scene;

// A sphere or a box (turned with its object's yaw), centred on the object plus `center`,
// scaled with the object. A trigger is a zone; the others are bodies that move through zones.
class Collider : public ComponentOf<Collider> {
public:
    enum class Shape { Sphere, Box };
    Shape shape = Shape::Sphere;
    Vec3 center;
    float radius = 0.5f;             // sphere
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    bool isTrigger = false;

    static Collider& Sphere(GameObject& o, float radius, bool trigger = false);
    static Collider& Box(GameObject& o, Vec3 halfExtents, bool trigger = false);

    Vec3 WorldCenter() const;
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
    // colliders the body has; the zone's object hears of it too.
    void TriggerPass(Scene& scene);
    // Nearest hit of shown colliders whose layer is in `layerMask`, at most `maxDistance` away.
    std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance,
                                      int layerMask) const;
    void Forget(const GameObject* obj);  // an object was removed
    void Reset() { inside_.clear(); }

private:
    // Zone collider and the body object inside it.
    std::set<std::pair<Collider*, GameObject*>> inside_;
};

}  // namespace engine

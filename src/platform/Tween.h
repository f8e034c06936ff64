#pragma once
// Tweens: move, one axis, anchored position, scale and rotate an object over a duration. A tween
// starts from wherever its object is when it first advances.
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/Routine.h"

namespace engine {

class GameObject;

enum class Ease { Linear, OutQuad, InOutQuad, OutBack };

struct TweenOptions {
    Ease ease = Ease::OutQuad;
    bool realtime = false;  // unscaled time
    std::function<void()> onComplete;
};

class Tweens {
  public:
    using Options = TweenOptions;
    // World position (the canvas position for a UI node).
    void Move(GameObject& o, Vec3 to, float seconds, Options opt = {});
    void MoveX(GameObject& o, float to, float seconds, Options opt = {});
    void MoveY(GameObject& o, float to, float seconds, Options opt = {});
    void MoveZ(GameObject& o, float to, float seconds, Options opt = {});
    void MoveAnchored(GameObject& o, Vec2 to, float seconds, Options opt = {});
    void Scale(GameObject& o, Vec3 to, float seconds, Options opt = {});
    void Scale(GameObject& o, float to, float seconds, Options opt = {}) {
        Scale(o, Vec3{to, to, to}, seconds, std::move(opt));
    }
    // Local Euler angles; the yaw takes the short way round.
    void Rotate(GameObject& o, Vec3 toEuler, float seconds, Options opt = {});
    // Stops every tween of the object where it stands.
    void Kill(const GameObject& o);
    int Count(const GameObject& o) const;

    void Advance(float scaledDt, float realDt);
    void Clear() { tweens_.clear(); }

  private:
    enum class Kind { Position, PosX, PosY, PosZ, Anchored, Scale, Rotation };
    struct Tween {
        GameObject* target;
        Kind kind;
        Vec3 from, to;
        float duration, elapsed = 0;
        Options opt;
        bool started = false, dead = false;
    };
    void Add(GameObject& o, Kind k, Vec3 to, float seconds, Options opt);
    Vec3 Read(const Tween& t) const;
    void Write(Tween& t, Vec3 v);
    std::vector<Tween> tweens_;
};

float Evaluate(Ease e, float t);

// A pop, as a building or a tree appears: it grows to `peak` times `rest` over `seconds`, then
// settles back to `rest` over as long again. Run it as a routine of the object's owner.
Routine PopScale(Tweens& tweens, GameObject& o, Vec3 rest, float peak, float seconds);

}  // namespace engine

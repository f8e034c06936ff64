#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace engine {

float Evaluate(Ease e, float t) {
    t = Clamp01(t);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

namespace {

// A UI node moves on the canvas, anything else in the world.
Vec3 ReadPosition(const GameObject& o) {
    if (auto* r = o.GetComponent<UiRect>()) {
        Vec2 p = r->CanvasPosition();
        return {p.x, p.y, 0};
    }
    return o.position();
}

void WritePosition(GameObject& o, Vec3 v) {
    if (auto* r = o.GetComponent<UiRect>())
        r->SetCanvasPosition({v.x, v.y});
    else
        o.SetPosition(v);
}

}  // namespace

void Tweens::Add(GameObject& o, Kind k, Vec3 to, float seconds, Options opt) {
    tweens_.push_back(Tween{&o, k, {}, to, seconds, 0, std::move(opt)});
}

void Tweens::Move(GameObject& o, Vec3 to, float s, Options opt) {
    Add(o, Kind::Position, to, s, std::move(opt));
}
void Tweens::MoveX(GameObject& o, float to, float s, Options opt) {
    Add(o, Kind::PosX, {to, 0, 0}, s, std::move(opt));
}
void Tweens::MoveY(GameObject& o, float to, float s, Options opt) {
    Add(o, Kind::PosY, {0, to, 0}, s, std::move(opt));
}
void Tweens::MoveZ(GameObject& o, float to, float s, Options opt) {
    Add(o, Kind::PosZ, {0, 0, to}, s, std::move(opt));
}
void Tweens::MoveAnchored(GameObject& o, Vec2 to, float s, Options opt) {
    Add(o, Kind::Anchored, {to.x, to.y, 0}, s, std::move(opt));
}
void Tweens::Scale(GameObject& o, Vec3 to, float s, Options opt) {
    Add(o, Kind::Scale, to, s, std::move(opt));
}
void Tweens::Rotate(GameObject& o, Vec3 toEuler, float s, Options opt) {
    Add(o, Kind::Rotation, toEuler, s, std::move(opt));
}

// Marked, not erased: Kill may come from an onComplete in the middle of Advance. The engine
// kills the tweens of a removed object the same way.
void Tweens::Kill(const GameObject& o) {
    for (Tween& t : tweens_)
        if (t.target == &o) t.dead = true;
}

int Tweens::Count(const GameObject& o) const {
    return static_cast<int>(std::count_if(
        tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.target == &o && !t.dead; }));
}

Vec3 Tweens::Read(const Tween& t) const {
    const GameObject& o = *t.target;
    switch (t.kind) {
        case Kind::Position:
        case Kind::PosX:
        case Kind::PosY:
        case Kind::PosZ:
            return ReadPosition(o);
        case Kind::Anchored:
            if (auto* r = o.GetComponent<UiRect>())
                return {r->anchoredPosition.x, r->anchoredPosition.y, 0};
            return {};
        case Kind::Scale:
            return o.localScale;
        case Kind::Rotation:
            return o.localEulerAngles;
    }
    return {};
}

// A one-axis move re-reads the other axes, so that tweens of different axes run side by side.
void Tweens::Write(Tween& t, Vec3 v) {
    GameObject& o = *t.target;
    switch (t.kind) {
        case Kind::Position:
            WritePosition(o, v);
            break;
        case Kind::PosX:
        case Kind::PosY:
        case Kind::PosZ: {
            Vec3 p = ReadPosition(o);
            if (t.kind == Kind::PosX) p.x = v.x;
            if (t.kind == Kind::PosY) p.y = v.y;
            if (t.kind == Kind::PosZ) p.z = v.z;
            WritePosition(o, p);
            break;
        }
        case Kind::Anchored:
            if (auto* r = o.GetComponent<UiRect>()) r->anchoredPosition = {v.x, v.y};
            break;
        case Kind::Scale:
            o.localScale = v;
            break;
        case Kind::Rotation:
            o.localEulerAngles = v;
            break;
    }
}

// A tween takes its start value when it first advances, not when it is made: a tween made in a
// frame starts from wherever the rest of that frame left the object, and the time of that first
// advance already counts. Tweens made by an onComplete start at the next advance.
void Tweens::Advance(float scaledDt, float realDt) {
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (t.dead) continue;
        if (!t.started) {
            t.started = true;
            t.from = Read(t);
            if (t.kind == Kind::Rotation) {
                // Start from the same heading written within 180 degrees of the target.
                float turn = WrapDegrees(t.to.y - t.from.y);
                t.from.y = t.to.y - turn;
            }
        }
        t.elapsed += t.opt.realtime ? realDt : scaledDt;
        bool done = t.elapsed >= t.duration;
        Write(t,
              done ? t.to : Vec3::Lerp(t.from, t.to, Evaluate(t.opt.ease, t.elapsed / t.duration)));
        if (!done) continue;
        t.dead = true;
        // The callback may add or kill tweens: `t` is not touched after it.
        auto onComplete = std::move(t.opt.onComplete);
        if (onComplete) onComplete();
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

Routine PopScale(Tweens& tweens, GameObject& o, Vec3 rest, float peak, float seconds) {
    tweens.Scale(o, rest * peak, seconds);
    co_await WaitSeconds{seconds};
    tweens.Kill(o);
    tweens.Scale(o, rest, seconds);
}

}  // namespace engine

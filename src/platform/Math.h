#pragma once
// Small vector, colour and angle helpers. The world is 3D with y up, seen from above.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

// A float's bits, to tell two values apart exactly (signed zeros too). std::bit_cast is not in
// every standard library the game is built with.
inline uint32_t BitsOf(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
// The portrait UI canvas, in logical pixels.
constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-6f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 One() { return {1, 1, 1}; }
};

// RGBA, each 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color a, Color b) = default;
    static Color Rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// Rotates a point about the vertical axis by yaw degrees (clockwise seen from above, as a
// left-handed engine does: +z turns towards +x).
inline Vec3 RotateYaw(Vec3 p, float yawDegrees) {
    // Most objects are not turned: skip the sine and cosine there. sin(±0) is ±0 and cos(±0) is
    // 1 exactly, so the result is the same to the bit (signed zeros included).
    const float a = yawDegrees * kDegToRad;
    const float c = a == 0 ? 1.0f : std::cos(a), s = a == 0 ? a : std::sin(a);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

// The yaw that looks along a horizontal direction (0 looks along +z).
inline float YawOf(Vec3 dir) {
    return std::atan2(dir.x, dir.z) / kDegToRad;
}

// std::floor to the bit, without the library call the baseline x86-64 build makes for it.
inline float Floor(float v) {
    // Zeros keep their sign; from 2^23 on every float is whole, and NaN passes through too.
    if (v == 0 || !(std::fabs(v) < 8388608.0f)) return v;
    const float t = static_cast<float>(static_cast<int>(v));  // towards zero, exactly
    return t > v ? t - 1 : t;
}

// An angle brought into [-180, 180): the short way round, far cheaper than std::remainder.
inline float WrapDegrees(float a) {
    const float s = a + 180.0f;
    // Within a turn and a half of 0, the floor of s / 360 follows from s alone: the division is
    // left out, and the sum that remains is the one the formula makes (a - 360 * -1 is a + 360).
    if (s >= 0 && s < 360) return a;
    if (s >= 360 && s < 720) return a - 360.0f;
    if (s >= -360 && s < 0) return a + 360.0f;
    return a - 360.0f * Floor(s / 360.0f);
}

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace engine

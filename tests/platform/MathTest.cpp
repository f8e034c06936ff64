// The angle helpers that stand in for library calls must give the library's answers to the bit:
// the game's runs repeat exactly, and a -0 where a 0 was turns a heading by a half turn.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Math.h"

namespace {

using engine::Vec3;

bool SameBits(float a, float b) {
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// The turn as written with the library's sine and cosine, whatever the angle.
Vec3 RotateWithLibrary(Vec3 p, float yawDegrees) {
    const float a = yawDegrees * engine::kDegToRad, c = std::cos(a), s = std::sin(a);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

}  // namespace

TEST(MathTest, FloorIsTheLibrarysFloorToTheBit) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kBelowOne = std::nextafter(1.0f, 0.0f), kAboveMinusOne = -kBelowOne;
    const float kBelowMinusOne = std::nextafter(-1.0f, -2.0f);
    const std::vector<float> edges = {
        0.0f,        -0.0f,       0.5f,       -0.5f,      1.0f,           -1.0f,
        -1.5f,       2.999999f,   -2.999999f, 8388607.5f, -8388607.5f,    8388608.0f,
        -8388608.0f, 16777217.0f, 1e30f,      -1e30f,     kInf,           -kInf,
        kTiny,       -kTiny,      kNaN,       kBelowOne,  kAboveMinusOne, kBelowMinusOne};
    for (float v : edges) EXPECT_TRUE(SameBits(engine::Floor(v), std::floor(v))) << v;
    // Every kind of float, by its bits.
    std::mt19937 rng(20261224);
    for (int i = 0; i < 1000000; ++i) {
        const float v = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        ASSERT_TRUE(SameBits(engine::Floor(v), std::floor(v))) << std::bit_cast<uint32_t>(v);
    }
    // Angles as WrapDegrees sees them.
    for (float a = -2000; a < 2000; a += 0.37f)
        ASSERT_TRUE(SameBits(engine::Floor((a + 180) / 360), std::floor((a + 180) / 360))) << a;
}

TEST(MathTest, WrappedAnglesAreThoseOfTheFormulaWithTheLibrarysFloorToTheBit) {
    auto formula = [](float a) { return a - 360.0f * std::floor((a + 180.0f) / 360.0f); };
    // Every float near the edges of each case, and far beyond them.
    for (float edge : {-900.0f, -540.0f, -180.0f, 0.0f, 180.0f, 540.0f, 900.0f}) {
        float a = edge;
        for (int i = 0; i < 2000; ++i) a = std::nextafter(a, -1e9f);
        for (int i = 0; i < 4000; ++i, a = std::nextafter(a, 1e9f))
            ASSERT_TRUE(SameBits(engine::WrapDegrees(a), formula(a))) << a;
    }
    for (float a = -3000; a < 3000; a += 0.013f)
        ASSERT_TRUE(SameBits(engine::WrapDegrees(a), formula(a))) << a;
    std::mt19937 rng(20261225);
    for (int i = 0; i < 1000000; ++i) {
        const float a = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        ASSERT_TRUE(SameBits(engine::WrapDegrees(a), formula(a))) << std::bit_cast<uint32_t>(a);
    }
    for (float a : {-0.0f, 0.0f, std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()})
        EXPECT_TRUE(SameBits(engine::WrapDegrees(a), formula(a))) << a;
}

TEST(MathTest, AnUnturnedPointIsTurnedAsTheLibraryWouldToTheBit) {
    const std::vector<float> coords = {0.0f, -0.0f, 1.0f, -1.0f, 3.25f, -1e-40f, 1e30f};
    for (float yaw : {0.0f, -0.0f, 90.0f, -37.5f})
        for (float x : coords)
            for (float z : coords) {
                const Vec3 p{x, 2, z};
                const Vec3 got = engine::RotateYaw(p, yaw), want = RotateWithLibrary(p, yaw);
                EXPECT_TRUE(SameBits(got.x, want.x) && SameBits(got.y, want.y) &&
                            SameBits(got.z, want.z))
                    << "yaw " << yaw << " at (" << x << ", " << z << ")";
            }
}

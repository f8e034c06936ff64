// Paths: points and headings at a distance under the loop and stop rules, smoothing, road strips.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Path.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class PathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.engine().RegisterScene("S", [](Scene&) {});
        w.engine().LoadScene("S");
    }
    Path& MakePath(std::vector<Vec3> points, bool closed) {
        auto& o = w.scene().Create("line");
        Path& p = o.AddComponent<Path>();
        p.SetPoints(std::move(points), closed);
        return p;
    }
    TestWorld w;
};

void ExpectNear(Vec3 got, Vec3 want, const std::string& what, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

float AngleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

// A 10 x 10 square walked from the origin: north, east, south, west.
const std::vector<Vec3> kSquare = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};

}  // namespace

TEST_F(PathTest, APointAtLengthPlus3LoopsToThePointAt3AndStopsAtTheEnd) {
    for (bool closed : {true, false}) {
        Path& p = MakePath(kSquare, closed);
        const float len = closed ? 40 : 30;
        ASSERT_FLOAT_EQ(p.length(), len);
        const Vec3 end = closed ? kSquare.front() : kSquare.back();
        const std::string kind = closed ? "closed" : "open";

        ExpectNear(p.GetPointAtDistance(len + 3, EndOfPath::Loop),
                   p.GetPointAtDistance(3, EndOfPath::Loop), kind + " loop");
        ExpectNear(p.GetPointAtDistance(3, EndOfPath::Loop), {0, 0, 3}, kind + " at 3");
        ExpectNear(p.GetPointAtDistance(len + 3, EndOfPath::Stop), end, kind + " stop");
        ExpectNear(p.GetPointAtDistance(-3, EndOfPath::Loop),
                   p.GetPointAtDistance(len - 3, EndOfPath::Loop), kind + " before the start");
        ExpectNear(p.GetPointAtDistance(-3, EndOfPath::Stop), kSquare.front(), kind + " stop < 0");
        ExpectNear(p.GetPointAtDistance(5 * len + 13, EndOfPath::Loop), {3, 0, 10},
                   kind + " many laps");
    }
}

TEST_F(PathTest, PointsAndHeadingsAlongUnevenSegments) {
    // Segments of 1, 5, 0 (a repeated point), 5 and 0 units: a repeated point has no heading
    // of its own, not even at the very end.
    Path& p = MakePath({{0, 0, 0}, {1, 0, 0}, {1, 0, 5}, {1, 0, 5}, {4, 0, 9}, {4, 0, 9}}, false);
    struct Case {
        float d;
        Vec3 point;
        float yaw;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, 90},        {0.5f, {0.5f, 0, 0}, 90},  {1, {1, 0, 0}, 0},
        {3.5f, {1, 0, 2.5f}, 0},   {6, {1, 0, 5}, 36.8699f},  {8.5f, {2.5f, 0, 7}, 36.8699f},
        {11, {4, 0, 9}, 36.8699f}, {20, {4, 0, 9}, 36.8699f},
    };
    for (const auto& c : cases) {
        ExpectNear(p.GetPointAtDistance(c.d, EndOfPath::Stop), c.point, std::to_string(c.d));
        EXPECT_NEAR(AngleGap(p.GetYawAtDistance(c.d, EndOfPath::Stop), c.yaw), 0, 1e-3) << c.d;
    }
}

TEST_F(PathTest, HeadingsFollowTheSquareAndItsLoop) {
    Path& p = MakePath(kSquare, true);
    const float cases[][2] = {{5, 0}, {15, 90}, {25, 180}, {35, -90}, {45, 0}, {-5, -90}};
    for (const auto& c : cases)
        EXPECT_NEAR(AngleGap(p.GetYawAtDistance(c[0]), c[1]), 0, 1e-3) << c[0];
}

TEST_F(PathTest, PointsAndHeadingsAreInWorldSpace) {
    auto& city = w.scene().Create("city");
    city.localPosition = {100, 0, 50};
    city.localEulerAngles.y = 90;
    city.localScale = {2, 2, 2};
    auto& line = w.scene().Create("line", &city);
    Path& p = line.AddComponent<Path>();
    p.SetPoints(kSquare, true);

    EXPECT_FLOAT_EQ(p.length(), 40) << "the length is the path's own";
    // Local (0, 0, 3) doubled and turned to +x.
    ExpectNear(p.GetPointAtDistance(3), {106, 0, 50}, "turned and scaled");
    EXPECT_NEAR(AngleGap(p.GetYawAtDistance(3), 90), 0, 1e-3);
    EXPECT_NEAR(AngleGap(p.GetYawAtDistance(15), 180), 0, 1e-3);
}

TEST_F(PathTest, SmoothPointsPassThroughTheControlPointsOnACatmullRomCurve) {
    const std::vector<Vec3> control = {{0, 0, 0}, {10, 0, 0}, {20, 0, 10}, {30, 0, 10}};
    auto& o = w.scene().Create("smooth");
    Path& p = o.AddComponent<Path>();

    p.SetSmoothPoints(control, false, 2);
    ASSERT_EQ(p.points().size(), 3u * 2 + 1);
    for (size_t i = 0; i < control.size(); ++i)
        ExpectNear(p.points()[i * 2], control[i], "open control " + std::to_string(i));
    // Middle of the middle segment: 0.5 (2 P1 + (P2 - P0) / 2 + (2 P0 - 5 P1 + 4 P2 - P3) / 4
    // + (-P0 + 3 P1 - 3 P2 + P3) / 8).
    ExpectNear(p.points()[3], {15, 0, 5}, "open middle");
    // First segment, with the first point standing in for its missing neighbour.
    ExpectNear(p.points()[1], {4.375f, 0, -0.625f}, "open first half");
    EXPECT_FALSE(p.closed());

    p.SetSmoothPoints(control, true, 4);
    ASSERT_EQ(p.points().size(), 4u * 4);
    for (size_t i = 0; i < control.size(); ++i)
        ExpectNear(p.points()[i * 4], control[i], "closed control " + std::to_string(i));
    EXPECT_TRUE(p.closed());
    float chord = 0;
    for (size_t i = 0; i < control.size(); ++i)
        chord += Vec3::Distance(control[i], control[(i + 1) % control.size()]);
    EXPECT_GT(p.length(), chord * 0.9f);
    EXPECT_LT(p.length(), chord * 1.2f);
}

TEST_F(PathTest, TheRoadStripFollowsThePathInWorldSpaceAndCountsItsBuilds) {
    auto& o = w.scene().Create("road");
    o.localPosition = {5, 0, 0};
    Path& p = o.AddComponent<Path>();
    p.SetPoints({{0, 0, 0}, {0, 0, 10}}, false);
    RoadStrip& strip = o.AddComponent<RoadStrip>();

    strip.Build();
    EXPECT_EQ(strip.centerLine(), (std::vector<Vec3>{{5, 0, 0}, {5, 0, 10}}));
    EXPECT_FALSE(strip.closed());
    p.SetPoints(kSquare, true);
    strip.Build();
    ASSERT_EQ(strip.centerLine().size(), 4u);
    EXPECT_EQ(strip.centerLine()[2], (Vec3{15, 0, 10}));
    EXPECT_TRUE(strip.closed());
    EXPECT_EQ(strip.buildCount(), 2);
}

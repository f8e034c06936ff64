// Paths: points and headings at a distance under the loop and stop rules, smoothing, road strips.
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Path.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The fixture gives each test its own world with an empty scene "S" loaded, because objects can
// only be created once there is a scene to hold them.
class PathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.engine().RegisterScene("S", [](Scene&) {});
        w.engine().LoadScene("S");
    }
    // Makes a new object at each call, so a test can hold several paths at once. Their objects
    // share the name "line", so tell them apart by the returned reference and not by name.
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

// The smaller way round between two headings, so that equal directions written differently agree.
// For 270 and -90 the difference is 360, which fmod turns into 0; for 350 and 10 it is 340, and
// 360 - 340 gives 20.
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
        // Closing the square adds the fourth side back to the origin, hence 40 against 30.
        const float len = closed ? 40 : 30;
        ASSERT_FLOAT_EQ(p.length(), len);
        // A closed path ends where it began, so stopping past its length gives the first point and
        // not the last corner.
        const Vec3 end = closed ? kSquare.front() : kSquare.back();
        const std::string kind = closed ? "closed" : "open";

        ExpectNear(p.GetPointAtDistance(len + 3, EndOfPath::Loop),
                   p.GetPointAtDistance(3, EndOfPath::Loop), kind + " loop");
        ExpectNear(p.GetPointAtDistance(3, EndOfPath::Loop), {0, 0, 3}, kind + " at 3");
        ExpectNear(p.GetPointAtDistance(len + 3, EndOfPath::Stop), end, kind + " stop");
        // A negative distance counts back from the end: -3 is 37 on the closed square, the point
        // (3, 0, 0), and 27 on the open one, the point (10, 0, 3).
        ExpectNear(p.GetPointAtDistance(-3, EndOfPath::Loop),
                   p.GetPointAtDistance(len - 3, EndOfPath::Loop), kind + " before the start");
        ExpectNear(p.GetPointAtDistance(-3, EndOfPath::Stop), kSquare.front(), kind + " stop < 0");
        // Five laps drop out and 13 is left: 10 up the first side and 3 along the second. Both
        // kinds are longer than 13, so one expected point serves them both.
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
    // The corners lie at 0, 1, 6, 6, 11 and 11. Exactly on a corner the heading is that of the
    // piece ahead: 0 at distance 1, and at 6 the empty piece is skipped for the one going (3, 4),
    // whose atan2(3, 4) is 36.87 degrees. At 11 and beyond, the last piece with a length still
    // decides.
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
    // Pairs of distance and heading. No rule is passed, so the last two also pin the default to
    // looping: 45 becomes 5 on the north side, and -5 becomes 35 on the west side. Stopping would
    // give -90 and 0 instead.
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
    // The city's turn is added to the local heading: 0 + 90 on the first side, and 90 + 90 on the
    // second, where distance 15 lies.
    EXPECT_NEAR(AngleGap(p.GetYawAtDistance(3), 90), 0, 1e-3);
    EXPECT_NEAR(AngleGap(p.GetYawAtDistance(15), 180), 0, 1e-3);
}

TEST_F(PathTest, HeadingsFollowThePathsParentsWhenTheyMoveTurnOrScaleLater) {
    // The path is asked for its headings all along; after each change it must answer, to the
    // bit, what a path made only now under the same parents answers.
    auto& city = w.scene().Create("city");
    // Already turned by 45 degrees, so that moving the line under it changes the heading by
    // itself, before the later case turns it further.
    auto& other = w.scene().Create("other");
    other.localEulerAngles.y = 45;
    auto& line = w.scene().Create("line", &city);
    Path& p = line.AddComponent<Path>();
    p.SetPoints(kSquare, true);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes add up, since nothing is put back between cases: the line's turn of -30 lasts to
    // the end, and "turns back" relies on the turn before it. Keep this order when adding cases.
    // The -0 case is there because -0 == 0 holds, so a plain comparison sees no change where the
    // bits differ.
    const std::vector<Case> cases = {
        {"the city turns", [&] { city.localEulerAngles.y = 90; }},
        {"the city turns back", [&] { city.localEulerAngles.y = 0; }},
        {"the city's turn is -0", [&] { city.localEulerAngles.y = -0.0f; }},
        {"the city moves",
         [&] {
             city.localPosition = {-7, 1, 3};
         }},
        {"the city is mirrored",
         [&] {
             city.localScale = {-1, 1, 1};
         }},
        {"the city stretches",
         [&] {
             city.localScale = {3, 1, 0.5f};
         }},
        {"the line turns", [&] { line.localEulerAngles.y = -30; }},
        {"the line goes under another parent", [&] { line.SetParent(&other, false); }},
        {"the other parent turns", [&] { other.localEulerAngles.y = 200; }},
        {"the line is its own top", [&] { line.SetParent(nullptr, false); }},
        {"new points",
         [&] {
             p.SetPoints({{0, 0, 0}, {5, 0, 5}, {0, 0, 10}}, false);
         }},
    };
    const float distances[] = {0, 5, 10, 12.5f, 25, 33, 39.9f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (float d : distances) p.GetYawAtDistance(d);  // asked before the change
        c.change();
        // The local values are copied after the change, so the new path matches the line whatever
        // SetParent did to them. For the line as its own top, parent() is null and the copy has no
        // parent either.
        auto& fresh = w.scene().Create("fresh", line.parent());
        fresh.localPosition = line.localPosition;
        fresh.localEulerAngles = line.localEulerAngles;
        fresh.localScale = line.localScale;
        Path& q = fresh.AddComponent<Path>();
        q.SetPoints(p.points(), p.closed());
        for (float d : distances) {
            // Compared as bits because a float comparison would let 0 pass for -0.
            EXPECT_EQ(std::bit_cast<uint32_t>(p.GetYawAtDistance(d)),
                      std::bit_cast<uint32_t>(q.GetYawAtDistance(d)))
                << d;
            const Path::Pose pose = p.GetPoseAtDistance(d);
            EXPECT_EQ(std::bit_cast<uint32_t>(pose.yaw),
                      std::bit_cast<uint32_t>(q.GetYawAtDistance(d)));
        }
        // The path q belongs to this object, so nothing may use q from here on.
        w.scene().Remove(fresh);
    }
}

TEST_F(PathTest, APoseIsThePointAndHeadingOfTheirOwnCallsWhateverTheHintSays) {
    // Uneven and repeated points, both rules, and hints from nowhere near to just right.
    Path& p = MakePath({{0, 0, 0}, {1, 0, 0}, {1, 0, 5}, {1, 0, 5}, {4, 0, 9}, {4, 0, 9}}, false);
    // Compares the bits of each coordinate, which is stricter than ==: 0 and -0 count as
    // different.
    auto same = [](Vec3 a, Vec3 b) {
        return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
               std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
               std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
    };
    for (EndOfPath rule : {EndOfPath::Loop, EndOfPath::Stop})
        for (float d = -12; d < 25; d += 0.25f)
            for (int hint : {-7, 0, 1, 2, 3, 4, 5, 99}) {
                // The call writes through the pointer, so it gets a copy and the loop's own hint
                // stays as it was. Six points make five pieces, 0 to 4, so -7, 5 and 99 point
                // outside them and must do no harm.
                int h = hint;
                const Path::Pose pose = p.GetPoseAtDistance(d, rule, &h);
                EXPECT_TRUE(same(pose.point, p.GetPointAtDistance(d, rule))) << d << " " << hint;
                EXPECT_EQ(std::bit_cast<uint32_t>(pose.yaw),
                          std::bit_cast<uint32_t>(p.GetYawAtDistance(d, rule)))
                    << d << " " << hint;
                // The hint now says where the pose was found: asked again, it is right at once.
                int again = h;
                EXPECT_TRUE(same(p.GetPoseAtDistance(d, rule, &again).point, pose.point));
                // A right hint must come back unchanged; one that drifted would start each later
                // call from the wrong piece.
                EXPECT_EQ(again, h);
            }
}

// Poses asked for together are bit for bit those asked for one by one with the same hint, also
// after the path's parent turned between two batches (the headings follow it), and for a path
// too short to have a piece.
TEST_F(PathTest, PosesAskedForTogetherAreThoseAskedForOneByOne) {
    auto& city = w.scene().Create("city");
    auto& line = w.scene().Create("line", &city);
    Path& p = line.AddComponent<Path>();
    p.SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 0, 5}, {1, 0, 5}, {4, 0, 9}, {-2, 0, 3}}, true);
    Path& dot = MakePath({{3, 0, 3}}, true);
    auto bits = [](const Path::Pose& a) {
        return std::array<uint32_t, 4>{std::bit_cast<uint32_t>(a.point.x),
                                       std::bit_cast<uint32_t>(a.point.y),
                                       std::bit_cast<uint32_t>(a.point.z),
                                       std::bit_cast<uint32_t>(a.yaw)};
    };
    // Chosen to move the hint in different ways: before the start, the same distance twice,
    // exactly on corners (0, 6, 11 and 1), past the total of about 23.1, and backwards at the end.
    const std::vector<float> at = {-3.5f, 0, 0.5f, 2, 7.25f, 7.25f, 11, 18.5f, 30, 6, 1};
    struct Case {
        const char* what;
        const Path* path;
        EndOfPath rule;
        float cityYaw;  // the parent's turn before the batch
        int hint;
    };
    const Case cases[] = {
        {"loop", &p, EndOfPath::Loop, 0, 0},
        {"stop, a hint far off", &p, EndOfPath::Stop, 0, 40},
        {"the parent turned", &p, EndOfPath::Loop, 30, 2},
        {"turned again, stop", &p, EndOfPath::Stop, -75, 5},
        {"a single point", &dot, EndOfPath::Loop, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        city.localEulerAngles.y = c.cityYaw;
        // Both start from the same value and are then carried from one distance to the next, so
        // the single calls take the same course as the batch.
        int batchHint = c.hint, oneHint = c.hint;
        std::vector<Path::Pose> poses(at.size());
        c.path->GetPosesAtDistances(at.data(), static_cast<int>(at.size()), c.rule, &batchHint,
                                    poses.data());
        for (size_t k = 0; k < at.size(); ++k)
            EXPECT_EQ(bits(poses[k]), bits(c.path->GetPoseAtDistance(at[k], c.rule, &oneHint)))
                << at[k];
        // The batch must leave its hint where the last single call leaves it, so that a caller can
        // go on with either kind of call.
        EXPECT_EQ(batchHint, oneHint);
    }
}

// Worked through for the first half point: with P0 = P1 = (0, 0), P2 = (10, 0) and P3 = (20, 10)
// in x and z, x is 0.5 (0 + 5 + 5 - 1.25) = 4.375 and z is 0.5 (0 + 0 - 2.5 + 1.25) = -0.625.
TEST_F(PathTest, SmoothPointsPassThroughTheControlPointsOnACatmullRomCurve) {
    const std::vector<Vec3> control = {{0, 0, 0}, {10, 0, 0}, {20, 0, 10}, {30, 0, 10}};
    auto& o = w.scene().Create("smooth");
    Path& p = o.AddComponent<Path>();

    p.SetSmoothPoints(control, false, 2);
    // Two points for each of the three segments, plus the last control point, which no segment
    // starts with. Control point i therefore sits at index 2i.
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
    // Closed, there are four segments and no extra end point: the first point is not repeated, and
    // the closed flag alone joins the last one to it.
    ASSERT_EQ(p.points().size(), 4u * 4);
    for (size_t i = 0; i < control.size(); ++i)
        ExpectNear(p.points()[i * 4], control[i], "closed control " + std::to_string(i));
    EXPECT_TRUE(p.closed());
    // The straight lines between the control points add up to 10 + 14.14 + 10 + 31.62, about 65.8,
    // so the curve's length must lie between about 59.2 and 78.9.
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
    // Stops the test here if the count is wrong, since the next check reads index 2. Four points
    // also show that the closed line does not repeat its first one.
    ASSERT_EQ(strip.centerLine().size(), 4u);
    EXPECT_EQ(strip.centerLine()[2], (Vec3{15, 0, 10}));
    EXPECT_TRUE(strip.closed());
    EXPECT_EQ(strip.buildCount(), 2);
}

// Fast trains: however far a train runs in one frame, it pays every station it passes, once;
// and a line reset takes the old trains' carriages along.
#include <gtest/gtest.h>

#include <algorithm>

#include "LineFixture.h"
#include "economy/GameData.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "scenes/Looks.h"

namespace lines_test {
namespace {

// Four stations a side apart on a 160-unit loop; every fare of track 0 in a fresh city is 1.
constexpr float kSide = 40;
const std::vector<float> kStations = {20, 60, 100, 140};

struct SpeedCase {
    const char* name;
    float speedLevel;    // the city's train-speed upgrade, 1 to 12
    float acceleration;  // 1, 3 for a tap, 6 for the strongest timed boost
    float frameSeconds;  // the fixed step, or the window's longest frame
    float remoteSpeed;   // the remote factor on the base speed
};

class FastTrainTest : public LineWorld, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(FastTrainTest, EveryStationPaysOncePerLapAtAnySpeed) {
    const SpeedCase& c = GetParam();
    AddProgress();
    GameData::TrainSpeedUpgradeCoefficients[0] = c.speedLevel;
    GameData::TrainSpeedAcceleration[0] = c.acceleration;
    GameData::TrainSpeed *= c.remoteSpeed;
    GameData::StationsAmount[0] = static_cast<int>(kStations.size());
    SquareLine line = AddSquareLine("Line", kSide, kStations, false);
    TrainFor(line, 0);
    line.spawner->StartSpawn();

    // Counted lap by lap: right after its third wrap the train has passed every station three
    // times, whatever share of a lap one frame is.
    TrainController* train = line.spawner->trains.at(0);
    const float perFrame = GameData::TrainSpeed * c.speedLevel * c.acceleration * c.frameSeconds;
    int laps = 0, frames = 0;
    float last = train->distanceTravelled;
    while (laps < 3 && frames++ < 100000) {
        world.RunFrames(1, c.frameSeconds);
        if (train->distanceTravelled < last) ++laps;
        last = train->distanceTravelled;
    }
    ASSERT_EQ(laps, 3) << perFrame << " units a frame";
    EXPECT_EQ(Cash(), 3.0 * kStations.size()) << perFrame << " units a frame";
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, FastTrainTest,
    ::testing::Values(SpeedCase{"Base", 1, 1, 1 / 60.0f, 1},
                      SpeedCase{"TopSpeedTapped", 12, 3, 1 / 60.0f, 1},     // 9 a frame
                      SpeedCase{"TopSpeedBoostedX6", 12, 6, 1 / 60.0f, 1},  // 18 a frame
                      SpeedCase{"TopSpeedX18", 12, 18, 1 / 60.0f, 1},       // 54 a frame
                      SpeedCase{"LongWindowFrame", 12, 6, 0.1f, 1},         // 108 a frame
                      SpeedCase{"RemoteDouble", 12, 6, 1 / 60.0f, 2},       // 36 a frame
                      // Nearly the whole 160-unit loop in one frame.
                      SpeedCase{"NearlyALapAFrame", 12, 6, 0.1f, 1.45f}),  // 157 a frame
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FastTrainTest, AReversedFastLinePaysEveryStationToo) {
    AddProgress();
    GameData::TrainSpeedUpgradeCoefficients[0] = 12;
    GameData::TrainSpeedAcceleration[0] = 6;
    GameData::StationsAmount[0] = static_cast<int>(kStations.size());
    SquareLine line = AddSquareLine("Line", kSide, kStations, true);
    TrainFor(line, 0);
    line.spawner->StartSpawn();
    Frames(1);  // the first frame wraps a reversed line's train to the end of the path
    TrainController* train = line.spawner->trains.at(0);
    int laps = 0;
    float last = train->distanceTravelled;
    for (int f = 0; laps < 3 && f < 10000; ++f) {
        Frames(1);
        if (train->distanceTravelled > last) ++laps;
        last = train->distanceTravelled;
    }
    ASSERT_EQ(laps, 3);
    EXPECT_EQ(Cash(), 3.0 * kStations.size());
}

int Carriages(engine::Scene& scene) {
    int n = 0;
    for (engine::GameObject* o : scene.objects())
        if (auto* look = o->GetComponent<TrainLook>(); look && look->carriage && !o->removed()) ++n;
    return n;
}

TEST_F(FastTrainTest, ALineResetAndATrainRemovedTakeTheirCarriagesAlong) {
    GameData::TrainsAmount[0] = 3;
    SquareLine line = AddSquareLine("Line", kSide * 3, kStations, false);
    TrainFor(line, 0);
    line.spawner->StartSpawn();
    Seconds(20);
    ASSERT_EQ(line.spawner->trains.size(), 3u);
    ASSERT_EQ(Carriages(scene()), 15);

    line.spawner->RemoveTrain(line.spawner->trains.back()->gameObject());
    Frames(1);
    EXPECT_EQ(Carriages(scene()), 10);

    GameData::TrainsAmount[0] = 1;  // what a prestige stores before the reset
    line.spawner->ResetTrack();
    Frames(2);
    ASSERT_EQ(line.spawner->trains.size(), 1u);
    EXPECT_EQ(Carriages(scene()), 5) << "only the new train's chain is left";
}

}  // namespace
}  // namespace lines_test

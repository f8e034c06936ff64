#pragma once
// Small line scenes for the line tests: square paths with station points, the game's own train
// templates, and the wallet and progression that receive the fares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/RankedAmount.h"
#include "platform/Engine.h"
#include "platform/Path.h"
#include "scenes/CityContent.h"
#include "scenes/CityTemplate.h"
#include "support/TestWorld.h"

class TrainController;
class TrainSpawner;

namespace lines_test {

// A line object as the city builds it: spawner, child 0 the path, then the station points.
struct SquareLine {
    engine::GameObject* root = nullptr;
    TrainSpawner* spawner = nullptr;
    engine::Path* path = nullptr;
    std::vector<engine::GameObject*> stations;
};

class LineWorld : public ::testing::Test {
  protected:
    // Fresh game-wide state, a first-start load, the shared templates.
    void SetUp() override;

    engine::Scene& scene() { return world.scene(); }
    engine::Engine& engine() { return world.engine(); }

    // A square loop of side `side` whose corner (0, 0) is at `origin`, run corner by corner; the
    // stations stand on the path at the given distances along it.
    SquareLine AddSquareLine(const std::string& name, float side,
                             const std::vector<float>& stationsAt, bool reversed,
                             engine::Vec3 origin = {});
    // The line's train template with its city and track set, handed to the spawner.
    engine::GameObject& TrainFor(SquareLine& line, int track, int city = 0);
    // The wallet and progression, so that fares reach the stored cash.
    void AddProgress();

    // Stored cash of digit group g.
    int CashGroup(int g);
    // The sum of all cash groups, each weighed by its rank.
    double Cash();
    std::vector<TrainController*> Trains(bool gold);
    std::vector<engine::GameObject*> Named(const std::string& name);
    void Frames(int n) { world.RunFrames(n); }
    void Seconds(double s) { world.RunSeconds(s); }

    testing_support::TestWorld world;
    SharedTemplates shared;
    int templates_ = 0;
};

// A city of five square-ish lines of eight control points each, stations on every second point,
// a tap target beside each station and a few buildings. Lines 1 and 3 run reversed.
CityContent SmallCity(int id);

}  // namespace lines_test

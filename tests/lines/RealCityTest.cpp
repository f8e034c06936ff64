// A real city from the content files, run with every line, train and station it can have.
#include <gtest/gtest.h>

#include <filesystem>

#include "LineFixture.h"
#include "economy/GameData.h"
#include "economy/GameState.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "support/TestSupport.h"

namespace lines_test {
namespace {

using RealCityTest = LineWorld;

// A real city from the content files, every line open with five trains and every station.
TEST_F(RealCityTest, EveryLineRunsFiveTrainsAndEarns) {
    const auto folder = testing_support::ContentDir() / "cities";
    ASSERT_TRUE(std::filesystem::exists(folder / "city00.json")) << folder;
    const CityContent content = LoadCity(folder / "city00.json");
    GameData::TracksAmountInCity[0] = 5;
    for (int track = 0; track < 5; ++track) {
        GameData::TrainsAmount[track] = 5;
        GameData::StationsAmount[track] = static_cast<int>(content.lines[track].stations.size());
    }
    // A player far enough on that ninety seconds of fares cannot fill the experience bar, which
    // would stop the cash.
    GameState::Level = 50;
    AddProgress();
    engine::GameObject& tmpl = BuildCityTemplate(scene(), content, shared);
    LevelController& city = *scene().Instantiate(tmpl).GetComponent<LevelController>();
    Seconds(90);

    for (int track = 0; track < 5; ++track) {
        const TrainSpawner& line = *city.trainSpawners[track];
        EXPECT_EQ(line.trains.size(), 5u) << "line " << track;
        for (engine::GameObject* p : line.TrackPoints) EXPECT_TRUE(p->activeSelf());
        EXPECT_TRUE(line.trains.at(0)->move) << "the head of line " << track;
    }
    // The fares came in: several per train.
    EXPECT_GT(Cash(), 25 * 5);
    EXPECT_EQ(Trains(false).size(), 25u);
}

}  // namespace
}  // namespace lines_test

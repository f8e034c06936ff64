// The resting rate changes how often the picture is drawn, not how the game runs: a minute of
// play at 30 frames a second earns, counts down and moves on as a minute at 60.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "platform/FramePace.h"
#include "platform/GameWide.h"
#include "platform/Scene.h"
#include "support/TestSupport.h"

namespace {

struct Minute {
    double gameSeconds = 0, cash = 0;
    int fares = 0;
    float multiplierLeft = 0;
};

// A full city with a running profit multiplier, played for a minute of frames of `period`.
Minute PlayAMinute(double period) {
    ResetGameWideState();
    testing_support::TempDir dir;
    std::ostringstream log;
    HeadlessRunner::Settings settings;
    settings.dataDir = dir.path();
    settings.clock = engine::LocalTime{1'800'000'000};
    HeadlessRunner game(settings, log);
    engine::PreferencesStore& prefs = game.prefs();
    const auto* city = game.engine().scene().FindObjectOfType<LevelController>();
    EXPECT_NE(city, nullptr);
    if (!city) return {};
    prefs.SetInt(PrefKeys::TutorPassed, 1);
    prefs.SetInt(PrefKeys::Indexed(PrefKeys::TracksAmountInCity, 0), 5);
    for (int line = 0; line < 5; ++line) {
        prefs.SetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, line), 5);
        prefs.SetInt(
            PrefKeys::Indexed(PrefKeys::StationsAmount, line),
            static_cast<int>(city->trainSpawners[static_cast<size_t>(line)]->TrackPoints.size()));
    }
    prefs.SetFloat(PrefKeys::Multiplier, 2);
    prefs.SetFloat(PrefKeys::MultiplierSeconds, 600);
    game.engine().LoadScene("Game");
    const int frames = static_cast<int>(std::lround(60 / period));
    for (int i = 0; i < frames; ++i) game.Step(static_cast<float>(period));
    Minute m;
    m.gameSeconds = game.engine().time().time;
    for (int g = 4; g >= 0; --g) m.cash = m.cash * 1000 + prefs.GetInt(PrefKeys::MoneyGroup(g), 0);
    m.fares = prefs.GetInt(PrefKeys::StatsFares, 0);
    m.multiplierLeft = prefs.GetFloat(PrefKeys::MultiplierSeconds, 0);
    game.Finish();
    ResetGameWideState();
    return m;
}

TEST(RestRateTest, AMinuteAtEitherRateIsTheSameMinute) {
    const Minute play = PlayAMinute(engine::FramePace::kPlayPeriod);
    const Minute rest = PlayAMinute(engine::FramePace::kRestPeriod);
    EXPECT_NEAR(play.gameSeconds, 60, 1e-3);
    EXPECT_NEAR(rest.gameSeconds, 60, 1e-3);
    // Twenty-five trains earn hundreds of fares a minute: a train that reaches a station a
    // frame later or sooner at the minute's end is all that may differ.
    EXPECT_GT(play.fares, 100);
    EXPECT_NEAR(rest.fares, play.fares, play.fares * 0.03);
    EXPECT_GT(play.cash, 0);
    EXPECT_NEAR(rest.cash, play.cash, play.cash * 0.03);
    EXPECT_NEAR(play.multiplierLeft, 540, 0.1);
    EXPECT_NEAR(rest.multiplierLeft, play.multiplierLeft, 0.1);
}

}  // namespace

// The frames in which buildings appear, drawn at 1080x1920: a full city (five lines with five
// trains each, every station in service) buys its city-wide upgrades one after another, and
// every building that pops in is drawn through its half second of growing and settling. The
// figure that counts is the slowest of those frames against the 16.7 ms of a frame at 60 Hz; a
// rebuild of the whole cached city would show there. Each frame is measured in the processor
// time of this thread (worst_ms, worst_draw_ms), which a busy machine does not inflate, and in
// wall time (worst_wall_ms), which it does.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <ostream>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "app/HeadlessRunner.h"
#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "progress/GameProgress.h"
#include "progress/VisualProgress.h"
#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/GameScenes.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kPopFrames = 40;  // the pop-in's 0.5 s, and a little after

class GrowingCity {
  public:
    // City `city` with every line full and the guide over, no building earned yet.
    explicit GrowingCity(int city) : quiet_(nullptr) {
        if (!folder_.ok()) throw std::runtime_error("no temporary folder");
        ResetGameWideState();
        HeadlessRunner::Settings settings;
        settings.dataDir = folder_.path();
        settings.clock = engine::LocalTime{1'800'000'000};
        game_ = std::make_unique<HeadlessRunner>(settings, quiet_);
        engine::PreferencesStore& prefs = game_->prefs();
        prefs.SetInt(PrefKeys::SelectedCity, city);
        prefs.SetInt(PrefKeys::TutorPassed, 1);
        prefs.SetInt(PrefKeys::Indexed(PrefKeys::TracksAmountInCity, city), 5);
        for (int t = 0; t < GameData::kTracksPerCity; ++t) {
            const int line = t + city * GameData::kTracksPerCity;
            prefs.SetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, line), 5);
            prefs.SetInt(PrefKeys::Indexed(PrefKeys::StationsAmount, line), 10);
        }
        prefs.SetInt(PrefKeys::MoneyGroup(19), 1);  // far more than any city's prices
        game_->engine().LoadScene("Game");
        // The trains out on their lines, and the renderer's bitmaps of them at every heading.
        for (int f = 0; f < 40 * 60; ++f) {
            Step();
            if (f % 3 == 0) renderer_.Draw(canvas_, scene(), realtime());
        }
    }
    ~GrowingCity() {
        game_.reset();
        ResetGameWideState();
    }

    const engine::Scene& scene() { return game_->engine().scene(); }
    double realtime() { return game_->engine().time().realtime; }
    void Step() { game_->RunFrames(1); }
    int Shown() {
        int n = 0;
        for (const engine::GameObject* b : scene().FindObjectOfType<VisualProgress>()->Buildings)
            n += b->activeSelf();
        return n;
    }
    struct Times {
        double logic, draw, wall;  // milliseconds
    };
    // One frame of the game and its drawing.
    Times Frame() {
        const auto wallStart = std::chrono::steady_clock::now();
        const double start = ThreadMs();
        Step();
        const double drawn = ThreadMs();
        renderer_.Draw(canvas_, scene(), realtime());
        benchmark::DoNotOptimize(canvas_.data());
        const double end = ThreadMs();
        const std::chrono::duration<double, std::milli> wall =
            std::chrono::steady_clock::now() - wallStart;
        return {drawn - start, end - drawn, wall.count()};
    }
    static double ThreadMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    int rebuilds() const { return renderer_.worldCacheRebuilds(); }

  private:
    bench::ScratchFolder folder_;  // before the game, so it outlives it
    std::ostream quiet_;
    std::unique_ptr<HeadlessRunner> game_;
    SceneRenderer renderer_;
    CairoCanvas canvas_{kWidth, kHeight};
};

// The slowest frame of the game and its drawing, and of the drawing alone, over `frames`.
struct Worst {
    double frame = 0, draw = 0, wall = 0;
    void Run(GrowingCity& city, int frames) {
        for (int f = 0; f < frames; ++f) {
            const GrowingCity::Times t = city.Frame();
            frame = std::max(frame, t.logic + t.draw);
            draw = std::max(draw, t.draw);
            wall = std::max(wall, t.wall);
        }
    }
    void Report(benchmark::State& state) const {
        state.counters["worst_ms"] = frame;
        state.counters["worst_draw_ms"] = draw;
        state.counters["worst_wall_ms"] = wall;
    }
};

// One building at a time: the city-wide upgrades bought until every building stands, with the
// game running a second between two purchases, as a player's taps come. Argument 1 is what is
// bought: 0 the train speed (each purchase also bursts every line), 1 the ticket price (each
// also bursts a ticket effect over every station in service, fifty of them here).
void BM_BuildingsAppearOneByOne(benchmark::State& state) {
    const int cityId = static_cast<int>(state.range(0));
    const bool tickets = state.range(1) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        GrowingCity city(cityId);
        state.ResumeTiming();
        Worst worst;
        int appeared = 0;
        const int rebuildsBefore = city.rebuilds();
        GameProgress& gp = *GameProgress::instance;
        for (int upgrade = 0; upgrade < 22; ++upgrade) {
            const int before = city.Shown();
            if (tickets)
                gp.TicketPriceUpgrade();
            else
                gp.TrainSpeedUpgrade();
            if (city.Shown() > before) {
                appeared += city.Shown() - before;
                worst.Run(city, kPopFrames);
            }
            for (int f = 0; f < 60; ++f) city.Step();
        }
        worst.Report(state);
        state.counters["buildings"] = appeared;
        state.counters["full_rebuilds"] = city.rebuilds() - rebuildsBefore;
    }
}
BENCHMARK(BM_BuildingsAppearOneByOne)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({11, 0})
    ->Args({11, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Every building of the city at once, as after a jump of many upgrades.
void BM_AllBuildingsAppearTogether(benchmark::State& state) {
    const int cityId = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        GrowingCity city(cityId);
        state.ResumeTiming();
        const int rebuildsBefore = city.rebuilds();
        GameData::TotalUpgradesCount[cityId] = 50;
        city.scene().FindObjectOfType<VisualProgress>()->VisualUpdate(true);
        Worst worst;
        worst.Run(city, kPopFrames);
        worst.Report(state);
        state.counters["buildings"] = city.Shown();
        state.counters["full_rebuilds"] = city.rebuilds() - rebuildsBefore;
    }
}
BENCHMARK(BM_AllBuildingsAppearTogether)->Arg(11)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same frames with nothing appearing, for comparison.
void BM_SteadyCityFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        GrowingCity city(11);
        state.ResumeTiming();
        Worst worst;
        worst.Run(city, kPopFrames * 5);
        worst.Report(state);
    }
}
BENCHMARK(BM_SteadyCityFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

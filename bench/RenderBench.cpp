// Frame costs of a full city: five lines open with five trains each (every train with its
// carriages), every station in service and the HUD, drawn at the full 1080x1920 and at the
// window's default 540x960; the game logic of a frame apart; and the drawing split into its
// parts to show where the time goes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "BenchSupport.h"
#include "app/HeadlessRunner.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "render/SceneRenderer.h"
#include "render/UiPainter.h"
#include "render/WorldPainter.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/GameScenes.h"
#include "scenes/Looks.h"

namespace {

namespace fs = std::filesystem;

// Long enough for all 25 trains to be on their lines, one after another, with their carriages.
constexpr double kWarmUpSeconds = 40;

class FullCity {
  public:
    FullCity() : quiet_(nullptr) {
        if (!folder_.ok()) throw std::runtime_error("no temporary folder");
        ResetGameWideState();
        HeadlessRunner::Settings settings;
        settings.dataDir = folder_.path();
        settings.clock = engine::LocalTime{1'800'000'000};
        game_ = std::make_unique<HeadlessRunner>(settings, quiet_);

        // Open everything the city has, then load it again as a player who bought it all.
        engine::PreferencesStore& prefs = game_->prefs();
        const LevelController* city = game_->engine().scene().FindObjectOfType<LevelController>();
        prefs.SetInt(PrefKeys::Indexed(PrefKeys::TracksAmountInCity, 0), 5);
        for (int line = 0; line < LevelController::kTracks; ++line) {
            prefs.SetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, line), 5);
            int stations = static_cast<int>(city->trainSpawners[line]->TrackPoints.size());
            prefs.SetInt(PrefKeys::Indexed(PrefKeys::StationsAmount, line), stations);
        }
        game_->engine().LoadScene("Game");
        game_->RunFrames(static_cast<long>(kWarmUpSeconds / engine::kFixedStep));
    }
    ~FullCity() {
        game_.reset();
        ResetGameWideState();
    }

    engine::Engine& engine() { return game_->engine(); }
    const engine::Scene& scene() { return game_->engine().scene(); }
    double realtime() { return game_->engine().time().realtime; }
    void Step() { game_->RunFrames(1); }

    // A renderer for pictures of w x h that has drawn a whole lap of every line already: its
    // bitmaps of trains at every heading exist, as in a game that has run for a minute.
    SceneRenderer& WarmRenderer(int w, int h) {
        auto& slot = renderers_[{w, h}];
        if (!slot.renderer) {
            slot.renderer = std::make_unique<SceneRenderer>();
            slot.canvas = std::make_unique<CairoCanvas>(w, h);
            for (long f = 0; f < static_cast<long>(kWarmUpSeconds / engine::kFixedStep); ++f) {
                Step();
                if (f % 3 == 0) slot.renderer->Draw(*slot.canvas, scene(), realtime());
            }
        }
        return *slot.renderer;
    }

  private:
    struct Warm {
        std::unique_ptr<SceneRenderer> renderer;
        std::unique_ptr<CairoCanvas> canvas;
    };
    std::map<std::pair<int, int>, Warm> renderers_;
    std::ostream quiet_;           // the game's log lines go nowhere
    bench::ScratchFolder folder_;  // before the game, so it outlives it
    std::unique_ptr<HeadlessRunner> game_;
};

FullCity& City() {
    static FullCity city;
    return city;
}

void Counters(benchmark::State& state) {
    int trains = static_cast<int>(City().scene().FindObjectsOfType<TrainLook>().size());
    state.counters["bodies"] = trains;  // locomotives and carriages drawn
}

// The whole picture, as the window draws each frame; the game moves on between two draws.
void BM_CityFrameDraw(benchmark::State& state) {
    FullCity& city = City();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    CairoCanvas canvas(w, h);
    SceneRenderer& renderer = city.WarmRenderer(w, h);
    for (auto _ : state) {
        state.PauseTiming();
        city.Step();
        state.ResumeTiming();
        renderer.Draw(canvas, city.scene(), city.realtime());
        benchmark::DoNotOptimize(canvas.data());
    }
    state.counters["static layer builds"] = renderer.worldCacheRebuilds();
    Counters(state);
}
BENCHMARK(BM_CityFrameDraw)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// One frame of the game itself: trains, fares, carriages, triggers, UI texts, the store's commit.
void BM_CityFrameLogic(benchmark::State& state) {
    FullCity& city = City();
    for (auto _ : state) city.Step();
    Counters(state);
}
BENCHMARK(BM_CityFrameLogic)->Unit(benchmark::kMillisecond);

// What one core spends on a frame at full size: the goal is 4 ms.
void BM_CityFrameLogicAndDraw(benchmark::State& state) {
    FullCity& city = City();
    CairoCanvas canvas(1080, 1920);
    SceneRenderer& renderer = city.WarmRenderer(1080, 1920);
    for (auto _ : state) {
        city.Step();
        renderer.Draw(canvas, city.scene(), city.realtime());
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_CityFrameLogicAndDraw)->Unit(benchmark::kMillisecond);

// The parts of a draw at 1080x1920, in the renderer's order.

// The world: the cached ground, roads and buildings put down, then stations, trains, carriages,
// effects and floating texts.
void BM_CityPartWorld(benchmark::State& state) {
    FullCity& city = City();
    CairoCanvas canvas(1080, 1920);
    WorldPainter world;
    // The scene stands still here, so the few headings it shows are all the bitmaps needed.
    world.Draw(canvas, city.scene(), city.realtime(), 1);
    for (auto _ : state) {
        world.Draw(canvas, city.scene(), city.realtime(), 1);
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_CityPartWorld)->Unit(benchmark::kMillisecond);

// Only putting down the cached layer: the floor under everything else.
void BM_CityPartCachedLayer(benchmark::State& state) {
    CairoCanvas canvas(1080, 1920);
    auto layer = canvas.createLayer(1080, 1920);
    layer->fillRect(0, 0, 1080, 1920, {0.5f, 0.6f, 0.5f, 1});
    for (auto _ : state) {
        canvas.drawLayer(*layer, 0, 0);
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_CityPartCachedLayer)->Unit(benchmark::kMillisecond);

// Drawing the ground, roads and buildings again, as when something static changes (a new
// building shows, a line opens): paid in that one frame only.
void BM_CityPartStaticRebuild(benchmark::State& state) {
    FullCity& city = City();
    CairoCanvas canvas(1080, 1920);
    for (auto _ : state) {
        WorldPainter fresh;
        fresh.Draw(canvas, city.scene(), city.realtime(), 1);
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_CityPartStaticRebuild)->Unit(benchmark::kMillisecond);

// The HUD and the other UI nodes over the world.
void BM_CityPartUi(benchmark::State& state) {
    FullCity& city = City();
    CairoCanvas canvas(1080, 1920);
    UiPainter ui;
    for (auto _ : state) {
        ui.Draw(canvas, city.scene(), city.realtime(), 1);
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_CityPartUi)->Unit(benchmark::kMillisecond);

}  // namespace

// Frame costs of the world map while the player pans it: every city owned with its trees and
// landmarks, the gem train on its way, birds and ships about, and a finger dragging the map up
// and down its whole length; the game logic of a frame and the drawing at 1080x1920 and at the
// window's default 540x960, together and apart, and the frames that draw a strip of ground.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "BenchSupport.h"
#include "app/HeadlessRunner.h"
#include "economy/PrefKeys.h"
#include "platform/desktop/ContentDir.h"
#include "render/MapPainter.h"
#include "render/SceneRenderer.h"
#include "render/UiPainter.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/GameScenes.h"

namespace {

using bench::ScratchFolder;

class PannedMap {
  public:
    PannedMap() {
        if (!folder_.ok()) throw std::runtime_error("no temporary folder");
        ResetGameWideState();
        HeadlessRunner::Settings settings;
        settings.dataDir = folder_.path();
        const char* over = getenv("LOOPLINE_BENCH_CONTENT");
        settings.contentDir =
            over && *over ? std::filesystem::path(over) : engine::FindContentDir(std::nullopt);
        settings.clock = engine::LocalTime{1'800'000'000};
        game_ = std::make_unique<HeadlessRunner>(settings, quiet_);
        engine::PreferencesStore& prefs = game_->prefs();
        prefs.SetInt(PrefKeys::Level, 240);
        prefs.SetInt(PrefKeys::GemTrainUnlocked, 1);
        // The map opens half way up: the drags pan it rather than press on an end.
        prefs.SetInt(PrefKeys::SelectedCity, 6);
        for (int c = 0; c < 12; ++c) {
            prefs.SetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, c), 1);
            prefs.SetInt(PrefKeys::Indexed(PrefKeys::WorldMapBuildings, c), 4);
        }
        // The city first, as a player comes: it reads the landmarks each city revealed.
        game_->engine().LoadScene("Game");
        game_->RunFrames(2);
        game_->engine().LoadScene("WorldMap");
        // Long enough for the landmarks to rise and birds and ships to come.
        game_->RunFrames(600);
    }
    ~PannedMap() {
        game_.reset();
        ResetGameWideState();
    }

    const engine::Scene& scene() { return game_->engine().scene(); }
    double realtime() { return game_->engine().time().realtime; }

    // One frame of a finger that drags the map a screen's height each way in turn: 40 frames
    // of 24 pixels down the screen (up the map), then 40 back, with the map gliding after it.
    void Step() {
        engine::Input& input = game_->engine().input();
        const int phase = frame_ % 84;
        const float x = 540;
        if (phase == 0 || phase == 42) {
            y_ = phase == 0 ? 500 : 1460;
            input.Push({engine::PointerEvent::Type::Down, {x, y_}});
        } else if (phase == 41 || phase == 83) {
            input.Push({engine::PointerEvent::Type::Up, {x, y_}});
        } else {
            y_ += phase < 42 ? 24 : -24;
            input.Push({engine::PointerEvent::Type::Drag, {x, y_}});
        }
        ++frame_;
        game_->RunFrames(1);
    }

  private:
    std::ostringstream quiet_;
    ScratchFolder folder_;
    std::unique_ptr<HeadlessRunner> game_;
    long frame_ = 0;
    float y_ = 0;
};

PannedMap& Map() {
    static PannedMap map;
    return map;
}

// What one core spends on a frame of panning at full size: the goal is 4 ms.
void BM_MapPanLogicAndDraw(benchmark::State& state) {
    PannedMap& map = Map();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    CairoCanvas canvas(w, h);
    SceneRenderer renderer;
    for (int f = 0; f < 84; ++f) {  // one drag each way: the strips of the way are drawn
        map.Step();
        renderer.Draw(canvas, map.scene(), map.realtime());
    }
    for (auto _ : state) {
        map.Step();
        renderer.Draw(canvas, map.scene(), map.realtime());
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_MapPanLogicAndDraw)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond);

// The game logic of a frame of panning alone: the glide, the buttons' overlay, birds, ships,
// the gem train's countdown, the store's commit.
void BM_MapPanLogic(benchmark::State& state) {
    PannedMap& map = Map();
    for (auto _ : state) map.Step();
}
BENCHMARK(BM_MapPanLogic)->Unit(benchmark::kMicrosecond);

// The drawing of the map's world alone, from strips it already has.
void BM_MapPanWorld(benchmark::State& state) {
    PannedMap& map = Map();
    CairoCanvas canvas(1080, 1920);
    MapPainter painter;
    for (int f = 0; f < 84; ++f) {
        map.Step();
        painter.Draw(canvas, map.scene(), map.realtime(), 1);
    }
    for (auto _ : state) {
        state.PauseTiming();
        map.Step();
        state.ResumeTiming();
        painter.Draw(canvas, map.scene(), map.realtime(), 1);
        benchmark::DoNotOptimize(canvas.data());
    }
    state.counters["strips drawn"] = painter.stripBuilds();
}
BENCHMARK(BM_MapPanWorld)->Unit(benchmark::kMillisecond);

// The map's UI alone: the city buttons on their gliding overlay, the top bar, the gem-train panel.
void BM_MapPanUi(benchmark::State& state) {
    PannedMap& map = Map();
    CairoCanvas canvas(1080, 1920);
    UiPainter ui;
    for (auto _ : state) {
        state.PauseTiming();
        map.Step();
        state.ResumeTiming();
        ui.Draw(canvas, map.scene(), map.realtime(), 1);
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_MapPanUi)->Unit(benchmark::kMillisecond);

// A frame that has to draw a strip of ground first, as when a pan reaches map not drawn yet.
void BM_MapStripDraw(benchmark::State& state) {
    PannedMap& map = Map();
    CairoCanvas canvas(1080, 1920);
    for (auto _ : state) {
        MapPainter fresh;
        fresh.Draw(canvas, map.scene(), map.realtime(), 1);
        benchmark::DoNotOptimize(canvas.data());
        state.counters["strips a first frame draws"] = fresh.stripBuilds();
    }
}
BENCHMARK(BM_MapStripDraw)->Unit(benchmark::kMillisecond);

}  // namespace

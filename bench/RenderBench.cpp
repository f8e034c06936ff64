// Frame costs of a full city: five lines open with five trains each (every train with its
// carriages), every station in service and the HUD, drawn at the full 1080x1920 and at the
// window's default 540x960; the game logic of a frame apart; and the drawing split into its
// parts to show where the time goes.
#include <benchmark/benchmark.h>

#include <memory>

#include "FullCity.h"
#include "platform/Camera.h"
#include "render/SceneRenderer.h"
#include "render/StaticLayer.h"
#include "render/UiPainter.h"
#include "render/WorldPainter.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/Looks.h"

namespace {

using bench::FullCity;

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

// What a line that opens costs the cached layer: the tiles its road touches cleared and drawn
// again, with the road put down from the bitmap drawn ahead for it. Line 4 closes untimed
// before each opening; its trains stay, as they do not touch the layer.
void BM_CityPartStaticLineOpens(benchmark::State& state) {
    FullCity& city = City();
    const engine::Scene& scene = city.scene();
    const engine::Camera* camera = scene.FindObjectOfType<engine::Camera>();
    const LevelController* lines = scene.FindObjectOfType<LevelController>();
    const int track = static_cast<int>(state.range(0));
    engine::GameObject& line = lines->trainSpawners[track]->gameObject();
    CairoCanvas like(1, 1);
    StaticLayer layer;
    // The frames after the first draw the roads ahead.
    for (int f = 0; f <= LevelController::kTracks; ++f) layer.Update(like, scene, *camera, 1);
    for (auto _ : state) {
        state.PauseTiming();
        line.SetActive(false);
        layer.Update(like, scene, *camera, 1);
        line.SetActive(true);
        state.ResumeTiming();
        layer.Update(like, scene, *camera, 1);
    }
    state.counters["tiles redrawn"] = layer.lastRedrawnTiles();
    state.counters["of tiles"] = layer.tileCount();
    state.counters["full builds"] = layer.fullBuilds();
}
BENCHMARK(BM_CityPartStaticLineOpens)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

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

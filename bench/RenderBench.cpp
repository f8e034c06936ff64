// Frame costs of a full city: five lines open with five trains each (every train with its
// carriages), every station in service, the city screen and cash for anything, so that every
// fare re-checks the upgrade buttons, the line badges and the world-map badge. Drawn at the full
// 1080x1920 and at the window's default 540x960; the game logic of a frame apart (goal 40 us);
// logic and drawing with the line panel open (goal 4 ms); the worst frame around the purchase of
// a line, which changes the roads of the cached city (goal 16.7 ms, one frame of the window);
// and the drawing split into its parts to show where the time goes.
//
// One game for all of them, made when the first runs: games share the game-wide state, so the
// benchmarks of other files, which make and end their own, run before or after, never between.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "FullCity.h"
#include "economy/GameData.h"
#include "lines/LevelController.h"
#include "platform/Camera.h"
#include "progress/UIManager.h"
#include "render/SceneRenderer.h"
#include "render/StaticLayer.h"
#include "render/UiPainter.h"
#include "render/WorldPainter.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/Looks.h"

namespace {

using bench::FullCity;
using Clock = std::chrono::steady_clock;

FullCity& City() {
    static FullCity city;
    return city;
}

void Counters(benchmark::State& state) {
    int trains = static_cast<int>(City().scene().FindObjectsOfType<TrainLook>().size());
    state.counters["bodies"] = trains;  // locomotives and carriages drawn
}

// What a frame put down: whether it was drawn whole, the share of the screen, the calls made.
void Redrawn(const SceneRenderer& r, int w, int h, double& whole, double& area, double& calls) {
    calls += static_cast<double>(r.lastCalls());
    if (r.lastWhole()) {
        whole += 1;
        area += 1;
        return;
    }
    double px = 0;
    for (const PixelRect& p : r.lastRegion()) px += static_cast<double>(p.w) * p.h;
    area += px / (static_cast<double>(w) * h);
}

// The whole picture, as the window draws each frame; the game moves on between two draws.
void BM_CityFrameDraw(benchmark::State& state) {
    FullCity& city = City();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    CairoCanvas canvas(w, h);
    SceneRenderer& renderer = city.WarmRenderer(w, h);
    double whole = 0, area = 0, frames = 0, calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        city.Step();
        state.ResumeTiming();
        renderer.Draw(canvas, city.scene(), city.realtime());
        benchmark::DoNotOptimize(canvas.data());
        state.PauseTiming();
        Redrawn(renderer, w, h, whole, area, calls);
        ++frames;
        state.ResumeTiming();
    }
    state.counters["whole frames"] = whole / frames;
    state.counters["share redrawn"] = area / frames;
    state.counters["calls"] = calls / frames;
    state.counters["static layer builds"] = renderer.worldCacheRebuilds();
    Counters(state);
}
BENCHMARK(BM_CityFrameDraw)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// One frame of the game itself: trains, fares (each through the progression, which re-checks
// every button and badge), carriages, triggers, the city screen's texts, the store's commit.
void BM_CityFrameLogic(benchmark::State& state) {
    FullCity& city = City();
    if (!city.scene().FindObjectOfType<UIManager>()) {
        state.SkipWithError("the Game scene has no city screen");
        return;
    }
    for (auto _ : state) city.Step();
    Counters(state);
}
BENCHMARK(BM_CityFrameLogic)->Unit(benchmark::kMicrosecond);
// The same frames, a fixed ten seconds of them: under callgrind
// (--toggle-collect='bench::FullCity::Step()') their instruction count compares two builds
// whatever the machine's load.
BENCHMARK(BM_CityFrameLogic)
    ->Name("BM_CityFrameLogic600")
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// What one core spends on a frame at full size: the goal is 4 ms.
// Partly (range 1): only the changed pixels, as the window does; else the whole picture.
void BM_CityFrameLogicAndDraw(benchmark::State& state) {
    FullCity& city = City();
    CairoCanvas canvas(1080, 1920);
    SceneRenderer& renderer = city.WarmRenderer(1080, 1920);
    renderer.SetPartial(state.range(0) != 0);
    for (auto _ : state) {
        city.Step();
        renderer.Draw(canvas, city.scene(), city.realtime());
        benchmark::DoNotOptimize(canvas.data());
    }
    renderer.SetPartial(true);
}
BENCHMARK(BM_CityFrameLogicAndDraw)->ArgName("partly")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// A fixed two and four seconds of them, for instruction counts as above: collected over the
// renderer's warm-up too, the difference of the two is 120 frames alone.
BENCHMARK(BM_CityFrameLogicAndDraw)
    ->Name("BM_CityFrameLogicAndDraw120")
    ->Arg(1)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityFrameLogicAndDraw)
    ->Name("BM_CityFrameLogicAndDraw240")
    ->Arg(1)
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

bool LinePanelShown(FullCity& city) {
    const UIManager* ui = city.scene().FindObjectOfType<UIManager>();
    return ui && ui->linePanel.TrackUpgPanel && ui->linePanel.TrackUpgPanel->activeInHierarchy();
}

// Line 0's panel open over the city, as a player who tapped its line button sees it.
void BM_CityScreenLinePanelFrame(benchmark::State& state) {
    FullCity& city = City();
    CairoCanvas canvas(1080, 1920);
    SceneRenderer& renderer = city.WarmRenderer(1080, 1920);
    city.Press("TrackUpgButt0");
    city.Step();
    if (!LinePanelShown(city)) {
        state.SkipWithError("the line panel did not open");
        return;
    }
    for (auto _ : state) {
        city.Step();
        renderer.Draw(canvas, city.scene(), city.realtime());
        benchmark::DoNotOptimize(canvas.data());
    }
    city.Press("TrackUpgPanelCloseBut");
    city.Step();
}
BENCHMARK(BM_CityScreenLinePanelFrame)->Unit(benchmark::kMillisecond);

// Each iteration loads a city of four full lines (untimed), lets it run and draw for a few
// seconds, presses the lines button and takes the slowest of the frames from the press to
// half a second after it, each frame its logic and its drawing at 1080x1920. The renderer is
// one for all iterations, so the first one also pays for the new line's train pictures:
// "first purchase" is that iteration's worst frame.
void BM_TracksPurchaseWorstFrame(benchmark::State& state) {
    constexpr int kFramesAfter = 30;
    FullCity& city = City();
    CairoCanvas canvas(1080, 1920);
    SceneRenderer& renderer = city.WarmRenderer(1080, 1920);
    double first = 0, worstOfAll = 0;
    int fullBuilds = 0;
    for (auto _ : state) {
        city.Reload(GameData::kTracksPerCity - 1, 0);
        for (int f = 0; f < 180; ++f) {
            city.Step();
            if (f % 3 == 0 || f > 170) renderer.Draw(canvas, city.scene(), city.realtime());
        }
        const int buildsBefore = renderer.worldCacheRebuilds();
        double worst = 0;
        for (int f = 0; f <= kFramesAfter; ++f) {
            const Clock::time_point start = Clock::now();
            if (f == 0) city.Press("TracksAmountUpgBut");
            city.Step();
            renderer.Draw(canvas, city.scene(), city.realtime());
            benchmark::DoNotOptimize(canvas.data());
            worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        }
        if (GameData::TracksAmountInCity[0] != GameData::kTracksPerCity) {
            state.SkipWithError("the purchase of a line was refused");
            return;
        }
        fullBuilds += renderer.worldCacheRebuilds() - buildsBefore;
        if (first == 0) first = worst;
        worstOfAll = std::max(worstOfAll, worst);
        state.SetIterationTime(worst);
    }
    state.counters["first purchase ms"] = first * 1e3;
    state.counters["worst ms"] = worstOfAll * 1e3;
    state.counters["full layer builds"] = fullBuilds;  // 0: the new road was patched in
    City().Reload(GameData::kTracksPerCity, bench::kWarmUpSeconds);
}
BENCHMARK(BM_TracksPurchaseWorstFrame)
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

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
    for (int f = 0; f <= GameData::kTracksPerCity; ++f) layer.Update(like, scene, *camera, 1);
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

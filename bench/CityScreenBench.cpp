// The city screen's frame costs on the real Game scene of a full city (five lines of five
// trains, every station in service, cash for anything, so that every fare re-checks the
// upgrade buttons, the line badges and the world-map badge): one frame of the game's logic
// (goal 40 us); logic and drawing at 1080x1920 with the line panel open (goal 4 ms); and the
// worst frame around the purchase of a line, the fifth, which changes the roads of the cached
// layer (goal 16.7 ms, one frame of the window).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "FullCity.h"
#include "economy/GameData.h"
#include "lines/LevelController.h"
#include "platform/Scene.h"
#include "progress/UIManager.h"
#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"

namespace {

using bench::FullCity;
using Clock = std::chrono::steady_clock;

FullCity& City() {
    static FullCity city;
    return city;
}

bool LinePanelShown(FullCity& city) {
    const UIManager* ui = city.scene().FindObjectOfType<UIManager>();
    return ui && ui->TrackUpgPanel && ui->TrackUpgPanel->activeInHierarchy();
}

// One frame: trains, fares (each through the progression, which re-checks every button and
// badge), carriages, triggers, the city screen's texts, the store's commit.
void BM_CityScreenFrameLogic(benchmark::State& state) {
    FullCity& city = City();
    if (!city.scene().FindObjectOfType<UIManager>()) {
        state.SkipWithError("the Game scene has no city screen");
        return;
    }
    for (auto _ : state) city.Step();
}
BENCHMARK(BM_CityScreenFrameLogic)->Unit(benchmark::kMicrosecond);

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
        city.Reload(LevelController::kTracks - 1, 0);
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
        if (GameData::TracksAmountInCity[0] != LevelController::kTracks) {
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
    City().Reload(LevelController::kTracks, bench::kWarmUpSeconds);
}
BENCHMARK(BM_TracksPurchaseWorstFrame)
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

}  // namespace

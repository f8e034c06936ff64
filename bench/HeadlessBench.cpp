// The headless game as `loopline --headless` runs it, on a full city: five lines of five trains,
// every station in service, the city screen and cash for anything. game_s_per_wall_s is how
// many seconds of game time one second of wall time runs (the store's disk writes included);
// the second case writes the store every frame, as the window does, to show what that costs.
//
// Each case makes and ends its own game (games share the game-wide state): this file's name
// sorts before the render benchmarks', whose one game lives until the end.
#include <benchmark/benchmark.h>

#include "FullCity.h"
#include "app/HeadlessRunner.h"

namespace {

constexpr long kFramesPerIteration = 60;  // one second of game time

void RunHeadless(benchmark::State& state, double commitPace) {
    bench::FullCity city;
    city.engine().prefs().PaceCommits(commitPace);
    for (auto _ : state)
        for (long f = 0; f < kFramesPerIteration; ++f) city.Step();
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFramesPerIteration * engine::kFixedStep,
        benchmark::Counter::kIsRate);
}

void BM_HeadlessFullCity(benchmark::State& state) {
    RunHeadless(state, HeadlessRunner::kHeadlessCommitPace);
}
void BM_HeadlessFullCityWritingEveryFrame(benchmark::State& state) {
    RunHeadless(state, 0);
}

BENCHMARK(BM_HeadlessFullCity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeadlessFullCityWritingEveryFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

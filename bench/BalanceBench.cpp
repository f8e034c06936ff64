// The balance simulator as `loopline simulate` runs it: one game hour of the greedy bot from a
// fresh game, at the simulator's frame, and the same hour in the window's 1/60 s frames.
// game_s_per_wall_s is how many seconds of game time one second of wall time runs; the first
// hour, with its many purchases in the first city, runs slower than the 48 hours on average.
//
// Each run makes and ends its own game (games share the game-wide state): this file's name
// sorts before the render benchmarks', whose one game lives until the end.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/Simulation.h"
#include "platform/GameTime.h"

namespace {

void BM_SimulateGreedyHour(benchmark::State& state) {
    Simulation::Settings settings;
    settings.hours = 1;
    settings.strategy = Bot::Strategy::Greedy;
    settings.quiet = true;
    if (state.range(0) == 1) settings.step = engine::kFixedStep;
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(Simulation::Run(settings, out));
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 3600, benchmark::Counter::kIsRate);
}

// 0: the simulator's frame; 1: the window's.
BENCHMARK(BM_SimulateGreedyHour)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

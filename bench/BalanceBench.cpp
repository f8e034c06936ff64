// The balance simulator as `loopline simulate` runs it: one game hour of the greedy bot from a
// fresh game, at the simulator's step. game_s_per_wall_s is how many seconds of game time one
// second of wall time runs; the first hour is the cheapest (few trains), so 48 hours run slower
// on average than this rate.
//
// Each run makes and ends its own game (games share the game-wide state): this file's name
// sorts before the render benchmarks', whose one game lives until the end.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/Simulation.h"

namespace {

void BM_SimulateGreedyHour(benchmark::State& state) {
    Simulation::Settings settings;
    settings.hours = 1;
    settings.strategy = Bot::Strategy::Greedy;
    settings.quiet = true;
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(Simulation::Run(settings, out));
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 3600, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SimulateGreedyHour)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

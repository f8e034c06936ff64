// The whole `loopline --headless` process on a full city, start to exit: loading, the run and
// the store's disk writes, as scenarios and long simulations run it. Five lines of five
// trains with every station in service, past the first-time guide; game_s_per_wall_s is how
// many seconds of game time one second of wall time runs. The rich case adds cash for
// anything, so every upgrade button and its badge is live.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"

extern char** environ;

namespace {

constexpr int kGameSeconds = 3000;

void Run(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw std::runtime_error("failed: " + words[0] + " " + words[1]);
}

void StoreInt(const std::filesystem::path& dir, const std::string& key, int value) {
    Run({LOOPLINE_BINARY, "prefs", "set", key, "int", std::to_string(value), "--data-dir",
         dir.string()});
}

void RunProcess(benchmark::State& state, bool rich) {
    bench::ScratchFolder made, run;
    if (!made.ok() || !run.ok()) throw std::runtime_error("no temporary folder");
    for (int line = 0; line < 5; ++line) {
        StoreInt(made.path(), "StationsAmount" + std::to_string(line), 99);  // all it has
        StoreInt(made.path(), "TrainsAmount" + std::to_string(line), 5);
    }
    StoreInt(made.path(), "TracksAmountInCity0", 5);
    StoreInt(made.path(), "TutorPassed", 1);
    if (rich) StoreInt(made.path(), "Money6", 1);  // a billion billions
    const auto store = run.path() / "prefs.sqlite";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(made.path() / "prefs.sqlite", store,
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        Run({LOOPLINE_BINARY, "--headless", "--seconds", std::to_string(kGameSeconds), "--data-dir",
             run.path().string()});
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kGameSeconds, benchmark::Counter::kIsRate);
}

void BM_HeadlessProcessFullCity(benchmark::State& state) {
    RunProcess(state, false);
}
void BM_HeadlessProcessFullCityRich(benchmark::State& state) {
    RunProcess(state, true);
}

BENCHMARK(BM_HeadlessProcessFullCity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeadlessProcessFullCityRich)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

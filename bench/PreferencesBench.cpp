// The preferences store on a real SQLite file: one frame's commit, and the load at start-up.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/PreferencesStore.h"
#include "platform/desktop/DataDir.h"

#include "BenchSupport.h"

namespace {

using bench::QuietLog;
using bench::ScratchFolder;

namespace fs = std::filesystem;

// A frame that changes 30 ints of a store holding about as many keys as a long game does;
// max_us is the slowest single frame, the figure a player would feel.
void BM_PrefsFrameCommit30(benchmark::State& state) {
    ScratchFolder folder;
    auto store = engine::OpenPreferences(folder.path(), QuietLog());
    for (int i = 0; i < 600; ++i) store->SetInt("Key" + std::to_string(i), i);
    store->Commit();
    std::vector<std::string> keys;
    for (int k = 0; k < 30; ++k) keys.push_back("Key" + std::to_string(k * 20));

    double slowest = 0;
    int frame = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ++frame;
        for (const std::string& key : keys) store->SetInt(key, frame);
        store->Commit();
        std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    state.counters["max_us"] = slowest;
    store->Checkpoint();
}
BENCHMARK(BM_PrefsFrameCommit30)->Unit(benchmark::kMicrosecond);

// Opening the store over a file of 2,000 keys: open, integrity check, read every row.
void BM_PrefsColdLoad2000(benchmark::State& state) {
    ScratchFolder folder;
    {
        auto store = engine::OpenPreferences(folder.path(), QuietLog());
        for (int i = 0; i < 2000; ++i) {
            std::string key = "Key" + std::to_string(i);
            switch (i % 3) {
                case 0:
                    store->SetInt(key, i);
                    break;
                case 1:
                    store->SetFloat(key, i * 0.1f);
                    break;
                default:
                    store->SetString(key, "2026-12-23T04:53:" + std::to_string(i % 60));
                    break;
            }
        }
    }
    engine::Log log = QuietLog();
    for (auto _ : state) {
        auto store = engine::OpenPreferences(folder.path(), log);
        benchmark::DoNotOptimize(store->GetInt("Key0"));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrefsColdLoad2000)->Unit(benchmark::kMillisecond);

}  // namespace

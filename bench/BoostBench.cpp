// Money x2 writes "DoubleElapsedSeconds" every frame for 300 s: one more key in the frame's store
// commit. The commit of such a frame on a real SQLite file holding a long game's keys, alone and
// with a fare's digit groups beside it, against the same fare frame without the doubling.
#include <algorithm>
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "economy/PrefKeys.h"
#include "platform/PreferencesStore.h"
#include "platform/desktop/DataDir.h"

#include "BenchSupport.h"

namespace {

using bench::QuietLog;
using bench::ScratchFolder;

// What a frame of the city writes: the doubling's seconds while it runs, and on a fare the
// lowest cash and experience groups (a carry reaches the next one now and then).
struct FrameWrites {
    bool doubling;
    bool fare;
};

void Commit(benchmark::State& state, FrameWrites writes) {
    ScratchFolder folder;
    auto store = engine::OpenPreferences(folder.path(), QuietLog());
    for (int i = 0; i < 600; ++i) store->SetInt("Key" + std::to_string(i), i);
    store->Commit();
    double slowest = 0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        if (writes.doubling)
            store->SetFloat(PrefKeys::DoubleElapsedSeconds, static_cast<float>(frame) / 60);
        if (writes.fare) {
            store->SetInt(PrefKeys::MoneyGroup(0), frame % 1000);
            store->SetInt(PrefKeys::XpGroup(0), frame % 1000);
            if (frame % 1000 == 0) {
                store->SetInt(PrefKeys::MoneyGroup(1), frame / 1000 % 1000);
                store->SetInt(PrefKeys::XpGroup(1), frame / 1000 % 1000);
            }
        }
        const auto start = std::chrono::steady_clock::now();
        store->Commit();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    state.counters["max_us"] = slowest;
    store->Checkpoint();
}

void BM_CommitDoublingFrame(benchmark::State& state) {
    Commit(state, {true, false});
}
void BM_CommitDoublingFareFrame(benchmark::State& state) {
    Commit(state, {true, true});
}
void BM_CommitFareFrame(benchmark::State& state) {
    Commit(state, {false, true});
}
BENCHMARK(BM_CommitDoublingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitDoublingFareFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitFareFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

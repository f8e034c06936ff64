// Save codes and backups on a real data folder, with a store of every key a long game holds:
// an export (the code of the whole game) and a backup (the code written to its file, and the
// keeping rule run), each the cost of the frame that takes it.
#include <benchmark/benchmark.h>

#include "economy/PrefKeys.h"
#include "platform/desktop/DataDir.h"
#include "saves/Backups.h"

#include "BenchSupport.h"

namespace {

using bench::QuietLog;
using bench::ScratchFolder;

// Every key of the key table, as a long game holds them.
void FillEveryKey(engine::PreferencesStore& store) {
    for (const PrefKeys::Entry& row : PrefKeys::Table()) {
        const int first = row.last < 0 ? 0 : row.first, last = row.last < 0 ? 0 : row.last;
        for (int i = first; i <= last; ++i) {
            const std::string key =
                row.last < 0 ? std::string(row.name) : PrefKeys::Indexed(row.name, i);
            if (row.type == PrefKeys::Type::Int) store.SetInt(key, 100 + i);
            if (row.type == PrefKeys::Type::Float) store.SetFloat(key, 1.25f * i);
            if (row.type == PrefKeys::Type::String) store.SetString(key, "2026-01-31T08:00:00");
        }
    }
    store.Commit();
}

void BM_SaveExportEveryKey(benchmark::State& state) {
    ScratchFolder folder;
    auto store = engine::OpenPreferences(folder.path(), QuietLog());
    FillEveryKey(*store);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string code = saves::SaveCode::Encode(saves::SaveGame::Of(*store));
        bytes = code.size();
        benchmark::DoNotOptimize(code);
    }
    state.counters["code_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveExportEveryKey)->Unit(benchmark::kMillisecond);

void BM_SaveImportEveryKey(benchmark::State& state) {
    ScratchFolder folder;
    auto store = engine::OpenPreferences(folder.path(), QuietLog());
    FillEveryKey(*store);
    const std::string code = saves::SaveCode::Encode(saves::SaveGame::Of(*store));
    for (auto _ : state) benchmark::DoNotOptimize(saves::SaveCode::Decode(code));
}
BENCHMARK(BM_SaveImportEveryKey)->Unit(benchmark::kMillisecond);

// A backup each iteration, a minute of the clock apart, so the keeping rule drops one each time
// once the shelf is full.
void BM_SaveBackupEveryKey(benchmark::State& state) {
    ScratchFolder folder;
    auto store = engine::OpenPreferences(folder.path(), QuietLog());
    FillEveryKey(*store);
    auto shelf = engine::BackupShelf(folder.path());
    saves::Backups backups(*shelf, engine::kBackupPrefix);
    engine::LocalTime now = *engine::ParseLocalTime("2026-01-31T08:00:00");
    for (auto _ : state) {
        now.seconds += 60;
        if (!backups.Take(*store, now)) state.SkipWithError("the backup was refused");
    }
}
BENCHMARK(BM_SaveBackupEveryKey)->Unit(benchmark::kMillisecond);

}  // namespace

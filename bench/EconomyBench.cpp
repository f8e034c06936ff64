// The wallet's per-fare work on a real SQLite-backed store (reads and writes hit memory; the
// frame's commit is not part of it): one fare's cash and experience, an affordability test and
// the cash text.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "economy/CostsData.h"
#include "economy/MoneyManager.h"
#include "platform/Engine.h"
#include "platform/desktop/DataDir.h"

namespace {

namespace fs = std::filesystem;

// A city scene holding only the wallet, on a store in a folder of the benchmark's own, with
// a cash of all twenty groups.
class WalletBench {
  public:
    WalletBench() {
        std::string tmpl = (fs::temp_directory_path() / "loopline-econ-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) folder_ = tmpl;
        store_ = engine::OpenPreferences(folder_, log_);
        for (int g = 0; g < 20; ++g)
            store_->SetInt("Money" + std::to_string(g), (g * 397 + 11) % 1000);
        store_->Commit();
        engine_ = std::make_unique<engine::Engine>(*store_);
        engine_->RegisterScene("Game", [](engine::Scene& s) {
            s.Create("MoneyManager").AddComponent<MoneyManager>();
        });
        engine_->LoadScene("Game");
        engine_->Tick(engine::kFixedStep);
    }
    ~WalletBench() {
        engine_.reset();
        store_.reset();
        MoneyManager::ResetStatics();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    MoneyManager& wallet() { return *MoneyManager::instance; }
    engine::PreferencesStore& store() { return *store_; }

  private:
    fs::path folder_;
    engine::Log log_;
    std::unique_ptr<engine::PreferencesStore> store_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_FareWalletWork(benchmark::State& state) {
    WalletBench bench;
    MoneyManager& wallet = bench.wallet();
    const RankedAmount fare{12, 3};  // a small fare in city 3
    for (auto _ : state) {
        wallet.AddCoinFunc(fare.value, fare.rank);
        wallet.AddXp(fare.value, fare.rank);
    }
}
BENCHMARK(BM_FareWalletWork);

void BM_IsMoreThenMoney(benchmark::State& state) {
    WalletBench bench;
    const MoneyManager& wallet = bench.wallet();
    const RankedAmount price{454, 18};
    for (auto _ : state) benchmark::DoNotOptimize(wallet.IsMoreThenMoney(price));
}
BENCHMARK(BM_IsMoreThenMoney);

void BM_GetMoneyString(benchmark::State& state) {
    WalletBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(CostsData::GetMoneyString(bench.store()));
}
BENCHMARK(BM_GetMoneyString);

}  // namespace

// A full city run headless: five lines of five trains with every station in service. How many
// game seconds one CPU second simulates, the cost of one frame, and the parts of that frame
// (the guide's hand among them: the whole game's scene starts a fresh guide).
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "lines/TrainTail.h"
#include "platform/Engine.h"
#include "platform/desktop/ContentDir.h"
#include "platform/desktop/DataDir.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "scenes/CityContent.h"
#include "scenes/CityTemplate.h"
#include "scenes/GameScenes.h"
#include "scenes/TutorPanels.h"

#include "BenchSupport.h"

namespace {

using bench::QuietLog;
using bench::ScratchFolder;

namespace fs = std::filesystem;

// The content folder: LOOPLINE_BENCH_CONTENT when set, else the game's own, found as the game
// finds it.
fs::path ContentDir() {
    const char* over = getenv("LOOPLINE_BENCH_CONTENT");
    return over && *over ? fs::path(over) : engine::FindContentDir(std::nullopt);
}

// The city with the most stations: the heaviest frame.
int BusiestCity(const std::vector<CityContent>& cities) {
    int best = 0;
    size_t most = 0;
    for (const CityContent& c : cities) {
        size_t n = 0;
        for (const LineContent& l : c.lines) n += l.stations.size();
        if (n > most) {
            most = n;
            best = c.id;
        }
    }
    return best;
}

// Sixty game seconds in: every train out and spread, fares coming in.
constexpr int kWarmUpFrames = 60 * 60;

class CityRun {
  public:
    // `wholeGame`: the game's "Game" scene with its screen and managers; otherwise the city
    // with only the wallet and the progression that receive the fares.
    explicit CityRun(bool wholeGame) {
        ResetGameWideState();
        cities_ = LoadAllCities(ContentDir() / "cities");
        city_ = BusiestCity(cities_);
        store_ = engine::OpenPreferences(folder_.path(), QuietLog());
        PresetFullCity();
        engine::Services services;
        services.log = QuietLog();
        services.clock = std::make_unique<engine::ManualClock>(engine::LocalTime{1'800'000'000});
        engine_ = std::make_unique<engine::Engine>(*store_, std::move(services), 7);
        if (wholeGame) {
            RegisterGameScenes(*engine_, SceneConfig{ContentDir().string()});
        } else {
            engine_->RegisterScene("Game", [this](engine::Scene& s) { BuildCityOnly(s); });
        }
        engine_->LoadScene("Game");
        for (int i = 0; i < kWarmUpFrames; ++i) engine_->Tick(engine::kFixedStep);
        level_ = engine_->scene().FindObjectOfType<LevelController>();
    }

    engine::Engine& engine() { return *engine_; }
    LevelController* level() { return level_; }
    bool ok() const { return level_ != nullptr; }
    int trains() const {
        int n = 0;
        for (TrainSpawner* s : level_->trainSpawners)
            n += s ? static_cast<int>(s->trains.size()) : 0;
        return n;
    }

  private:
    void PresetFullCity() {
        store_->SetInt(PrefKeys::SelectedCity, city_);
        store_->SetInt(PrefKeys::Indexed(PrefKeys::TracksAmountInCity, city_), 5);
        const CityContent& c = cities_[city_];
        for (int track = 0; track < 5; ++track) {
            const int line = track + 5 * city_;
            store_->SetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, line), 5);
            store_->SetInt(PrefKeys::Indexed(PrefKeys::StationsAmount, line),
                           static_cast<int>(c.lines[track].stations.size()));
        }
        store_->Commit();
    }

    void BuildCityOnly(engine::Scene& s) {
        SharedTemplates shared = BuildSharedTemplates(s);
        s.Instantiate(BuildCityTemplate(s, cities_[city_], shared));
        s.Create("GameData").AddComponent<GameData>().sceneCity = [this]() -> std::optional<int> {
            return city_;
        };
        s.Create("MoneyManager").AddComponent<MoneyManager>();
        s.Create("GameProgress").AddComponent<GameProgress>();
        LevelSystem::Level = 1;
    }

    ScratchFolder folder_;
    std::vector<CityContent> cities_;
    int city_ = 0;
    std::unique_ptr<engine::PreferencesStore> store_;
    std::unique_ptr<engine::Engine> engine_;
    LevelController* level_ = nullptr;
};

void Report(benchmark::State& state, CityRun& run) {
    // Iterations are frames of 1/60 s: as a rate, game seconds per CPU second.
    state.counters["game_s_per_cpu_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * engine::kFixedStep, benchmark::Counter::kIsRate);
    state.counters["trains"] = run.trains();
}

// One frame of the whole engine over the city: movement, spacing, carriages, routines, tweens,
// the trigger pass with its fares, removals and the store's commit.
void RunFrames(benchmark::State& state, bool wholeGame) {
    CityRun run(wholeGame);
    if (!run.ok()) {
        state.SkipWithError("no city in the scene");
        return;
    }
    for (auto _ : state) run.engine().Tick(engine::kFixedStep);
    Report(state, run);
}

void BM_CityFrame(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_GameSceneFrame(benchmark::State& state) {
    RunFrames(state, true);
}

// The parts of a frame, each on the running city.
template <class Part>
void RunPart(benchmark::State& state, Part part) {
    CityRun run(false);
    if (!run.ok()) {
        state.SkipWithError("no city in the scene");
        return;
    }
    std::vector<TrainController*> trains;
    std::vector<TrainTail*> tails;
    for (TrainSpawner* s : run.level()->trainSpawners)
        for (TrainController* t : s->trains) {
            trains.push_back(t);
            tails.push_back(t->gameObject().GetComponent<TrainTail>());
        }
    for (auto _ : state) part(run, trains, tails);
    Report(state, run);
}

void BM_PartTrainSteps(benchmark::State& state) {
    RunPart(state, [](CityRun&, auto& trains, auto&) {
        for (TrainController* t : trains) t->Update();
    });
}

void BM_PartTailSteps(benchmark::State& state) {
    RunPart(state, [](CityRun&, auto&, auto& tails) {
        for (TrainTail* t : tails) t->Update();
    });
}

// The trigger pass's fixed cost: a second pass in a frame finds no one moved, so it places,
// sorts and sweeps every collider and reports no exit.
void BM_PartTriggerPass(benchmark::State& state) {
    RunPart(state, [&state](CityRun& run, auto&, auto&) {
        state.PauseTiming();
        run.engine().Tick(engine::kFixedStep);
        state.ResumeTiming();
        run.engine().physics().TriggerPass(run.engine().scene());
    });
}

// The guide's first step over the busiest city: the hand's aim among the first line's five trains
// and their carriages, with the golden train on that line, every frame while the step shows.
void BM_PartGuideHand(benchmark::State& state) {
    CityRun run(true);
    engine::GameObject* panel = run.ok() ? run.engine().scene().TryLookup("TutorPanel0") : nullptr;
    auto* pointer = panel ? panel->GetComponentInChildren<TutorPointer>() : nullptr;
    if (!pointer || !panel->activeInHierarchy()) {
        state.SkipWithError("no guide's first step on the screen");
        return;
    }
    run.level()->trainSpawners[0]->SpawnGoldTrain(*run.level()->GoldTrainTemplate);
    for (int i = 0; i < 60; ++i) run.engine().Tick(engine::kFixedStep);
    for (auto _ : state) pointer->LateUpdate();
    Report(state, run);
}

#define LINES_BENCH(fn) \
    BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)

LINES_BENCH(BM_CityFrame);
LINES_BENCH(BM_GameSceneFrame);
LINES_BENCH(BM_PartTrainSteps);
LINES_BENCH(BM_PartTailSteps);
LINES_BENCH(BM_PartTriggerPass);
LINES_BENCH(BM_PartGuideHand);

}  // namespace

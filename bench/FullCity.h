#pragma once
// The game's real "Game" scene run headless for the benchmarks: a city with its lines open,
// five trains on each and every station in service, the city screen and its managers, and cash
// enough to buy anything, past the first-time guide, on a data folder of its own.
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "BenchSupport.h"
#include "app/HeadlessRunner.h"
#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/GameScenes.h"

namespace bench {

// Long enough for all 25 trains to be on their lines, one after another, with their carriages.
constexpr double kWarmUpSeconds = 40;

class FullCity {
  public:
    explicit FullCity(int openLines = GameData::kTracksPerCity) : quiet_(nullptr) {
        if (!folder_.ok()) throw std::runtime_error("no temporary folder");
        ResetGameWideState();
        HeadlessRunner::Settings settings;
        settings.dataDir = folder_.path();
        settings.clock = engine::LocalTime{1'800'000'000};
        game_ = std::make_unique<HeadlessRunner>(settings, quiet_);
        Reload(openLines, kWarmUpSeconds);
    }
    ~FullCity() {
        renderers_.clear();
        game_.reset();
        ResetGameWideState();
    }
    FullCity(const FullCity&) = delete;
    FullCity& operator=(const FullCity&) = delete;

    // Loads the scene again as a player who has bought `openLines` lines, each full, and has
    // cash for anything, then runs `seconds` of the game.
    void Reload(int openLines, double seconds) {
        engine::PreferencesStore& prefs = game_->prefs();
        const LevelController* city = scene().FindObjectOfType<LevelController>();
        if (!city) throw std::runtime_error("no city in the Game scene");
        prefs.SetInt(PrefKeys::Indexed(PrefKeys::TracksAmountInCity, 0), openLines);
        for (int line = 0; line < GameData::kTracksPerCity; ++line) {
            prefs.SetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, line), 5);
            int stations = static_cast<int>(city->trainSpawners[line]->TrackPoints.size());
            prefs.SetInt(PrefKeys::Indexed(PrefKeys::StationsAmount, line), stations);
        }
        prefs.SetInt(PrefKeys::MoneyGroup(6), 1);  // a billion billions
        prefs.SetInt(PrefKeys::TutorPassed, 1);    // such a player is past the first-time guide
        game_->engine().LoadScene("Game");
        game_->RunFrames(static_cast<long>(seconds / engine::kFixedStep));
    }

    engine::Engine& engine() { return game_->engine(); }
    const engine::Scene& scene() { return game_->engine().scene(); }
    double realtime() { return game_->engine().time().realtime; }
    // Not inlined, so that a profiler can count the instructions of one frame.
    [[gnu::noinline]] void Step() { game_->RunFrames(1); }

    // Clicks a shown button found by name or path, as a tap on it would.
    void Press(const std::string& path) {
        engine::GameObject& o = scene().Lookup(path);
        auto* button = o.GetComponent<engine::Button>();
        if (!button || !o.activeInHierarchy())
            throw std::runtime_error(path + " is not a shown button");
        button->Click();
    }

    // A renderer for pictures of w x h that has drawn a whole lap of every line already: its
    // bitmaps of trains at every heading exist, as in a game that has run for a minute.
    SceneRenderer& WarmRenderer(int w, int h) {
        auto& slot = renderers_[{w, h}];
        if (!slot.renderer) {
            slot.renderer = std::make_unique<SceneRenderer>();
            slot.canvas = std::make_unique<CairoCanvas>(w, h);
            for (long f = 0; f < static_cast<long>(kWarmUpSeconds / engine::kFixedStep); ++f) {
                Step();
                if (f % 3 == 0) slot.renderer->Draw(*slot.canvas, scene(), realtime());
            }
        }
        return *slot.renderer;
    }

  private:
    struct Warm {
        std::unique_ptr<SceneRenderer> renderer;
        std::unique_ptr<CairoCanvas> canvas;
    };
    std::map<std::pair<int, int>, Warm> renderers_;
    std::ostream quiet_;    // the game's log lines go nowhere
    ScratchFolder folder_;  // before the game, so it outlives it
    std::unique_ptr<HeadlessRunner> game_;
};

}  // namespace bench

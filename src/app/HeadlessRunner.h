#pragma once
// One run of the game without a window: the store and the services on the data folder, the
// engine with the game's scenes from "Game" on, advanced by the fixed step.
#include <atomic>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "platform/Engine.h"

struct Options;

class HeadlessRunner {
  public:
    struct Settings {
        std::filesystem::path dataDir;
        uint64_t seed = 1;
        // Given: the clock starts here and moves with the game's real time, so runs repeat.
        // Not given: the machine's clock.
        std::optional<engine::LocalTime> clock;
        // Set from a signal handler: the run stops between two frames.
        const std::atomic<bool>* stop = nullptr;
        bool readyLine = false;  // print "ready" once the first frame has run
    };

    // The game's log and its analytics events go to `out`, one line each.
    HeadlessRunner(const Settings& settings, std::ostream& out);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::PreferencesStore& prefs() { return *prefs_; }

    // Runs up to `n` frames of the fixed step; false when a stop was asked for (then no
    // further frame runs).
    bool RunFrames(long n);
    // One frame of `realDt` seconds, whatever the loop measured; the set clock moves with it.
    void Step(float realDt);
    bool stopRequested() const { return settings_.stop && settings_.stop->load(); }
    // The game's quit step and the last commit; once.
    void Finish();

    // "headless: 600 frames, 10.0 s game time, scene Game, cash 35, gems 0, level 1"
    std::string Summary() const;
    // Its end, what the player has: "scene Game, cash 35, gems 0, level 1".
    std::string StateSummary() const;

    // The whole of `loopline --headless`: an exit code.
    static int Run(const Options& options, std::ostream& out, const std::atomic<bool>* stop);

  private:
    Settings settings_;
    std::ostream& out_;
    std::unique_ptr<engine::PreferencesStore> prefs_;
    std::unique_ptr<engine::Engine> engine_;
    engine::ManualClock* manualClock_ = nullptr;  // owned by the engine's services
    bool finished_ = false;
};

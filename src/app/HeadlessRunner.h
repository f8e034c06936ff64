#pragma once
// The game on the desktop: the store and the services on the data folder, and the session on
// them; headless it is advanced by the fixed step, in the window by the real frame time.
#include <atomic>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "platform/Engine.h"

struct Options;

class HeadlessRunner : public ScriptHost {
  public:
    struct Settings {
        std::filesystem::path dataDir;
        // The content folder; empty: the one found beside the executable.
        std::filesystem::path contentDir;
        uint64_t seed = 1;
        // Given: the clock starts here and moves with the game's real time, so runs repeat.
        // Not given: the machine's clock.
        std::optional<engine::LocalTime> clock;
        // Set from a signal handler: the run stops between two frames.
        const std::atomic<bool>* stop = nullptr;
        bool readyLine = false;  // print "ready" once the first frame has run
        engine::StandInAds::Mode ads = engine::StandInAds::Mode::Fills;
        // Seconds of wall time between two writes of the store (PreferencesStore::PaceCommits):
        // 0 in the window, where a frame is a 60th of a second already; `loopline --headless`
        // runs far faster and sets kHeadlessCommitPace.
        double commitPace = 0;
    };
    static constexpr double kHeadlessCommitPace = 1.0 / 60;

    // The game's log and its analytics events go to `out`, one line each. Without a sound
    // backend the game is silent.
    HeadlessRunner(const Settings& settings, std::ostream& out,
                   std::unique_ptr<engine::Audio> audio = nullptr);
    ~HeadlessRunner() override;
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    engine::Engine& engine() override { return session_->engine(); }
    GameSession& session() { return *session_; }
    engine::PreferencesStore& prefs() override { return *prefs_; }

    // Runs up to `n` frames of the fixed step; false when a stop was asked for (then no
    // further frame runs).
    bool RunFrames(long n) override;
    // One frame of `realDt` seconds, whatever the loop measured; the set clock moves with it.
    void Step(float realDt);
    bool stopRequested() const { return settings_.stop && settings_.stop->load(); }
    // The game's quit step and a last try to save; once. False when the last changes could
    // not be saved (the disk is full, the save is read-only, ...).
    bool Finish();
    // The exit code of a run that has finished: 0, or 1 with one line on `err` saying what was
    // not saved and why.
    int ExitCode(std::ostream& err);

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
    std::unique_ptr<engine::TextStorage> backupShelf_;
    std::unique_ptr<GameSession> session_;
    bool finished_ = false, saved_ = true;
};

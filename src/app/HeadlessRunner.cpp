/*
 * Assembles one run of the game on a data folder and, for the headless command, carries it from
 * start to exit code. The constructor opens the store, builds the ads, analytics, clock, audio and
 * log services, and hands them all to a GameSession. Run() checks its inputs, builds a runner,
 * advances it by script or by a frame count, takes the picture, then quits and reports whether the
 * save succeeded. The session refers to the store and the backup shelf without owning them, so
 * both have to outlive it.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>
#include <iostream>
#include <ostream>

#include "app/Options.h"
#include "app/SaveTool.h"
#include "app/Screenshot.h"
#include "app/ScriptRunner.h"
#include "economy/StoredBounds.h"
#include "platform/ScreenShape.h"
#include "platform/desktop/ContentDir.h"
#include "platform/desktop/DataDir.h"
#include "scenes/GameScenes.h"

HeadlessRunner::HeadlessRunner(const Settings& settings, std::ostream& out,
                               std::unique_ptr<engine::Audio> audio)
    : settings_(settings), out_(out) {
    // Callers other than Run() may leave the folder empty; Run() has already resolved it.
    if (settings_.contentDir.empty()) settings_.contentDir = engine::FindContentDir(std::nullopt);
    engine::StoreOptions store;
    store.log.sink = [this](const std::string& line) { out_ << line << std::endl; };
    store.bound = StoredBounds::Bound;
    store.afterSetAside = SaveTool::FromBackups(settings_.dataDir);
    store.playUnwritable = true;
    prefs_ = engine::OpenPreferences(settings_.dataDir, std::move(store));
    prefs_->PaceCommits(settings_.commitPace);

    engine::Services services;
    // The mode is set while the concrete type is still at hand; after the move the services own
    // the object.
    auto ads = std::make_unique<engine::StandInAds>();
    ads->mode = settings_.ads;
    ads->Initialize(LOOPLINE_ADS_KEY, LOOPLINE_ADS_UNIT);
    services.ads = std::move(ads);
    auto analytics = std::make_unique<engine::FileAnalytics>(settings_.dataDir.string());
    analytics->observer = [this](const std::string& status, const std::string& name) {
        out_ << "analytics: " << status << " " << name << std::endl;
    };
    services.analytics = std::move(analytics);
    services.clock = std::make_unique<engine::SystemClock>();
    services.audio = std::move(audio);
    services.log.sink = [this](const std::string& line) { out_ << line << std::endl; };

    GameSession::Settings game;
    game.seed = settings_.seed;
    game.clock = settings_.clock;
    game.scenes.contentDir = settings_.contentDir;
    // The session gets only a raw pointer, so the runner keeps the shelf alive for as long as the
    // session may take backups.
    backupShelf_ = engine::BackupShelf(settings_.dataDir);
    game.backupShelf = backupShelf_.get();
    game.backupPrefix = engine::kBackupPrefix;
    session_ = std::make_unique<GameSession>(*prefs_, std::move(services), game);
}

HeadlessRunner::~HeadlessRunner() {
    session_.reset();  // its quit step runs while the store is open
    prefs_.reset();
}

bool HeadlessRunner::RunFrames(long n) {
    for (long i = 0; i < n; ++i) {
        // The stop flag is read before each frame and once more after the loop, so a stop that
        // arrives during the last frame still returns false.
        if (stopRequested()) return false;
        Step(engine::kFixedStep);
        // The engine's own count is tested, not `i`, because a script may call RunFrames() many
        // times and "ready" belongs to the first frame of the run.
        if (settings_.readyLine && engine().time().frameCount == 1) out_ << "ready" << std::endl;
    }
    return !stopRequested();
}

void HeadlessRunner::Step(float realDt) {
    session_->Frame(realDt);
}

bool HeadlessRunner::Finish() {
    if (!finished_) {
        // Marked before quitting, so later calls, such as the one in ExitCode(), only return the
        // remembered result.
        finished_ = true;
        session_->Finish();
        // The flush comes after the quit step so that it includes whatever that step stored.
        saved_ = prefs_->FlushOnQuit();
    }
    return saved_;
}

int HeadlessRunner::ExitCode(std::ostream& err) {
    if (Finish()) return 0;
    // The reason may be absent; the message then ends without the parentheses.
    const auto& why = prefs_->saveProblem();
    err << "loopline: quit without saving the last changes"
        << (why ? " (" + *why + ")" : std::string()) << std::endl;
    return 1;
}

std::string HeadlessRunner::Summary() const {
    const engine::GameTime& t = session_->engine().time();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", t.time);
    return "headless: " + std::to_string(t.frameCount) + " frames, " + seconds + " s game time, " +
           StateSummary();
}

std::string HeadlessRunner::StateSummary() const {
    return session_->StateSummary();
}

int HeadlessRunner::Run(const Options& options, std::ostream& out, const std::atomic<bool>* stop) {
    // The game is laid out for the picture's shape, a tall phone's too (the script's points
    // are checked against it).
    engine::FitCanvasTo(static_cast<float>(options.shotWidth),
                        static_cast<float>(options.shotHeight));
    // The script is read and checked before the store opens: a typo costs nothing.
    std::optional<Script> script;
    if (options.script) script = Script::Load(*options.script);
    if (options.screenshot) CheckScreenshotPath(*options.screenshot);

    Settings settings;
    settings.contentDir = engine::FindContentDir(options.contentDir);
    settings.dataDir = engine::ResolveDataDir(options.dataDir, /*aSaveToReadWill=*/true);
    settings.seed = options.seed;
    settings.clock = options.clock;
    settings.stop = stop;
    settings.readyLine = options.readyLine;
    settings.ads = options.ads;
    // Frames go by far faster than real time here: a write a frame would cost more than the
    // frame, and a crash still loses no more than a window's last frame of real time.
    settings.commitPace = kHeadlessCommitPace;
    HeadlessRunner runner(settings, out);

    // The picture is taken before the quit step, which may change what the screen shows.
    auto shoot = [&] {
        if (!options.screenshot) return;
        WriteScreenshot(runner.engine().scene(), runner.engine().time().realtime, options.shotWidth,
                        options.shotHeight, *options.screenshot);
    };
    if (script) {
        ScriptRunner(runner, out).Run(*script);
        shoot();
        return runner.ExitCode(std::cerr);
    }
    // Rounded, not cut off, since the division can land just under a whole number: 2.5 s at 1/60 s
    // a frame is 150 frames.
    long frames = options.frames ? *options.frames
                                 : std::lround(options.seconds.value_or(0) / engine::kFixedStep);
    bool complete = runner.RunFrames(frames);
    shoot();
    // Quitting comes before the summary, so the printed cash and level are those after the quit
    // step.
    runner.Finish();
    out << runner.Summary() << (complete ? "" : " (stopped)") << std::endl;
    return runner.ExitCode(std::cerr);
}

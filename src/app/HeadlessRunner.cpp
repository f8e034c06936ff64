#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/Options.h"
#include "app/Screenshot.h"
#include "app/ScriptRunner.h"
#include "economy/CostsData.h"
#include "economy/PrefKeys.h"
#include "platform/desktop/DataDir.h"
#include "scenes/GameScenes.h"

HeadlessRunner::HeadlessRunner(const Settings& settings, std::ostream& out)
    : settings_(settings), out_(out) {
    engine::Log storeLog;
    storeLog.sink = [this](const std::string& line) { out_ << line << std::endl; };
    prefs_ = engine::OpenPreferences(settings_.dataDir, storeLog);

    engine::Services services;
    auto ads = std::make_unique<engine::StandInAds>();
    ads->Initialize(LOOPLINE_ADS_KEY, LOOPLINE_ADS_UNIT);
    services.ads = std::move(ads);
    auto analytics = std::make_unique<engine::FileAnalytics>(settings_.dataDir.string());
    analytics->observer = [this](const std::string& status, const std::string& name) {
        out_ << "analytics: " << status << " " << name << std::endl;
    };
    services.analytics = std::move(analytics);
    if (settings_.clock) {
        auto clock = std::make_unique<engine::ManualClock>(*settings_.clock);
        manualClock_ = clock.get();
        services.clock = std::move(clock);
    } else {
        services.clock = std::make_unique<engine::SystemClock>();
    }
    services.log.sink = [this](const std::string& line) { out_ << line << std::endl; };

    engine_ = std::make_unique<engine::Engine>(*prefs_, std::move(services), settings_.seed);
    RegisterGameScenes(*engine_);
    engine_->LoadScene("Game");
}

HeadlessRunner::~HeadlessRunner() {
    // A run that ends by an error still quits like the app closing, so the store keeps what it
    // had; a second failure on the way out must not hide the first.
    try {
        Finish();
    } catch (...) {
    }
    engine_.reset();
    prefs_.reset();
}

bool HeadlessRunner::RunFrames(long n) {
    for (long i = 0; i < n; ++i) {
        if (stopRequested()) return false;
        Step(engine::kFixedStep);
        if (settings_.readyLine && engine_->time().frameCount == 1) out_ << "ready" << std::endl;
    }
    return !stopRequested();
}

void HeadlessRunner::Step(float realDt) {
    engine_->Tick(realDt);
    if (manualClock_) {
        // The set clock moves with the game's real time, in whole seconds.
        manualClock_->Set({settings_.clock->seconds +
                           static_cast<int64_t>(std::floor(engine_->time().realtime))});
    }
}

void HeadlessRunner::Finish() {
    if (finished_) return;
    finished_ = true;
    engine_->Quit();
}

std::string HeadlessRunner::Summary() const {
    const engine::GameTime& t = engine_->time();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", t.time);
    return "headless: " + std::to_string(t.frameCount) + " frames, " + seconds + " s game time, " +
           StateSummary();
}

std::string HeadlessRunner::StateSummary() const {
    return "scene " + engine_->scene().name() + ", cash " + CostsData::GetMoneyString(*prefs_) +
           ", gems " + std::to_string(prefs_->GetInt(PrefKeys::Gems, 0)) + ", level " +
           std::to_string(prefs_->GetInt(PrefKeys::Level, 1));
}

int HeadlessRunner::Run(const Options& options, std::ostream& out, const std::atomic<bool>* stop) {
    // The script is read and checked before the store opens: a typo costs nothing.
    std::optional<Script> script;
    if (options.script) script = Script::Load(*options.script);
    if (options.screenshot) CheckScreenshotPath(*options.screenshot);

    Settings settings;
    settings.dataDir = engine::ResolveDataDir(options.dataDir);
    settings.seed = options.seed;
    settings.clock = options.clock;
    settings.stop = stop;
    settings.readyLine = options.readyLine;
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
        runner.Finish();
        return 0;
    }
    long frames = options.frames ? *options.frames
                                 : std::lround(options.seconds.value_or(0) / engine::kFixedStep);
    bool complete = runner.RunFrames(frames);
    shoot();
    runner.Finish();
    out << runner.Summary() << (complete ? "" : " (stopped)") << std::endl;
    return 0;
}

/*
 * Plays the game with a bot at full speed and records what the stored progress shows. Main turns
 * the options into settings, calls Run, then prints a summary and writes the CSV and plot if
 * asked. Run steps a headless runner frame by frame; about once a game second the bot acts,
 * MilestoneWatch compares the store with its own marks and the next frame length is chosen, and
 * once a game minute a sample is taken. Milestones and samples are both read from the preferences
 * store, so they show what the game has put there.
 */
#include "app/Simulation.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "app/BalancePlot.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Screenshot.h"
#include "economy/DigitGroups.h"
#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "platform/GameWide.h"
#include "platform/desktop/ContentDir.h"
#include "platform/desktop/DataDir.h"
#include "stats/PlayerStats.h"

namespace {

// Every run starts at the same moment, so that runs repeat exactly.
constexpr int64_t kStartClock = 1769846400;  // 2026-01-31T08:00:00
// In game seconds; it is also the divisor that turns a minute's earnings into income per second.
constexpr double kSampleEvery = 60;

// A folder of its own for a run without --data-dir, removed with it.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "loopline-sim-XXXXXX");
        // mkdtemp writes the real name over the X's in place, so it needs the string's own
        // writable buffer, and the pattern is the finished path afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code form does not throw for a file it cannot remove, which matters in a
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

double Cash(const engine::PreferencesStore& prefs) {
    const DigitGroups::CashGroups groups = DigitGroups::ReadCash(prefs);
    double cash = 0;
    // The groups are base 1000 with the lowest first, so the loop goes from the top down: {500, 2}
    // gives 2, then 2 * 1000 + 500 = 2500. Testing before the decrement lets the unsigned index
    // stop at zero.
    for (size_t g = groups.size(); g-- > 0;) cash = cash * 1000 + groups[g];
    return cash;
}

double Earned(const engine::PreferencesStore& prefs) {
    const PlayerStats::Totals t = PlayerStats::Read(prefs);
    // A value of 2.5 at rank 2 is 2.5 * 1000^2 = 2,500,000.
    return t.earnedValue * std::pow(1000.0, t.earnedRank);
}

// The format must take exactly one double; a result longer than 47 characters is cut off.
std::string Number(double v, const char* format = "%.6g") {
    char text[48];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Watches the store for the moments worth a line.
class MilestoneWatch {
  public:
    explicit MilestoneWatch(std::ostream& out, bool quiet) : out_(out), quiet_(quiet) {}

    // What a stored game has reached already is no milestone of this run.
    void Prime(const engine::PreferencesStore& prefs) {
        std::vector<SimulationMilestone> before;
        const bool quiet = quiet_;
        // An ordinary Look moves the marks up to the stored state, with printing muted and the
        // notes going into a list that is dropped. The caller's own quiet setting comes back
        // afterwards.
        quiet_ = true;
        Look(prefs, 0, before);
        quiet_ = quiet;
    }

    void Look(const engine::PreferencesStore& prefs, double seconds,
              std::vector<SimulationMilestone>& into) {
        // Note writes through this pointer, so it may only be called from within Look; between
        // calls the pointer may refer to a list that is gone.
        into_ = &into;
        seconds_ = seconds;
        const int level = prefs.GetInt(PrefKeys::Level, 1);
        // Each level passed since the last look gets its own note: from 3 to 5 it notes 4 and 5.
        // The mark never goes down.
        for (; level_ < level; ++level_) Note("level " + std::to_string(level_ + 1));
        // Starts at 1, so the first city is never noted; index 1 reads as "city 2".
        for (int n = 1; n < GameData::kCities; ++n)
            if (!cities_[n] && prefs.GetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, n), 0) == 1) {
                cities_[n] = true;
                Note("city " + std::to_string(n + 1) + " bought");
            }
        const PlayerStats::Totals t = PlayerStats::Read(prefs);
        Once(firstReset_, t.counters[PlayerStats::kLineResets] > 0, "first line reset");
        Once(firstGolden_, t.counters[PlayerStats::kGoldenTrains] > 0, "first golden train");
        Once(firstAd_, t.counters[PlayerStats::kAds] > 0, "first advertisement");
        const int gems = prefs.GetInt(PrefKeys::Gems, 0);
        // With 250 gems on the first look this notes 10 and 100 and leaves the step at 1000.
        // Spending gems and earning them back notes nothing twice.
        for (; gemsStep_ <= gems; gemsStep_ *= 10) Note("gems " + std::to_string(gemsStep_));
        // Step and power move together, by a factor of 1000 and by 3: cash of 2.5 million notes
        // 1e3 and 1e6, then waits for 1e9.
        for (const double cash = Cash(prefs); cashStep_ <= cash; cashStep_ *= 1000)
            Note("cash 1e" + std::to_string(cashPower_ += 3));
    }

  private:
    void Once(bool& done, bool now, const std::string& what) {
        if (done || !now) return;
        done = true;
        Note(what);
    }
    void Note(const std::string& what) {
        into_->push_back({what, seconds_});
        // Flushed line by line, so milestones can be followed while the run goes on.
        if (!quiet_) out_ << Simulation::MilestoneLine(into_->back()) << std::endl;
    }

    std::ostream& out_;
    bool quiet_;
    std::vector<SimulationMilestone>* into_ = nullptr;
    double seconds_ = 0;
    int level_ = 1;
    bool cities_[GameData::kCities] = {};
    bool firstReset_ = false, firstGolden_ = false, firstAd_ = false;
    int gemsStep_ = 10;
    double cashStep_ = 1000;
    int cashPower_ = 0;
};

}  // namespace

float Simulation::SecondsStep(engine::Engine& engine, float step, long framesLastSecond) {
    // A scene starts its trains at the end of its first frame, so they run from then on: as
    // late as that frame is long. Around a load the frames are the movement's own, so that the
    // trains start when a run of short frames would start them.
    const bool loading = engine.loadPending() || engine.sceneFrames() <= framesLastSecond;
    // The minimum keeps a step that is already shorter, such as 1/60 s, as it is.
    return loading ? std::min(step, kMovementStep) : step;
}

std::string Simulation::MilestoneLine(const SimulationMilestone& m) {
    const bool level = m.what.rfind("level ", 0) == 0;
    return m.what + (level ? " reached at " : " at ") + Number(std::round(m.seconds), "%.0f") +
           " s";
}

SimulationResult Simulation::Run(const Settings& settings, std::ostream& out) {
    // Each run starts from a new process's state, as `loopline simulate` does.
    ResetGameWideState();
    // Declared outside the runner's block, so the folder is removed only after the runner that
    // uses it has been destroyed.
    std::optional<ScratchDir> scratch;
    HeadlessRunner::Settings run;
    if (settings.dataDir.empty()) {
        scratch.emplace();
        run.dataDir = scratch->path();
    } else {
        run.dataDir = settings.dataDir;
    }
    run.contentDir = settings.contentDir;
    run.seed = settings.seed;
    run.clock = engine::LocalTime{kStartClock};
    run.commitPace = HeadlessRunner::kHeadlessCommitPace;
    // A stream without a buffer discards whatever is written to it. It must outlive the runner,
    // which is handed it below.
    std::ostream silent(nullptr);  // the game's own log lines are not the simulator's
    SimulationResult result;
    const auto wallStart = std::chrono::steady_clock::now();
    {
        HeadlessRunner runner(run, silent);
        engine::Engine& engine = runner.engine();
        engine.SetMovementStep(kMovementStep);
        engine.SetUnseen(true);
        Bot bot(settings.strategy, engine);
        MilestoneWatch watch(out, settings.quiet);
        // Must come before the first step, or progress already in a given data folder would be
        // reported as this run's.
        watch.Prime(engine.prefs());
        const double end = settings.hours * 3600;
        double nextAct = 0, nextSample = kSampleEvery, earnedBefore = 0;
        float step = SecondsStep(engine, settings.step, 0);
        long framesBefore = 0;  // the frame count at the bot's last look
        // Game time is a sum of frame lengths, so the small slack here and below keeps rounding
        // from adding a frame or delaying a look.
        while (engine.time().realtime < end - 1e-9) {
            runner.Step(step);
            const double now = engine.time().realtime;
            // The mark starts at 0, so the bot first acts right after the first frame, then when
            // 1, 2, 3 seconds are reached.
            if (now + 1e-9 >= nextAct) {
                nextAct += kActEvery;
                bot.Act();
                watch.Look(engine.prefs(), now, result.milestones);
                // Chosen after the bot has acted, so a scene load it has just asked for already
                // shortens the coming frames.
                step = SecondsStep(engine, settings.step, engine.time().frameCount - framesBefore);
                framesBefore = engine.time().frameCount;
            }
            if (now + 1e-9 >= nextSample) {
                nextSample += kSampleEvery;
                const engine::PreferencesStore& prefs = engine.prefs();
                // Income comes from total earnings and not from the change in cash, so purchases
                // do not lower it: 1200 rising to 4200 over the minute is 50 a second.
                const double earned = Earned(prefs);
                result.samples.push_back({std::round(now), prefs.GetInt(PrefKeys::Level, 1),
                                          Cash(prefs), (earned - earnedBefore) / kSampleEvery,
                                          prefs.GetInt(PrefKeys::Gems, 0), bot.purchases(),
                                          prefs.GetInt(PrefKeys::SelectedCity, 0), earned});
                earnedBefore = earned;
            }
        }
        runner.Finish();
    }
    // Taken after the block closes, so it covers building, playing and tearing down the runner,
    // but not removing the scratch folder.
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

void Simulation::WriteCsv(const SimulationResult& result, std::ostream& out) {
    // The names must keep the order of the fields written below. The sample's total earnings are
    // not a column.
    out << "time_s,level,cash,income_per_s,gems,purchases,city\n";
    for (const SimulationSample& s : result.samples)
        out << Number(s.seconds, "%.0f") << ',' << s.level << ',' << Number(s.cash, "%.6e") << ','
            << Number(s.incomePerSecond, "%.6e") << ',' << s.gems << ',' << s.purchases << ','
            << s.city << '\n';
}

int Simulation::Main(const Options& options, std::ostream& out) {
    // Both output paths are checked before the run, which may be long, and not once its results
    // are waiting.
    if (options.csv) CheckScreenshotPath(*options.csv, "CSV");
    if (options.plot) CheckScreenshotPath(*options.plot, "plot");
    Settings settings;
    settings.hours = options.hours;
    settings.strategy = Bot::Parse(options.strategy).value_or(Bot::Strategy::Greedy);
    settings.seed = options.seed;
    // Without the option the folder stays empty, which makes Run use a scratch one.
    if (options.dataDir) settings.dataDir = engine::ResolveDataDir(options.dataDir).string();
    settings.contentDir = engine::FindContentDir(options.contentDir).string();
    if (options.step) settings.step = static_cast<float>(*options.step);
    const SimulationResult result = Run(settings, out);

    // A run of less than a game minute takes no sample; the summary then shows the defaults, level
    // 1 and city 1.
    const SimulationSample last =
        result.samples.empty() ? SimulationSample{} : result.samples.back();
    out << "simulate: " << Bot::Name(settings.strategy) << ", " << Number(settings.hours, "%g")
        << " game hours in " << Number(result.wallSeconds, "%.2f") << " s, level " << last.level
        << ", city " << last.city + 1 << ", cash " << Number(last.cash, "%.3g") << ", gems "
        << last.gems << ", " << last.purchases << " purchases, earned "
        << Number(last.earned, "%.6e") << ", " << result.milestones.size() << " milestones"
        << std::endl;
    if (options.csv) {
        std::ofstream csv(*options.csv);
        WriteCsv(result, csv);
        // A file that could not be opened leaves the stream failed through all the writing, so
        // this one check covers that case too.
        if (!csv) throw std::runtime_error("cannot write the CSV '" + *options.csv + "'");
    }
    if (options.plot) WriteBalancePlot(result, Bot::Name(settings.strategy), *options.plot);
    return 0;
}

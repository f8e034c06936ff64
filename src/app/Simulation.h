#pragma once
// The balance simulator: the game's own session, headless and drawing nothing, played by a bot
// for a number of game hours; milestones as they happen, one sample a game minute.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/Bot.h"

struct Options;
namespace engine {
class Engine;
}

struct SimulationSample {
    double seconds = 0;
    int level = 1;
    double cash = 0;
    double incomePerSecond = 0;  // cash earned over the minute before, a second
    int gems = 0;
    long purchases = 0;
    int city = 0;
    double earned = 0;  // cash earned in all so far
};

struct SimulationMilestone {
    std::string what;  // "level 20", "city 2 bought", "first line reset", "gems 100"
    double seconds = 0;
};

struct SimulationResult {
    std::vector<SimulationSample> samples;
    std::vector<SimulationMilestone> milestones;
    double wallSeconds = 0;
};

class Simulation {
  public:
    struct Settings {
        double hours = 1;
        Bot::Strategy strategy = Bot::Strategy::Greedy;
        uint64_t seed = 1;
        std::string dataDir;  // empty: a fresh folder of its own, removed at the end
        std::string contentDir;
        // Game seconds a frame: the 1/60 s one, or the longer frame the simulator takes
        // (kFastStep), in which the trains still move in steps of kMovementStep.
        float step = kFastStep;
        bool quiet = false;  // no milestone lines
    };
    // The trains' step: who waits for whom on a line and where each lap ends hang on it. A
    // 40th of a second keeps a greedy hour's milestones and earnings within half a percent of
    // the 1/60 s frame's (tests/app/SimulationTest.cpp); a 30th already earns 0.8 % less.
    static constexpr float kMovementStep = 1.0f / 40;
    // The simulator's frame: everything else (the bot, the upgrades, the trigger pass, the
    // screen) a quarter of a second at a time. A divisor of the bot's second.
    static constexpr float kFastStep = 1.0f / 4;
    // The bot looks at the game once a game second.
    static constexpr double kActEvery = 1;

    // Runs the whole simulation; milestone lines go to `out` as they happen.
    static SimulationResult Run(const Settings& settings, std::ostream& out);
    // The CSV: a header and one row a sample.
    static void WriteCsv(const SimulationResult& result, std::ostream& out);
    // The frame for the game second to come, after the bot's look: `step`, or the movement's
    // where a scene has loaded in the second gone or is about to load.
    static float SecondsStep(engine::Engine& engine, float step, long framesLastSecond);
    // "level 20 reached at 2160 s"
    static std::string MilestoneLine(const SimulationMilestone& m);

    // The whole of `loopline simulate`: an exit code.
    static int Main(const Options& options, std::ostream& out);
};

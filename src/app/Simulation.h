#pragma once
// The balance simulator: the game's own session, headless and drawing nothing, played by a bot
// for a number of game hours; milestones as they happen, one sample a game minute.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/Bot.h"

struct Options;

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
        // Game seconds a step: the 1/60 s frame, or the longer step the simulator takes
        // (kFastStep) where the results stay the same.
        float step = kFastStep;
        bool quiet = false;  // no milestone lines
    };
    // A 40th of a second, two thirds of the frames of the 1/60 s one: a greedy hour's
    // milestones and earnings agree with the frame's within half a percent
    // (tests/app/SimulationTest.cpp). A 30th already earns 0.8 % less in that hour.
    static constexpr float kFastStep = 1.0f / 40;
    // The bot looks at the game once a game second.
    static constexpr double kActEvery = 1;

    // Runs the whole simulation; milestone lines go to `out` as they happen.
    static SimulationResult Run(const Settings& settings, std::ostream& out);
    // The CSV: a header and one row a sample.
    static void WriteCsv(const SimulationResult& result, std::ostream& out);
    // "level 20 reached at 2160 s"
    static std::string MilestoneLine(const SimulationMilestone& m);

    // The whole of `loopline simulate`: an exit code.
    static int Main(const Options& options, std::ostream& out);
};

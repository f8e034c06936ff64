// The balance simulator as `loopline simulate` runs it: the idle bot's level-ups replayed by a
// script on the headless game (each press finds the level-up button shown at the bot's second
// and not a second before), a seed giving the same run twice, the CSV's columns, the longer
// step agreeing with the 1/60 s frame, and the command line's mistakes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/LooplineProcess.h"
#include "support/TestSupport.h"

namespace {

using app_tests::Finished;
using app_tests::RunLoopline;

struct Milestone {
    std::string what;
    long seconds;
};

// The "... at S s" lines of a run, in order.
std::vector<Milestone> Milestones(const std::string& out) {
    std::vector<Milestone> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.rfind(" at ");
        if (at == std::string::npos || line.size() < 2 || line.substr(line.size() - 2) != " s")
            continue;
        std::string what = line.substr(0, at);
        if (what.size() > 8 && what.substr(what.size() - 8) == " reached")
            what.resize(what.size() - 8);
        found.push_back({what, std::stol(line.substr(at + 4))});
    }
    return found;
}

Finished Simulate(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"simulate"};
    args.insert(args.end(), extra.begin(), extra.end());
    Finished f = RunLoopline(args);
    EXPECT_EQ(f.exitCode, 0) << f.err;
    return f;
}

std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, sep);) cells.push_back(cell);
    return cells;
}

constexpr const char* kFrameStep = "0.016666668";

// A script that waits until each of `levels` and presses the level-up there, then prints the
// level.
std::string LevelUpScript(const std::vector<Milestone>& levels) {
    std::ostringstream s;
    long frames = 0;
    for (const Milestone& m : levels) {
        const long at = m.seconds * 60;
        s << "frames " << at - frames << "\npress LevelUpButton\npress TakeLevelUpBut\n";
        frames = at + 2;
    }
    s << "print LevelText\n";
    return s.str();
}

TEST(SimulationTest, TheIdleBotsLevelUpsAreWhereAScriptedRunFindsThem) {
    const Finished bot = Simulate({"--hours", "2", "--strategy", "idle", "--step", kFrameStep});
    std::vector<Milestone> levels;
    for (const Milestone& m : Milestones(bot.out))
        if (m.what.rfind("level ", 0) == 0) levels.push_back(m);
    ASSERT_GE(levels.size(), 3u) << bot.out;

    testing_support::TempDir dir;
    // Every level-up the bot took at its second, so the script reaches the bot's level.
    const std::string script = dir.str() + "/levels.script";
    app_tests::WriteFile(script, LevelUpScript(levels));
    testing_support::TempDir data;
    const Finished replay = RunLoopline({"--headless", "--script", script, "--clock",
                                         "2026-01-31T08:00:00", "--data-dir", data.str()});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_NE(replay.out.find("LevelText: " + levels.back().what), std::string::npos) << replay.out;

    // A second before each of them, the button is not there yet: the bot took each at once.
    for (size_t k = 0; k < levels.size(); ++k) {
        std::vector<Milestone> early(levels.begin(), levels.begin() + static_cast<long>(k) + 1);
        early.back().seconds -= 1;
        app_tests::WriteFile(script, LevelUpScript(early));
        testing_support::TempDir fresh;
        const Finished tooSoon = RunLoopline({"--headless", "--script", script, "--clock",
                                              "2026-01-31T08:00:00", "--data-dir", fresh.str()});
        EXPECT_EQ(tooSoon.exitCode, 2) << levels[k].what;
        EXPECT_NE(tooSoon.err.find("'LevelUpButton' is not shown"), std::string::npos)
            << levels[k].what << ": " << tooSoon.err;
    }
}

TEST(SimulationTest, TheSameSeedPlaysTheSameGameAndTheCsvHasARowAGameMinute) {
    testing_support::TempDir dir;
    std::vector<std::string> texts;
    for (int run = 0; run < 2; ++run) {
        const std::string csv = dir.str() + "/run" + std::to_string(run) + ".csv";
        const Finished f =
            Simulate({"--hours", "0.5", "--strategy", "active", "--seed", "7", "--csv", csv});
        texts.push_back(app_tests::ReadFile(csv));
        EXPECT_FALSE(Milestones(f.out).empty()) << f.out;
    }
    EXPECT_EQ(texts[0], texts[1]);

    std::istringstream rows(texts[0]);
    std::string header;
    std::getline(rows, header);
    EXPECT_EQ(header, "time_s,level,cash,income_per_s,gems,purchases,city");
    long minute = 0, purchases = 0;
    for (std::string row; std::getline(rows, row);) {
        SCOPED_TRACE(row);
        const std::vector<std::string> cells = Split(row, ',');
        ASSERT_EQ(cells.size(), 7u);
        EXPECT_EQ(std::stol(cells[0]), 60 * ++minute);
        EXPECT_GE(std::stoi(cells[1]), 1);
        EXPECT_GE(std::stod(cells[2]), 0);
        EXPECT_GE(std::stod(cells[3]), 0);
        EXPECT_GE(std::stoi(cells[4]), 0);
        EXPECT_GE(std::stol(cells[5]), purchases);  // purchases so far never go down
        purchases = std::stol(cells[5]);
        EXPECT_GE(std::stoi(cells[6]), 0);
        EXPECT_LT(std::stoi(cells[6]), 12);
    }
    EXPECT_EQ(minute, 30);
    EXPECT_GT(purchases, 0);
}

TEST(SimulationTest, TheLongerStepKeepsAGreedyHoursMilestonesAndEarningsWithinHalfAPercent) {
    testing_support::TempDir dir;
    std::map<std::string, std::vector<Milestone>> runs;
    std::map<std::string, double> earned;
    for (const char* step : {kFrameStep, ""}) {
        std::vector<std::string> args = {"--hours", "1", "--strategy", "greedy"};
        if (*step) args.insert(args.end(), {"--step", step});
        const Finished f = Simulate(args);
        runs[step] = Milestones(f.out);
        const size_t at = f.out.find("earned ");
        ASSERT_NE(at, std::string::npos) << f.out;
        earned[step] = std::stod(f.out.substr(at + 7));
    }
    const std::vector<Milestone>& frame = runs[kFrameStep];
    const std::vector<Milestone>& fast = runs[""];
    ASSERT_EQ(frame.size(), fast.size());
    ASSERT_GE(frame.size(), 10u);
    for (size_t i = 0; i < frame.size(); ++i) {
        SCOPED_TRACE(frame[i].what);
        EXPECT_EQ(frame[i].what, fast[i].what);
        // Within half a percent, or the second the bot looks at the game once a second.
        EXPECT_LE(std::abs(fast[i].seconds - frame[i].seconds),
                  std::max(1.0, 0.005 * static_cast<double>(frame[i].seconds)));
    }
    EXPECT_NEAR(earned[""], earned[kFrameStep], 0.005 * earned[kFrameStep]);
}

TEST(SimulationTest, AMistakeOnTheCommandLineStopsBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
        int exitCode;
    };
    const Case cases[] = {
        {{"simulate"}, "simulate needs --hours H", 2},
        {{"simulate", "--hours", "0"}, "--hours needs a number of hours", 2},
        {{"simulate", "--hours", "1", "--strategy", "lazy"}, "--strategy needs idle, greedy", 2},
        {{"simulate", "--hours", "1", "--step", "2"}, "--step needs a number of seconds", 2},
        {{"simulate", "--hours", "1", "--frames", "5"}, "--frames is not an option", 2},
        // A file that cannot be written stops the run before it starts, not after an hour.
        {{"simulate", "--hours", "1", "--csv", "/no/such/folder/run.csv"},
         "cannot write the CSV '/no/such/folder/run.csv': no folder",
         1},
        {{"simulate", "--hours", "1", "--plot", "/no/such/folder/run.png"},
         "cannot write the plot",
         1},
    };
    for (const Case& c : cases) {
        const Finished f = RunLoopline(c.args);
        EXPECT_EQ(f.exitCode, c.exitCode) << c.message;
        EXPECT_NE(f.err.find(c.message), std::string::npos) << f.err;
    }
}

}  // namespace

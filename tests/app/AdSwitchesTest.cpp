// The stand-in advertising's switches, on the command line and in remote_config.json: with no
// fill, or with failing loads, no ad is offered; with failing displays the ad is offered but no
// card shows and nothing is paid; by default the card shows and the doubled bonus is paid.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/LooplineProcess.h"
#include "support/TestSupport.h"

namespace {

// A full bar: the level-up panel opens and offers its bonus, doubled by an ad when one is ready.
constexpr const char* kScript =
    "set XP0 int 999\n"
    "scene Game\n"
    "wait 3\n"
    "press LevelUpButton\n"
    "press AdLevelUpBut\n"
    "wait 6\n"
    "press SponsorCloseBut\n"
    "print LevelText\n";

struct SwitchCase {
    const char* name;
    std::vector<std::string> args;
    const char* remoteConfig;  // nullptr: no file
    int exitCode;
    const char* inOutput;  // on standard output (exit 0) or standard error (exit 2)
};

TEST(AdSwitchesTest, EachSwitchShowsThePlayerWhatItSays) {
    const SwitchCase cases[] = {
        {"default", {}, nullptr, 0, "LevelText: level 2"},
        {"command line: no fill", {"--ads", "never-fills"}, nullptr, 2, "AdLevelUpBut"},
        {"command line: loads fail", {"--ads", "load-fails"}, nullptr, 2, "AdLevelUpBut"},
        {"command line: displays fail", {"--ads", "display-fails"}, nullptr, 2, "SponsorCloseBut"},
        {"remote: no fill", {}, R"({"StandInAds": "never-fills"})", 2, "AdLevelUpBut"},
        {"remote over the command line",
         {"--ads", "never-fills"},
         R"({"StandInAds": "fills"})",
         0,
         "LevelText: level 2"},
        {"remote value unknown",
         {},
         R"({"StandInAds": "sometimes"})",
         0,
         "ads: remote StandInAds 'sometimes'"},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir data;
        const std::string script = (data.path() / "ads.script").string();
        app_tests::WriteFile(script, kScript);
        if (c.remoteConfig)
            app_tests::WriteFile((data.path() / "remote_config.json").string(), c.remoteConfig);
        std::vector<std::string> args = {"--headless", "--script", script, "--data-dir",
                                         data.str()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const app_tests::Finished f = app_tests::RunLoopline(args);
        EXPECT_EQ(f.exitCode, c.exitCode) << f.out << f.err;
        const std::string& where = c.exitCode == 0 ? f.out : f.err;
        EXPECT_NE(where.find(c.inOutput), std::string::npos) << f.out << f.err;
    }
}

TEST(AdSwitchesTest, AnUnknownSwitchIsABadCommandLine) {
    const app_tests::Finished f = app_tests::RunLoopline({"--headless", "--ads", "often"});
    EXPECT_EQ(f.exitCode, 2);
    EXPECT_NE(f.err.find("--ads needs fills, never-fills, load-fails or display-fails"),
              std::string::npos)
        << f.err;
}

}  // namespace

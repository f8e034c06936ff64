// The loopline binary as players and tools use it: help, bad command lines, the data folder,
// the prefs tool, scripts, headless runs and stopping by a signal.
#include <signal.h>
#include <algorithm>

#include <fstream>

#include <gtest/gtest.h>

#include "app/LooplineProcess.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using app_tests::Finished;
using app_tests::LooplineProcess;
using app_tests::RunLoopline;
using app_tests::WriteFile;
using testing_support::TempDir;

// One line, and none of what an uncaught exception or an abort prints.
void ExpectOneCleanLine(const std::string& err, const std::string& context) {
    // This has to come first: on an empty string size() - 1 wraps round to npos, which is also
    // what find returns, so the next check would pass. The assertion only leaves this helper, and
    // the calling test goes on.
    ASSERT_FALSE(err.empty()) << context;
    // The first newline must be the last byte, which rules out both a second line and a missing
    // line end. For "abc\n" both sides are 3; for "abc" find gives npos against 2.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << context << ": " << err;
    for (const char* crash : {"terminate", "Aborted", "what()", "core dumped"})
        EXPECT_EQ(err.find(crash), std::string::npos) << context << ": " << err;
}

// What the data folder's file holds, read back without the game.
std::vector<std::pair<std::string, engine::PrefValue>> Stored(const fs::path& dir) {
    // The store lives only as long as this call, so the file is not held open here when a test
    // starts the game again. Tests call this after the process that wrote the file has ended.
    engine::PreferencesStore store(
        std::make_unique<engine::SqlitePrefsBackend>(dir / "prefs.sqlite"));
    return store.Entries();
}

std::string LastLine(const std::string& out) {
    std::string s = out;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    // Without a newline rfind gives npos, and npos + 1 wraps to 0, so a single line comes back
    // whole. "a\nb\n" is trimmed to "a\nb" and gives "b"; empty output gives an empty string.
    return s.substr(s.rfind('\n') + 1);
}

// Each test gets a fixture of its own and with it an empty temporary folder. The data folder is a
// path inside it that the fixture only names and does not make, so a test can tell from its
// existence whether the game touched it.
class AppTest : public ::testing::Test {
  protected:
    std::string Data() const { return dir.str() + "/data"; }
    // The folder goes at the end of the line, after whatever the case passes, so a case that ends
    // in an option without its value is followed by another option.
    std::vector<std::string> With(std::vector<std::string> args) const {
        args.push_back("--data-dir");
        args.push_back(Data());
        return args;
    }
    // Scripts lie beside the data folder, not in it, so writing one does not create that folder.
    // The path depends on the name alone: scripts that must exist at the same time need different
    // names.
    std::string Script(const std::string& text, const std::string& name = "test.script") {
        std::string path = dir.str() + "/" + name;
        WriteFile(path, text);
        return path;
    }
    TempDir dir;
};

TEST_F(AppTest, HelpInEveryModeSaysWhatTheModeTakes) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {{"--help"},
         {"usage: loopline", "--headless", "prefs", "--data-dir", "XDG_DATA_HOME",
          "--content-dir DIR"}},
        {{"-h"}, {"usage: loopline"}},
        {{"--headless", "--help"},
         {"--seconds S", "--script FILE", "press NAME", "drag X1 Y1 X2 Y2", "--content-dir DIR"}},
        // Help wins over whatever else is wrong on the line.
        {{"--headless", "--seconds", "soon", "--help"}, {"--seconds S"}},
        {{"prefs", "--help"}, {"prefs set KEY int|float|string VALUE", "key<TAB>type<TAB>value"}},
        {{"prefs", "set", "--help"}, {"prefs set KEY"}},
    };
    for (const Case& c : cases) {
        Finished f = RunLoopline(c.args);
        std::string line = testing::PrintToString(c.args);
        EXPECT_EQ(f.exitCode, 0) << line;
        // Help that was asked for is normal output, so it goes to standard output and leaves
        // standard error empty.
        EXPECT_EQ(f.err, "") << line;
        for (const std::string& m : c.mentions)
            EXPECT_NE(f.out.find(m), std::string::npos) << line << " lacks " << m;
    }
    // The prefs help is not the headless one.
    EXPECT_EQ(RunLoopline({"prefs", "--help"}).out.find("--seconds"), std::string::npos);
}

TEST_F(AppTest, ABadCommandLineIsOneLineAndExitTwoBeforeAnythingIsTouched) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Several values sit just past a limit: 2147483648 is one more than the largest 32-bit int,
    // 1e39 is above the largest float of about 3.4e38, and 30 February has the right form but is
    // no date.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless"},
         "--headless needs --seconds S, --frames N, --script FILE or --screenshot FILE"},
        {{"--headless", "--screenshot", "a.png", "--size", "0x960"}, "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--screenshot", "a.png", "--size", "540"}, "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--screenshot", "a.png", "--size", "540x960x2"},
         "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--seconds", "1", "--size", "540x960"},
         "--size is the size of a --screenshot"},
        {{"--screenshot", "a.png"}, "--screenshot is not an option of 'loopline'"},
        {{"--headless", "--seconds"}, "--seconds needs a value"},
        {{"--headless", "--seconds", "abc"}, "--seconds needs a number of seconds"},
        {{"--headless", "--seconds", "-1"}, "--seconds needs a number of seconds"},
        {{"--headless", "--seconds", "inf"}, "--seconds needs a number of seconds"},
        {{"--headless", "--frames", "2.5"}, "--frames needs a whole number"},
        {{"--headless", "--seconds=1", "--script", "x"}, "do not go together"},
        {{"--headless", "--seconds", "1", "--seed", "-3"}, "--seed needs a whole number"},
        {{"--headless", "--seconds", "1", "--clock", "2026-02-30T00:00:00"},
         "--clock needs a local time"},
        {{"--headless", "--ready-line=yes", "--seconds", "1"}, "--ready-line takes no value"},
        {{"--headless", "--script", "/no/such/file.script"}, "cannot read the script"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--headless", "--seconds", "1", "--content-dir="}, "--content-dir needs a folder"},
        {{"prefs", "--seed", "3"}, "--seed is not an option of 'loopline prefs'"},
        {{"prefs", "--headless"}, "--headless is not an option of 'loopline prefs'"},
        {{"prefs", "list"}, "unknown prefs command 'list'"},
        {{"prefs", "set", "Gems"}, "prefs set needs KEY int|float|string VALUE"},
        {{"prefs", "set", "Gems", "int", "12x"}, "'12x' is not an int"},
        {{"prefs", "set", "Gems", "int", "2147483648"}, "'2147483648' is not an int"},
        {{"prefs", "set", "Gems", "int", ""}, "'' is not an int"},
        {{"prefs", "set", "Speed", "float", "nan"}, "'nan' is not a float"},
        {{"prefs", "set", "Speed", "float", "1e39"}, "'1e39' is not a float"},
        {{"prefs", "set", "Sound", "bool", "1"}, "unknown type 'bool'"},
    };
    for (const Case& c : cases) {
        // For the bare --seconds case the next word is now --data-dir, so the expected "needs a
        // value" also shows that an option is not swallowed as the value.
        Finished f = RunLoopline(With(c.args));
        std::string line = testing::PrintToString(c.args);
        EXPECT_EQ(f.exitCode, 2) << line;
        ExpectOneCleanLine(f.err, line);
        EXPECT_NE(f.err.find(c.says), std::string::npos) << line << ": " << f.err;
        EXPECT_EQ(f.out, "") << line;
        // The cases share one data folder, which works because none of them may create it. If one
        // did, the cases after it would fail here too, so the first failure is the one to look at.
        EXPECT_FALSE(fs::exists(Data())) << line << ": the data folder was made";
    }
}

TEST_F(AppTest, AnUnusableDataFolderIsOneLineAndNonZeroInEveryHeadlessMode) {
    WriteFile(dir.str() + "/plain-file", "not a folder");
    // A path below a plain file cannot be created by any user, not even root, so this fails the
    // same way whatever account runs the tests. A folder without write permission would not stop
    // root.
    const std::string underFile = dir.str() + "/plain-file/data";
    const std::vector<std::vector<std::string>> runs = {
        {"prefs"},
        {"prefs", "set", "Gems", "int", "1"},
        {"--headless", "--seconds", "1"},
        {"--headless", "--script", Script("frames 1\n")},
        // Play opens the window before the store; the window tests cover it.
    };
    for (std::vector<std::string> args : runs) {
        // With() is not used because it would name the usable data folder. The loop takes each run
        // by value so that it can be extended here.
        args.insert(args.end(), {"--data-dir", underFile});
        Finished f = RunLoopline(args);
        std::string line = testing::PrintToString(args);
        // The command line is correct here and the surroundings are not, hence 1 and not the 2 of
        // a bad command line.
        EXPECT_EQ(f.exitCode, 1) << line;
        ExpectOneCleanLine(f.err, line);
        EXPECT_NE(f.err.find(underFile), std::string::npos) << line << ": " << f.err;
    }
}

TEST_F(AppTest, PrefsSetKeepsEachTypeAndTheListIsSortedByKey) {
    // The keys are set out of order, so a list in order of insertion would not pass. Gems is set
    // twice, which makes six entries out of seven sets.
    const std::vector<std::vector<std::string>> sets = {
        {"Money1", "int", "-5"},
        {"Gems", "int", "2147483647"},
        {"LastSession", "string", "a b\tc"},
        {"Speed", "float", "0.1"},
        {"Money0", "int", "35"},
        {"Speed2", "float", "-1e3"},
        {"Gems", "string", "twelve"},  // a later set of another type replaces the key
    };
    for (const auto& s : sets) {
        // Each set is a process of its own, so a value survives to the list only by way of the
        // file.
        Finished f = RunLoopline(With({"prefs", "set", s[0], s[1], s[2]}));
        ASSERT_EQ(f.exitCode, 0) << f.err;
        EXPECT_EQ(f.out + f.err, "");
    }
    Finished list = RunLoopline(With({"prefs"}));
    EXPECT_EQ(list.exitCode, 0);
    // The tab inside the LastSession value is printed as a backslash and a t, because a real tab
    // would look like another column. Numbers are printed from the stored value, not as typed:
    // -1e3 comes back as -1000.
    EXPECT_EQ(list.out,
              "Gems\tstring\ttwelve\n"
              "LastSession\tstring\ta b\\tc\n"
              "Money0\tint\t35\n"
              "Money1\tint\t-5\n"
              "Speed\tfloat\t0.1\n"
              "Speed2\tfloat\t-1000\n");
    // The file itself holds the types, not only the text.
    auto stored = Stored(Data());
    // The indexes below need this size. In key order Gems, LastSession and Money0 come first, so 3
    // is Money1 and 4 is Speed.
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_EQ(stored[3].second, engine::PrefValue::Int(-5));
    EXPECT_EQ(stored[4].second, engine::PrefValue::Float(0.1f));
}

TEST_F(AppTest, WithoutDataDirTheStoreLivesUnderXdgDataHomeElseHome) {
    const std::string xdg = dir.str() + "/xdg", home = dir.str() + "/home";
    // Both variables are set here and XDG_DATA_HOME wins. The values 3 and 4 differ so that each
    // file shows which run wrote it.
    ASSERT_EQ(
        RunLoopline({"prefs", "set", "Gems", "int", "3"}, {{"XDG_DATA_HOME", xdg}, {"HOME", home}})
            .exitCode,
        0);
    // An empty XDG_DATA_HOME counts as not set, so the store goes to .local/share under HOME.
    ASSERT_EQ(
        RunLoopline({"prefs", "set", "Gems", "int", "4"}, {{"XDG_DATA_HOME", ""}, {"HOME", home}})
            .exitCode,
        0);
    EXPECT_EQ(Stored(xdg + "/loopline")[0].second, engine::PrefValue::Int(3));
    EXPECT_EQ(Stored(home + "/.local/share/loopline")[0].second, engine::PrefValue::Int(4));
}

TEST_F(AppTest, HeadlessSecondsRunsTheFixedStepAndSummarisesTheStore) {
    Finished fresh = RunLoopline(With({"--headless", "--seconds", "10"}));
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
    // A fresh city's one train passes its one station within ten seconds: one fare of 1.
    EXPECT_EQ(LastLine(fresh.out),
              "headless: 600 frames, 10.0 s game time, scene Game, cash 1, gems 0, level 1");

    // These sets overwrite what the first run saved in the same folder. The expected cash shows
    // Money1 counting thousands: 2 and 35 make 2035, printed as 2.03K.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"Money0", "35"}, {"Money1", "2"}, {"Gems", "4"}, {"Level", "3"}})
        ASSERT_EQ(RunLoopline(With({"prefs", "set", key, "int", value})).exitCode, 0);
    // The step is a sixtieth of a second, so 90 frames are 1.5 s, just as the 10 s above were 600
    // frames.
    Finished f = RunLoopline(With({"--headless", "--frames", "90", "--seed", "7"}));
    EXPECT_EQ(f.exitCode, 0) << f.err;
    EXPECT_EQ(f.err, "");
    EXPECT_EQ(LastLine(f.out),
              "headless: 90 frames, 1.5 s game time, scene Game, cash 2.03K, gems 4, level 3");
}

TEST_F(AppTest, WhatAScriptStoresIsOnDiskAfterItEndsEvenWithoutAFurtherFrame) {
    // The last set comes after the last frame, so only the end of the run can write it. The fixed
    // clock gives LastSession a value that can be compared.
    Finished f = RunLoopline(With({"--headless", "--clock", "2026-01-31T08:00:00", "--script",
                                   Script("set Gems int 9\nframes 2\nset Level int 4\n")}));
    EXPECT_EQ(f.exitCode, 0) << f.err;
    Finished list = RunLoopline(With({"prefs"}));
    // The city screen unlocks the first city as it starts; the quit records the time.
    EXPECT_EQ(list.out,
              "Gems\tint\t9\nLastSession\tstring\t2026-01-31T08:00:00+00:00\nLevel\tint\t4\n"
              "UnlockedCity0\tint\t1\n");
}

TEST_F(AppTest, AScriptErrorNamesFileAndLineAndExitsTwo) {
    struct Case {
        std::string script;
        std::string says;  // after "FILE:"
    };
    const Case cases[] = {
        {"frames 1\njump 3\n", "2: unknown command 'jump'"},
        {"# a comment\n\n   wait abc\n", "3: wait: seconds must be a number, not 'abc'"},
        {"tap 500\n", "1: usage: tap X Y"},
        {"tap 1081 10\n", "1: tap: (1081, 10) is off the 1080x1920 screen"},
        {"set Gems int lots\n", "1: set: 'lots' is not an int"},
        {"frames 1\npress NoSuchButton\n", "2: no object named 'NoSuchButton' in scene Game"},
        {"press Canvas\n", "1: 'Canvas' is not a button"},
        {"print GameData\n", "1: 'GameData' has no text"},
        {"scene Nowhere\n", "1: unknown scene 'Nowhere'"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, which is fine because the run that reads it ends
        // before the next case begins.
        std::string path = Script(c.script);
        Finished f = RunLoopline(With({"--headless", "--script", path}));
        EXPECT_EQ(f.exitCode, 2) << c.script;
        ExpectOneCleanLine(f.err, c.script);
        EXPECT_TRUE(f.err.starts_with(path + ":" + c.says)) << f.err;
    }
}

TEST_F(AppTest, ALaterBadLineStopsTheScriptBeforeItsFirstFrame) {
    // The whole script is checked first: nothing runs, nothing is stored.
    Finished f = RunLoopline(
        With({"--headless", "--script", Script("set Gems int 1\nframes 5\nprefs\nhop\n")}));
    EXPECT_EQ(f.exitCode, 2);
    EXPECT_EQ(f.out, "");
    EXPECT_FALSE(fs::exists(Data()));
}

TEST_F(AppTest, ADamagedStoreIsMovedAsideAndTheRunGoesOn) {
    // The game has not run yet, so the folder for the damaged file must be made here.
    fs::create_directories(Data());
    // A page of x has no SQLite header, so it cannot be opened as a database.
    WriteFile(Data() + "/prefs.sqlite", std::string(4096, 'x'));
    Finished f = RunLoopline(With({"--headless", "--script", Script("set Gems int 2\nprefs\n")}));
    EXPECT_EQ(f.exitCode, 0) << f.err;
    EXPECT_NE(f.out.find("moved it to"), std::string::npos) << f.out;
    EXPECT_NE(f.out.find("Gems\tint\t2\nUnlockedCity0\tint\t1\n"), std::string::npos) << f.out;
    // The damaged file must be kept, once, under a new name. It is found by its prefix because the
    // rest of the name is not fixed here.
    int aside = 0;
    for (const auto& e : fs::directory_iterator(Data()))
        aside += e.path().filename().string().starts_with("prefs.sqlite.broken-");
    EXPECT_EQ(aside, 1);
}

TEST_F(AppTest, AStopSignalEndsALongRunCleanlyWithTheStoreCommitted) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
        // The second signal must start from an empty folder, or the Gems stored in the first pass
        // could make it pass.
        fs::remove_all(Data());
        {
            // The run is far too long to end by itself, so only the signal can stop it. Waiting
            // for the ready line keeps the signal from striking during start-up.
            LooplineProcess run(With({"--headless", "--seconds", "100000000", "--ready-line"}));
            ASSERT_TRUE(run.WaitForLine("ready"));
            run.Signal(sig);
            Finished f = run.Wait();
            EXPECT_EQ(f.exitCode, 0) << f.err;
            EXPECT_EQ(f.err, "");
            std::string last = LastLine(f.out);
            EXPECT_TRUE(last.starts_with("headless: ") && last.ends_with(" (stopped)")) << last;
        }
        {
            // The script never reaches its last line; what it stored before the signal is kept.
            LooplineProcess run(With(
                {"--headless", "--script",
                 Script(
                     "set Gems int 5\nframes 1\nprefs Gems\nwait 100000000\nset Gems int 6\n")}));
            // This line proves that the first set has run and that the script has got past its
            // only short steps, leaving the long wait for the signal to interrupt.
            ASSERT_TRUE(run.WaitForLine("Gems\tint\t5"));
            run.Signal(sig);
            Finished f = run.Wait();
            EXPECT_EQ(f.exitCode, 0) << f.err;
            auto stored = Stored(Data());
            // The city screen stores a key of its own, so Gems is looked up by name and not by
            // position.
            auto gems = std::find_if(stored.begin(), stored.end(),
                                     [](const auto& kv) { return kv.first == "Gems"; });
            ASSERT_NE(gems, stored.end());
            EXPECT_EQ(gems->second, engine::PrefValue::Int(5));
        }
    }
}

}  // namespace

// The loopline binary in trouble made for real: scripts that are no plain file or far too big,
// keys it does not know, bad input of any length echoed short, floats below the float range, a
// save the user may not read, and a data folder on a small disk that fills up mid-run.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

#include "app/LooplineProcess.h"
#include "support/Immutable.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"
#include "support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using app_tests::Finished;
using app_tests::LooplineProcess;
using app_tests::RunLoopline;
using app_tests::WriteFile;
using testing_support::SmallDisk;
using testing_support::TempDir;

// One line, and none of what an uncaught exception or an abort prints.
void ExpectOneCleanLine(const std::string& err, const std::string& context) {
    // Needed before the newline check, which an empty string would pass: find gives npos, and so
    // does size() - 1 when size() is 0.
    ASSERT_FALSE(err.empty()) << context;
    // Failure messages show at most 300 bytes, since the inputs echoed in these tests can be
    // 100000 bytes long.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << context << ": " << err.substr(0, 300);
    for (const char* crash : {"terminate", "Aborted", "what()", "core dumped"})
        EXPECT_EQ(err.find(crash), std::string::npos) << context << ": " << err.substr(0, 300);
}

std::string LastLine(const std::string& out) {
    std::string s = out;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    // When there is no newline left, npos + 1 is 0 and the whole text is the last line.
    return s.substr(s.rfind('\n') + 1);
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search goes on one byte after each match, so overlapping matches count: "aa" is found
    // twice in "aaa". An empty part would match at every position, giving size() + 1.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The temporary folder is new for each test, and the data folder inside it is named but not
// created, because some tests check that it stays absent and others make it or mount a disk there.
class AppTroubleTest : public ::testing::Test {
  protected:
    std::string Data() const { return dir.str() + "/data"; }
    std::vector<std::string> With(std::vector<std::string> args) const {
        args.push_back("--data-dir");
        args.push_back(Data());
        return args;
    }
    std::string Script(const std::string& text, const std::string& name = "test.script") {
        std::string path = dir.str() + "/" + name;
        WriteFile(path, text);
        return path;
    }
    TempDir dir;
};

TEST_F(AppTroubleTest, AScriptThatIsNoPlainFileIsRefusedBeforeAnythingRuns) {
    const std::string folder = dir.str() + "/scripts.d";
    fs::create_directory(folder);
    const std::string pipe = dir.str() + "/pipe.script";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path, says;
    };
    const Case cases[] = {
        {folder, "cannot read the script: it is a folder"},
        {"/dev/zero", "cannot read the script: it is a device, not a file"},
        {pipe, "cannot read the script: it is a pipe, not a file"},
        {dir.str() + "/missing.script", "cannot read the script: No such file or directory"},
    };
    for (const Case& c : cases) {
        Finished f = RunLoopline(With({"--headless", "--script", c.path}));
        EXPECT_EQ(f.exitCode, 2) << c.path;
        ExpectOneCleanLine(f.err, c.path);
        EXPECT_EQ(f.err, c.path + ": " + c.says + "\n");
        EXPECT_FALSE(fs::exists(Data())) << c.path << ": the data folder was made";
    }
}

TEST_F(AppTroubleTest, AScriptTheUserMayNotReadIsRefused) {
    const std::string path = dir.str() + "/secret.script";
    // The work runs without root's rights because root can read a file whatever its mode, and the
    // refusal would not happen.
    auto outcome = testing_support::RunUnprivileged(dir.path(), [&]() -> std::string {
        WriteFile(path, "frames 1\n");
        if (chmod(path.c_str(), 0) != 0) return std::string("chmod: ") + std::strerror(errno);
        Finished f = RunLoopline(With({"--headless", "--script", path}));
        // The exit code and the message travel back as one string, and the checks are made on it
        // outside the call.
        return std::to_string(f.exitCode) + " " + f.err;
    });
    // The skip reason is looked at first, since the report means something only when the work was
    // really done.
    if (!outcome.skipReason.empty()) GTEST_SKIP() << outcome.skipReason;
    EXPECT_EQ(outcome.report, "2 " + path + ": cannot read the script: Permission denied\n");
}

TEST_F(AppTroubleTest, ScriptLinesPast4KBAndScriptsPast1MBAreRefusedWhereTheyGrowTooLong) {
    std::string manyWords;
    for (int i = 0; i < 80000; ++i) manyWords += "w ";
    std::string big;
    for (int i = 0; i < 300000; ++i) big += "frames 1\n";  // 9 bytes a line
    struct Case {
        const char* what;
        std::string script;
        std::string says;  // after "FILE:"
    };
    // The limit counts the bytes before the newline: "# " and 4094 x make exactly 4096 and pass,
    // while "#" and 4096 y make 4097 and fail. In the big script 116508 whole lines take 1048572
    // bytes, leaving 4 for the next.
    const Case cases[] = {
        {"a comment of 5000 bytes", "frames 1\n# " + std::string(5000, 'x') + "\n",
         "2: the line is longer than 4096 bytes"},
        {"80000 words on a line", "press " + manyWords + "\n",
         "1: the line is longer than 4096 bytes"},
        {"a line of exactly 4096 bytes is fine, the next is not",
         "# " + std::string(4094, 'x') + "\n#" + std::string(4096, 'y') + "\n",
         "2: the line is longer than 4096 bytes"},
        // 1048576 / 9 = 116508.4: the limit falls inside line 116509.
        {"2.7 MB of frames", big, "116509: the script is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        const std::string path = Script(c.script);
        Finished f = RunLoopline(With({"--headless", "--script", path}));
        EXPECT_EQ(f.exitCode, 2) << c.what;
        ExpectOneCleanLine(f.err, c.what);
        EXPECT_TRUE(f.err.starts_with(path + ":" + c.says)) << c.what << ": " << f.err;
        // Some of these scripts begin with a valid line, and the empty output shows that it was
        // not run before the refusal.
        EXPECT_EQ(f.out, "") << c.what;
    }
}

TEST_F(AppTroubleTest, KeyNamesAreThoseOfTheKeyboardAndTheHelpListsThem) {
    Finished bad = RunLoopline(With({"--headless", "--script", Script("key hyperspace\n")}));
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find(":1: key: unknown key 'hyperspace'"), std::string::npos) << bad.err;
    // N is accepted in upper case although the help is searched for a lower-case n.
    Finished good = RunLoopline(
        With({"--headless", "--script", Script("key space\nkey N\nkey escape\nkey f12\n")}));
    EXPECT_EQ(good.exitCode, 0) << good.err;
    Finished help = RunLoopline({"--headless", "--help"});
    for (const char* key : {" space", " escape", " return", " n", " f12", " left"})
        EXPECT_NE(help.out.find(key), std::string::npos) << key;
}

TEST_F(AppTroubleTest, BadInputOfAnyLengthIsEchoedShort) {
    // The length must stay below the limit Linux sets on a single argument, usually 131072 bytes,
    // or the program could not be started at all.
    const std::string huge(100000, '7');
    // At 3000 bytes the word is long enough to need cutting but keeps its line below the 4096-byte
    // limit, so the error about the word itself is reached.
    const std::string word(3000, 'q');
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The scripts are all written while this array is built, before the first case runs. Each
    // therefore has its own name; with the default name, all four cases would read the last text
    // written.
    const Case cases[] = {
        {{"--headless", "--seconds", "1", "--clock", huge}, "--clock needs a local time"},
        {{"--headless", "--seconds", huge + "x"}, "--seconds needs a number of seconds"},
        {{"--headless", "--frames", huge}, "--frames needs a whole number"},
        {{"--" + huge}, "unknown option '--7777"},
        {{huge}, "unexpected argument '7777"},
        {{"prefs", "set", "Gems", "int", huge}, "is not an int"},
        {{"prefs", "set", "Gems", "float", huge + "x"}, "is not a float"},
        {{"prefs", "set", "Gems", huge, "1"}, "unknown type '7777"},
        {{"--headless", "--script", Script("wait " + word + "\n", "wait.script")},
         "seconds must be a number"},
        {{"--headless", "--script", Script(word + "\n", "word.script")}, "unknown command 'qqqq"},
        {{"--headless", "--script", Script("key " + word + "\n", "key.script")},
         "unknown key 'qqqq"},
        {{"--headless", "--script", Script("press " + word + "\n", "press.script")},
         "no object named 'qqqq"},
    };
    for (const Case& c : cases) {
        Finished f = RunLoopline(With(c.args));
        // The expected text labels the case, because printing the arguments would flood the log.
        const std::string line = c.says;
        EXPECT_EQ(f.exitCode, 2) << line;
        ExpectOneCleanLine(f.err, line);
        EXPECT_NE(f.err.find(c.says), std::string::npos) << f.err.substr(0, 300);
        // The ellipsis marks the place where the echo was cut. The size limit below holds for the
        // whole message, with the script's path where there is one.
        EXPECT_NE(f.err.find("\u2026"), std::string::npos) << f.err.substr(0, 300);
        EXPECT_LT(f.err.size(), 400u) << f.err.substr(0, 300);
    }
}

TEST_F(AppTroubleTest, AFloatBelowTheFloatsIsStoredAsTheNearestFloat) {
    struct Case {
        const char* text;
        const char* stored;
    };
    // The smallest denormal is about 1.4e-45, so half of it is about 7e-46: 3e-46 lies below and
    // becomes 0, 8e-46 lies above and becomes the denormal, printed as 1e-45. A negative value
    // keeps its sign and becomes -0.
    const Case cases[] = {
        {"1e-50", "0"},
        {"-1e-50", "-0"},
        {"1e-400", "0"},
        {"-2.5e-9999", "-0"},
        {"1e-45", "1e-45"},  // the smallest denormal
        {"3e-46", "0"},
        {"8e-46", "1e-45"},  // either side of half the smallest
        {"0.0000000000000000000000000000000000000000000000000001", "0"},
    };
    for (const Case& c : cases) {
        Finished set = RunLoopline(With({"prefs", "set", "Tiny", "float", c.text}));
        ASSERT_EQ(set.exitCode, 0) << c.text << ": " << set.err;
        // Each case sets the same key, and the prefs tool adds none of its own, so the whole list
        // is this one line.
        EXPECT_EQ(RunLoopline(With({"prefs"})).out, std::string("Tiny\tfloat\t") + c.stored + "\n")
            << c.text;
    }
    // Still no number: refused as before.
    for (const char* text : {"1e-50x", "1e5e-400", "1e-inf", "e-400", "1e+400", "1e39"}) {
        Finished f = RunLoopline(With({"prefs", "set", "Tiny", "float", text}));
        // Too small is rounded but too large is refused: 1e39 and 1e+400 have no nearest finite
        // float to stand for them.
        EXPECT_EQ(f.exitCode, 2) << text;
        EXPECT_NE(f.err.find("is not a float"), std::string::npos) << text << ": " << f.err;
    }
}

// The save exists and is healthy, but this user may not read it: the start says so in one line
// and exit 1, moves nothing and writes no fresh game over it.
TEST_F(AppTroubleTest, ASaveTheUserMayNotReadStopsTheStartAndIsLeftAlone) {
    fs::create_directories(Data());
    // The user without rights must pass through the temporary folder to reach the data folder, and
    // execute permission is what allows that. It has to be granted before the call below.
    fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
    auto outcome = testing_support::RunUnprivileged(Data(), [&]() -> std::string {
        std::string report;
        if (RunLoopline(With({"prefs", "set", "Level", "int", "7"})).exitCode != 0)
            return "could not make the save";
        const std::string file = Data() + "/prefs.sqlite";
        // Mode 0 shuts out the file's owner as well, though not root, which is why this runs
        // without root's rights.
        chmod(file.c_str(), 0);
        for (const auto& args :
             std::vector<std::vector<std::string>>{{"--headless", "--frames", "1"}, {"prefs"}}) {
            Finished f = RunLoopline(With(args));
            // Each run adds its exit code and a space, and anything unexpected adds words of its
            // own. Two correct refusals thus leave exactly "1 1 ".
            report += std::to_string(f.exitCode) + " ";
            if (f.err.find("no permission") == std::string::npos) report += "says: " + f.err;
            if (Count(f.err, "\n") != 1) report += "lines: " + f.err;
        }
        // Reading is allowed again before the final listing, which could not open the save
        // otherwise.
        chmod(file.c_str(), 0644);
        for (const auto& e : fs::directory_iterator(Data()))
            if (e.path().filename().string().starts_with("prefs.sqlite.broken-"))
                report += "moved aside; ";
        // The listing must hold Level alone. A fresh game written over the save would have lost
        // the 7, and a game that had started would have added UnlockedCity0.
        report += RunLoopline(With({"prefs"})).out;
        return report;
    });
    if (!outcome.skipReason.empty()) GTEST_SKIP() << outcome.skipReason;
    EXPECT_EQ(outcome.report, "1 1 Level\tint\t7\n");
}

// The data folder on a tmpfs of its own that fills up while the game runs: the game says so
// once, plays on, saves everything once there is room, and quits with exit 0.
TEST_F(AppTroubleTest, AFullDiskMidRunKeepsSavingInTheRoomTheLogHas) {
    SmallDisk disk(Data(), "512k");
    if (!disk.refused().empty()) GTEST_SKIP() << disk.refused();
    {
        // The game earns a fare every few seconds of its time, so it writes all along.
        // A run of a second or more of wall time (the sanitizer build's far longer): sixty
        // commits a second, far more than the log has room for, each one saved.
        LooplineProcess run(With({"--headless", "--seconds", "2000", "--ready-line"}));
        ASSERT_TRUE(run.WaitForLine("ready"));
        ASSERT_NO_FATAL_FAILURE(disk.Fill());
        Finished f = run.Wait();
        EXPECT_EQ(f.exitCode, 0) << f.err;
        EXPECT_EQ(f.err, "");
        EXPECT_EQ(Count(f.out, "cannot save"), 0) << f.out;
        const std::string last = LastLine(f.out);
        ASSERT_TRUE(last.starts_with("headless: 120000 frames")) << last;
        // What the player had at the end is what the next start finds.
        const std::string had = last.substr(last.find("cash"));
        disk.MakeRoom();
        Finished next = RunLoopline(With({"--headless", "--frames", "0"}));
        EXPECT_EQ(next.exitCode, 0) << next.err;
        EXPECT_NE(LastLine(next.out).find(had), std::string::npos)
            << LastLine(next.out) << " vs " << had;
    }
}

// A quit while the save still refuses writes cannot save the last changes: the game says so in one
// line and exits 1 instead of reporting success.
TEST_F(AppTroubleTest, AQuitThatCannotSaveSaysSoAndExitsOne) {
    LooplineProcess run(With({"--headless", "--seconds", "100000000", "--ready-line"}));
    ASSERT_TRUE(run.WaitForLine("ready"));
    // The log made immutable under the running game: no write can reach the save.
    const std::string wal = Data() + "/prefs.sqlite-wal";
    if (std::string why = testing_support::SetImmutable(wal, true); !why.empty()) {
        run.Signal(SIGTERM);
        run.Wait();
        GTEST_SKIP() << "this file system or user cannot make a file immutable: " << why;
    }
    struct Unlock {
        std::string p;
        ~Unlock() { testing_support::SetImmutable(p, false); }
    } unlock{wal};
    ASSERT_TRUE(run.WaitForLine("cannot save preferences to " + Data() + "/prefs.sqlite: ", 60,
                                /*prefix=*/true));
    run.Signal(SIGTERM);
    Finished f = run.Wait();
    EXPECT_EQ(f.exitCode, 1);
    EXPECT_EQ(f.err,
              "loopline: quit without saving the last changes (Can't save: no permission to "
              "write the save)\n");
}

}  // namespace

namespace {

// A save that reads on a disk with no byte free: the game plays from it with the banner,
// tries again, and writes everything once there is room.
TEST_F(AppTroubleTest, AStartOnAFullDiskPlaysFromTheSaveAndWritesOnceThereIsRoom) {
    SmallDisk disk(Data(), "400k");
    if (!disk.refused().empty()) GTEST_SKIP() << disk.refused();
    ASSERT_EQ(RunLoopline(With({"prefs", "set", "Gems", "int", "77"})).exitCode, 0);
    ASSERT_NO_FATAL_FAILURE(disk.Fill());
    // A few seconds of wall time at the headless pace: room is made within them, and the
    // retry, once a second, finds it before the end.
    const std::string script = dir.str() + "/full-disk.script";
    app_tests::WriteFile(script,
                         "scene Game\nframes 2\nshown SaveBanner\nprint SaveBannerText\n"
                         "wait 3000\nprefs Gems\n");
    LooplineProcess run(With({"--headless", "--script", script}));
    ASSERT_TRUE(run.WaitForLine("cannot use preferences file " + Data() + "/prefs.sqlite: ", 60,
                                /*prefix=*/true));
    ASSERT_TRUE(run.WaitForLine("SaveBanner: shown"));
    ASSERT_TRUE(run.WaitForLine("SaveBannerText: Can't save: the disk is full"));
    disk.MakeRoom();
    Finished f = run.Wait();
    EXPECT_EQ(f.exitCode, 0) << f.err;
    EXPECT_NE(f.out.find("the game plays from the save and writes it once it can\n"),
              std::string::npos)
        << f.out;
    EXPECT_NE(f.out.find("saving works again"), std::string::npos) << f.out;
    EXPECT_NE(f.out.find("Gems\tint\t77\n"), std::string::npos) << f.out;
    Finished next = RunLoopline(With({"prefs"}));
    EXPECT_NE(next.out.find("Gems\tint\t77\n"), std::string::npos) << next.out;
    EXPECT_NE(next.out.find("LastSession\t"), std::string::npos) << "the run's own writes";
}

// A data folder mounted read-only (as a failing disk is remounted by the system): the game
// plays from the save with the banner up, and the quit says the last changes are lost.
TEST_F(AppTroubleTest, AStartOnAReadOnlyFolderPlaysFromTheSave) {
    ASSERT_EQ(RunLoopline(With({"prefs", "set", "Gems", "int", "9"})).exitCode, 0);
    const std::string view = dir.str() + "/view";
    fs::create_directory(view);
    if (mount(Data().c_str(), view.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
    struct Unmount {
        std::string p;
        ~Unmount() { umount2(p.c_str(), MNT_DETACH); }
    } unmount{view};
    ASSERT_EQ(mount(nullptr, view.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    Finished f = RunLoopline({"--headless", "--frames", "30", "--data-dir", view});
    EXPECT_EQ(f.exitCode, 1);
    EXPECT_NE(f.out.find("it can be read but not written (a read-only file or folder); the game "
                         "plays from the save and writes it once it can\n"),
              std::string::npos)
        << f.out;
    EXPECT_NE(f.out.find("gems 9, level 1\n"), std::string::npos) << f.out;
    EXPECT_EQ(f.err,
              "loopline: quit without saving the last changes (Can't save: the data folder is "
              "read-only)\n");
}

}  // namespace

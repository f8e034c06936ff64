// `loopline save ...` as a player runs it: a game exported and imported into another data
// folder, a bad code refused with one line and the store untouched, backups taken by play (ten
// minutes, a level-up) listed newest first and restored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/LooplineProcess.h"
#include "support/TestSupport.h"

namespace {

using app_tests::Finished;
using app_tests::RunLoopline;

// Each helper starts the program as a separate process, so state passes from one call to the next
// only through folders under `dir`. gtest builds a new fixture for each test, so "a" and "b" hold
// no game until a Play or an import fills them.
class SaveCommandsTest : public ::testing::Test {
  protected:
    std::string Data(const char* name) const { return dir.str() + "/" + name; }
    // Hands back the result unchecked, because some tests expect a refusal. The folder goes after
    // the arguments: {"export", code} runs as `save export <code> --data-dir <dir>/a`.
    Finished Save(const std::vector<std::string>& args, const char* data = "a") {
        std::vector<std::string> all = {"save"};
        all.insert(all.end(), args.begin(), args.end());
        all.insert(all.end(), {"--data-dir", Data(data)});
        return RunLoopline(all);
    }
    std::string Prefs(const char* data = "a") {
        Finished f = RunLoopline({"prefs", "--data-dir", Data(data)});
        // EXPECT rather than ASSERT: a fatal gtest assertion returns without a value, so it
        // compiles only in a void function such as Play.
        EXPECT_EQ(0, f.exitCode) << f.err;
        return f.out;
    }
    // The clock starts at 10:00:00 on each call, which is what lets a test predict the times of
    // the backups.
    void Play(const std::string& script, const char* data = "a") {
        const std::string path = dir.str() + "/run.script";
        app_tests::WriteFile(path, script);
        Finished f = RunLoopline({"--headless", "--script", path, "--clock", "2026-02-01T10:00:00",
                                  "--data-dir", Data(data)});
        // A failure here leaves Play only; the calling test still runs on.
        ASSERT_EQ(0, f.exitCode) << f.err;
    }
    testing_support::TempDir dir;
};

TEST_F(SaveCommandsTest, AnExportedGameImportsIntoAnotherFolderWhole) {
    Play(
        "set Gems int 250\nset Level int 9\nset Money1 int 12\nset Note string a\\tb\n"
        "set MoneyCoefficient float 1.25\nscene Game\nwait 2\n");
    const std::string code = Data("game.code");
    Finished out = Save({"export", code});
    ASSERT_EQ(0, out.exitCode) << out.err;
    EXPECT_NE(out.out.find("level 9"), std::string::npos) << out.out;
    const std::string text = app_tests::ReadFile(code);
    EXPECT_EQ(text.find('\n'), text.size() - 1);  // one line

    Finished in = Save({"import", code}, "b");
    ASSERT_EQ(0, in.exitCode) << in.err;
    // The prefix stops at the decimal point, so the digits after the 12 are left unchecked.
    EXPECT_TRUE(in.out.starts_with("imported: level 9, cash 12.")) << in.out;
    EXPECT_NE(in.out.find("gems 250, 1 city\n"), std::string::npos) << in.out;
    EXPECT_EQ(Prefs("a"), Prefs("b"));
    EXPECT_EQ("no backups yet\n", Save({"backups"}, "b").out);  // b held no game to keep
}

TEST_F(SaveCommandsTest, ABadCodeIsRefusedWithOneLineAndNothingChanges) {
    Play("set Gems int 40\nscene Game\nwait 1\n");
    const std::string before = Prefs();
    const std::string good = Data("good.code");
    ASSERT_EQ(0, Save({"export", good}).exitCode);
    std::string code = app_tests::ReadFile(good);
    struct Bad {
        const char* name;
        std::string text;
        const char* says;
    };
    // The first case keeps half of the code. The second swaps the character at index 40 for x, or
    // for y where it already is x, so the text differs while its length stays the same.
    const Bad cases[] = {
        {"cut short", code.substr(0, code.size() / 2), "is cut short"},
        {"a letter changed", code.substr(0, 40) + (code[40] == 'x' ? 'y' : 'x') + code.substr(41),
         "is damaged"},
        {"foreign", "PK\x03\x04 not a code", "is not a save code of this game"},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.name);
        app_tests::WriteFile(Data("bad.code"), b.text);
        Finished f = Save({"import", Data("bad.code")});
        EXPECT_EQ(1, f.exitCode);
        EXPECT_EQ("", f.out);
        EXPECT_NE(f.err.find(b.says), std::string::npos) << f.err;
        EXPECT_EQ(1, std::count(f.err.begin(), f.err.end(), '\n')) << f.err;
    }
    Finished missing = Save({"import", Data("no-such.code")});
    EXPECT_EQ(1, missing.exitCode);
    // Compared after all four refused imports, so a change made by any one of them would show
    // here.
    EXPECT_EQ(before, Prefs());
    EXPECT_EQ("no backups yet\n", Save({"backups"}).out);
}

TEST_F(SaveCommandsTest, PlayTakesBackupsThatAreListedAndRestored) {
    // A level-up at once, then ten minutes of play: two backups.
    Play(
        "scene Game\nkey f12\npress QuickProgressBut\npress DevPanelCloseBut\nframes 2\n"
        "wait 600\n");
    Finished list = Save({"backups"});
    ASSERT_EQ(0, list.exitCode) << list.err;
    std::vector<std::string> lines;
    // The condition sets `end` before the body reads it. Text after the last newline is dropped:
    // "a\nb\n" gives two lines.
    for (size_t at = 0, end; (end = list.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(list.out.substr(at, end - at));
    ASSERT_EQ(2u, lines.size()) << list.out;
    // The prefix leaves out the last digit of the seconds, so a backup taken from 10:10:00 to
    // 10:10:09 matches.
    EXPECT_TRUE(lines[0].starts_with("1\t2026-02-01 10:10:0")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("2\t2026-02-01 10:00:0")) << lines[1];
    EXPECT_NE(lines[1].find("level 2"), std::string::npos) << lines[1];

    // Marks the current game with a gem count that tells it apart: after the restore it must be
    // gone from the store but present among the backups.
    RunLoopline({"prefs", "set", "Gems", "int", "4321", "--data-dir", Data("a")});
    Finished restored = Save({"restore", "2"});
    ASSERT_EQ(0, restored.exitCode) << restored.err;
    EXPECT_TRUE(restored.out.starts_with("restored the backup of 2026-02-01 10:00:0"))
        << restored.out;
    EXPECT_EQ(std::string::npos, Prefs().find("Gems\tint\t4321"));
    // The game it replaced is the newest backup now.
    EXPECT_NE(Save({"backups"}).out.find("gems 4321"), std::string::npos);
    Finished none = Save({"restore", "9"});
    EXPECT_EQ(1, none.exitCode);
    // Keeping the replaced game made the two backups three, so 9 is still out of range.
    EXPECT_NE(none.err.find("there is no backup 9 (there are 3"), std::string::npos) << none.err;
}

}  // namespace

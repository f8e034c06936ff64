// A copy of the built game in folders of its own: it finds its content beside itself, one
// folder up or where an install puts it (PREFIX/games and PREFIX/share/loopline/content),
// --content-dir wins over all, and without any it says where it looked and stops.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LooplineProcess.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using app_tests::Finished;
using testing_support::TempDir;

class CopiedGameTest : public ::testing::Test {
  protected:
    // The built executable copied to `folder`.
    std::string Game(const fs::path& folder) {
        fs::create_directories(dir.path() / folder);
        const fs::path to = dir.path() / folder / "loopline";
        fs::copy_file(LOOPLINE_BINARY, to);
        fs::permissions(to, fs::perms::owner_exec, fs::perm_options::add);
        return to.string();
    }
    // The game's content copied to `folder`; city 0 spoilt when asked.
    fs::path Content(const fs::path& folder, bool spoilt = false) {
        const fs::path to = dir.path() / folder;
        fs::create_directories(to.parent_path());
        fs::copy(testing_support::ContentDir(), to, fs::copy_options::recursive);
        if (spoilt) std::ofstream(to / "cities" / "city00.json") << "{\"id\": \"zero\"}";
        return to;
    }
    Finished Run(const std::string& game, std::vector<std::string> args = {}) {
        args.insert(args.begin(), {"--headless", "--frames", "10", "--data-dir", Data()});
        return app_tests::RunLoopline(args, {}, game);
    }
    std::string Data() const { return (dir.path() / "data").string(); }
    TempDir dir;
};

const char* kTenFrames = "headless: 10 frames, 0.2 s game time, scene Game";

TEST_F(CopiedGameTest, RunsWithItsContentBesideItOneFolderUpOrInstalled) {
    const std::string beside = Game("a"), below = Game("b/build"), installed = Game("usr/games");
    Content("a/content");
    Content("b/content");
    Content("usr/share/loopline/content");
    for (const std::string& game : {beside, below, installed}) {
        const Finished f = Run(game);
        EXPECT_EQ(f.exitCode, 0) << game << ": " << f.err;
        EXPECT_NE(f.out.find(kTenFrames), std::string::npos) << game << ": " << f.out;
    }
}

TEST_F(CopiedGameTest, ContentDirWinsOverTheContentBesideTheGame) {
    const std::string game = Game("game");
    const fs::path beside = Content("game/content");
    const fs::path good = Content("elsewhere/good"), spoilt = Content("elsewhere/spoilt", true);

    // A spoilt folder given is read, and reported, though good content lies beside the game.
    Finished f = Run(game, {"--content-dir", spoilt.string()});
    EXPECT_EQ(f.exitCode, 1);
    EXPECT_NE(f.err.find((spoilt / "cities" / "city00.json").string()), std::string::npos) << f.err;

    // A good folder given runs although what lies beside the game is spoilt; a relative one is
    // taken from the working folder (here the test's own, as the child inherits it).
    fs::remove_all(beside);
    Content("game/content", true);
    for (const fs::path& given : {good, fs::relative(good)}) {
        f = Run(game, {"--content-dir", given.string()});
        EXPECT_EQ(f.exitCode, 0) << given << ": " << f.err;
        EXPECT_NE(f.out.find(kTenFrames), std::string::npos) << given << ": " << f.out;
    }
}

TEST_F(CopiedGameTest, WithoutContentItNamesThePlacesTriedAndExitsOne) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<fs::path> named;  // under the test's folder
    };
    const Case cases[] = {
        {"nothing anywhere",
         {},
         {"alone/bin/content", "alone/content", "alone/share/loopline/content"}},
        {"a given folder without cities",
         {"--content-dir", (dir.path() / "empty").string()},
         {"empty"}},
    };
    const std::string game = Game("alone/bin");
    fs::create_directories(dir.path() / "empty");
    // Beside the game, but not content: a folder without the cities in it.
    fs::create_directories(dir.path() / "alone/bin/content/maps");
    for (const Case& c : cases) {
        const Finished f = Run(game, c.args);
        EXPECT_EQ(f.exitCode, 1) << c.name;
        EXPECT_EQ(f.out, "") << c.name;
        ASSERT_FALSE(f.err.empty()) << c.name;
        EXPECT_EQ(f.err.find('\n'), f.err.size() - 1) << c.name << ": one line, not " << f.err;
        for (const fs::path& p : c.named) {
            const std::string quoted = std::string("'").append((dir.path() / p).string()) + "'";
            EXPECT_NE(f.err.find(quoted), std::string::npos) << c.name << ": " << f.err;
        }
        EXPECT_FALSE(fs::exists(Data())) << c.name << ": the data folder was made";
    }
}

}  // namespace

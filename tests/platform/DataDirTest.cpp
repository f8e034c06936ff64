// Choosing and preparing the data folder.
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "platform/desktop/DataDir.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Choosing works on the flag and the two folder values handed in as arguments, so the cases need
// no change to the process's environment; preparing then works on the disk. Both report failure as
// a DataDirError.
TEST(DataDirTest, TheFlagWinsThenXdgThenHome) {
    struct Case {
        const char* name;
        std::optional<std::string> flag;
        // Null stands for an unset variable, which the cases keep apart from an empty one.
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"flag over everything", "saves/here", "/xdg", "/home/p", "saves/here"},
        {"xdg over home", std::nullopt, "/xdg", "/home/p", "/xdg/loopline"},
        {"home when no xdg", std::nullopt, nullptr, "/home/p", "/home/p/.local/share/loopline"},
        {"empty xdg counts as unset", std::nullopt, "", "/home/p", "/home/p/.local/share/loopline"},
        {"relative xdg is ignored", std::nullopt, "data", "/home/p",
         "/home/p/.local/share/loopline"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ChooseDataDir(c.flag, c.xdg, c.home), fs::path(c.expected)) << c.name;
    }
}

TEST(DataDirTest, NoUsableChoiceIsAnError) {
    EXPECT_THROW(engine::ChooseDataDir(std::nullopt, nullptr, nullptr), engine::DataDirError);
    EXPECT_THROW(engine::ChooseDataDir(std::nullopt, "rel", ""), engine::DataDirError);
    // A flag that is given but empty is refused outright; it does not fall back to the usable
    // /xdg.
    EXPECT_THROW(engine::ChooseDataDir(std::string(), "/xdg", "/home/p"), engine::DataDirError);
}

TEST(DataDirTest, PrepareCreatesMissingParentsAndRejectsWhatIsNoFolder) {
    testing_support::TempDir dir;
    fs::path nested = dir.path() / "a" / "b" / "loopline";
    engine::PrepareDataDir(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    engine::PrepareDataDir(nested);  // already there: fine

    fs::path plainFile = dir.path() / "file";
    std::ofstream(plainFile) << "x";
    // The first path is itself a plain file; the second has one as its parent, so no folder can be
    // created there.
    for (const fs::path& bad : {plainFile, plainFile / "loopline"}) {
        try {
            engine::PrepareDataDir(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const engine::DataDirError& e) {
            // The message has to name the refused path and stay on one line.
            std::string message = e.what();
            EXPECT_NE(message.find(bad.string()), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos);
        }
    }
}

}  // namespace

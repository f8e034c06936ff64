// Where the content is looked for: the flag alone, else beside the executable before one folder
// up before the installed place (../share/loopline); a folder counts only with its cities in it.
#include "platform/desktop/ContentDir.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::ContentDirError;
using engine::FindContentDir;

TEST(ContentDirTest, BesideTheExecutableComesBeforeOneFolderUpBeforeTheInstalledPlace) {
    testing_support::TempDir dir;
    const fs::path exe = dir.path() / "tree" / "build";
    fs::create_directories(exe);
    struct Case {
        const char* name;
        std::vector<fs::path> cityFolders;  // added before the look-up, under the test's folder
        fs::path found;
    };
    const Case cases[] = {
        {"installed only", {"tree/share/loopline/content/cities"}, "tree/share/loopline/content"},
        {"one up and installed", {"tree/content/cities"}, "tree/content"},
        {"all three", {"tree/build/content/cities"}, "tree/build/content"},
    };
    for (const Case& c : cases) {
        for (const fs::path& p : c.cityFolders) fs::create_directories(dir.path() / p);
        EXPECT_EQ(FindContentDir(std::nullopt, exe), dir.path() / c.found) << c.name;
    }
    // The flag alone counts, whatever lies beside the executable.
    EXPECT_THROW(FindContentDir((dir.path() / "tree").string(), exe), ContentDirError);
    EXPECT_EQ(FindContentDir((dir.path() / "tree/build/../content").string(), exe),
              dir.path() / "tree/content");
    // No executable's folder: nothing to look in but the flag.
    try {
        FindContentDir(std::nullopt, fs::path());
        ADD_FAILURE() << "found content nowhere";
    } catch (const ContentDirError& e) {
        EXPECT_NE(std::string(e.what()).find("--content-dir DIR"), std::string::npos) << e.what();
    }
}

}  // namespace

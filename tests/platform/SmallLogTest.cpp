// The store's log on a small disk made for real (a 400 KB tmpfs): through a long run of frames
// the log stays small, and a commit refused for space folds the log into the file and goes
// through, so a save of a few KB keeps saving on a nearly full disk, even one filled right
// after a quiet moment's checkpoint.
#include <gtest/gtest.h>

#include "platform/PreferencesStore.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "support/CapturedLog.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    int backgroundPages;
    int frames;
    int fillAt;                    // the frame at which the disk is filled; -1: never
    bool quietBeforeFill = false;  // a pause's checkpoint just before the disk fills
};

class SmallLogTest : public ::testing::TestWithParam<Case> {};

uintmax_t SizeOr0(const fs::path& p) {
    std::error_code ec;
    const uintmax_t n = fs::file_size(p, ec);
    return ec ? 0 : n;
}

TEST_P(SmallLogTest, EveryFrameIsSavedAndTheLastOneReadsBack) {
    const Case& c = GetParam();
    testing_support::TempDir dir;
    testing_support::SmallDisk disk{dir.path() / "disk", "400k"};
    if (!disk.refused().empty()) GTEST_SKIP() << disk.refused();
    const fs::path file = disk.path() / "prefs.sqlite";
    engine::SqlitePrefsBackend::Options options;
    options.backgroundCheckpointPages = c.backgroundPages;
    testing_support::CapturedLog log;
    engine::StoreOptions storeOptions;
    storeOptions.log = log.log;
    auto store = std::make_unique<engine::PreferencesStore>(
        std::make_unique<engine::SqlitePrefsBackend>(file, options), storeOptions);
    // A game of about 8 KB: a few hundred keys, some changing every frame as the cash does.
    for (int k = 0; k < 400; ++k) store->SetInt("Key" + std::to_string(k), k);
    store->SetString("Note", std::string(3000, '-'));
    store->Checkpoint();
    uintmax_t largestLog = 0;
    for (int n = 0; n < c.frames; ++n) {
        // Someone else takes the rest of the disk: the log cannot grow past what it has.
        if (n == c.fillAt && c.quietBeforeFill) store->Checkpoint();
        if (n == c.fillAt) disk.Fill();
        for (int k = 0; k < 40; ++k) store->SetInt("Key" + std::to_string((n * 7 + k) % 400), n);
        store->SetString("Note", std::string(1000 + n % 2000, static_cast<char>('a' + n % 26)));
        store->Commit();
        ASSERT_FALSE(store->saveProblem()) << "frame " << n << ": " << *store->saveProblem();
        largestLog = std::max(largestLog, SizeOr0(fs::path(file.string() + "-wal")));
    }
    if (c.backgroundPages > 0) {
        EXPECT_LT(largestLog, 300u * 1024) << "the log stays a small part of the disk";
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    store.reset();
    engine::PreferencesStore reopened(std::make_unique<engine::SqlitePrefsBackend>(file));
    const int last = c.frames - 1;
    EXPECT_EQ(last, reopened.GetInt("Key" + std::to_string((last * 7) % 400)));
    EXPECT_EQ(std::string(1000 + last % 2000, static_cast<char>('a' + last % 26)),
              reopened.GetString("Note"));
}

INSTANTIATE_TEST_SUITE_P(Disk400K, SmallLogTest,
                         ::testing::Values(Case{"WithBackgroundCheckpoints", 32, 20000, -1},
                                           Case{"ThenFilledByAnotherProgram", 32, 3000, 1000},
                                           Case{"FilledRightAfterAPause", 32, 3000, 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

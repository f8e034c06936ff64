// Rolling backups on a real folder: when they are due, which are kept, the newest good one
// found past damaged ones and foreign files, a full disk refusing one, and a damaged store
// starting from the newest backup with its file still set aside.
#include <gtest/gtest.h>

#include <fstream>

#include "app/SaveTool.h"
#include "economy/PrefKeys.h"
#include "platform/desktop/DataDir.h"
#include "platform/desktop/FolderTextStorage.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "saves/Backups.h"
#include "support/CapturedLog.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

namespace {

using engine::LocalTime;
using engine::PrefValue;
using saves::Backups;

// The text has to be a valid local time: the parsed result is dereferenced without a look, which
// suits the literals in these tests.
LocalTime At(const char* text) {
    return *engine::ParseLocalTime(text);
}

constexpr int64_t kHour = 3600;

// One frame as the clock sees it: seconds is the game time since the start, not since the row
// before, and level is the level held at that frame.
struct Step {
    const char* name;
    double seconds;
    int level;
    bool due;
};

TEST(BackupClock, DueEveryTenMinutesOfGameTimeAndAtEachLevelUp) {
    // One run of frames, in order: each row is the next frame.
    const Step steps[] = {
        {"the first frame only notes the game", 0, 1, false},
        {"a minute in", 60, 1, false},
        {"just short of ten minutes", 599.9, 1, false},
        {"ten minutes", 600, 1, true},
        {"the clock starts again from there", 1100, 1, false},
        {"a level-up", 1150, 2, true},
        {"the same level again", 1151, 2, false},
        {"a level lower (a reset) is no level-up", 1200, 1, false},
        {"ten minutes after the level-up", 1750, 1, true},
        {"two levels at once", 1751, 3, true},
    };
    // One clock serves all the rows, so each answer depends on the rows before it. The backup at
    // 600 restarts the count, so 1100 is only 500 seconds in; the level-up at 1150 restarts it
    // again, so 1750 is due exactly 600 later. The drop to level 1 at 1200 neither asks for a
    // backup nor moves that count, and level 3 at 1751 is due one second after the last.
    saves::BackupClock clock;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.due, clock.Due(s.seconds, s.level));
    }
}

// Members are built in the order they are declared: dir_ first, because the paths come from it,
// then shelf_, which backups_ is given. They go in reverse, so the store is destroyed while the
// folder of its file still stands.
class BackupsTest : public ::testing::Test {
  protected:
    BackupsTest() : shelf_(dir_.path() / "backups"), backups_(shelf_, "backup-") {
        store_ = std::make_unique<engine::PreferencesStore>(
            std::make_unique<engine::SqlitePrefsBackend>(dir_.path() / "prefs.sqlite"));
    }
    // The level is the mark that tells one backup from another: a test sets it before Take and
    // reads it back through Summarize.
    void Level(int level) { store_->SetInt(PrefKeys::Level, level); }
    // Keeps the order of List, so comparing with an expected vector checks newest-first order as
    // well as which backups remain.
    std::vector<LocalTime> Times() const {
        std::vector<LocalTime> out;
        for (const saves::Backup& b : backups_.List()) out.push_back(b.time);
        return out;
    }
    testing_support::TempDir dir_;
    engine::FolderTextStorage shelf_;
    Backups backups_;
    std::unique_ptr<engine::PreferencesStore> store_;
};

TEST_F(BackupsTest, TheNewestTenAndTheNewestOfEachOfSevenDaysAreKept) {
    // A backup every three hours for ten days, from midnight of the first.
    const LocalTime start = At("2026-03-01T00:00:00");
    LocalTime last{};
    // Eighty steps of three hours make eight backups a day; the last, n = 79, falls 237 hours
    // after the start, at 21:00 on 10 March, with level 80. Nothing but Take is called, so the
    // pruning has to happen there.
    for (int n = 0; n < 80; ++n) {
        last = {start.seconds + n * 3 * kHour};
        Level(n + 1);
        ASSERT_TRUE(backups_.Take(*store_, last));
    }
    std::vector<LocalTime> want;
    // Ten backups span 27 hours, from 21:00 on the 10th back to 18:00 on the 9th. Those two days
    // are therefore covered already, and five more make seven: fifteen backups in all.
    for (int k = 0; k < Backups::kNewest; ++k) want.push_back({last.seconds - k * 3 * kHour});
    // The newest ten reach back into the day before; the five days before those keep their
    // last backup, at 21:00, and no day before the seventh does.
    for (const char* day : {"2026-03-08T21:00:00", "2026-03-07T21:00:00", "2026-03-06T21:00:00",
                            "2026-03-05T21:00:00", "2026-03-04T21:00:00"})
        want.push_back(At(day));
    EXPECT_EQ(want, Times());
    // Each holds the game of its moment.
    const auto newest = backups_.List().front();
    EXPECT_EQ(80, saves::SaveGame::Summarize(backups_.Read(newest)).level);
}

TEST_F(BackupsTest, TwoInOneSecondAreBothKeptNewestFirst) {
    const LocalTime t = At("2026-03-01T08:00:00");
    for (int level : {4, 5, 6}) {
        Level(level);
        ASSERT_TRUE(backups_.Take(*store_, t));
    }
    const auto all = backups_.List();
    ASSERT_EQ(3u, all.size());
    // The times are equal, so only the levels show the order: 6 was taken last and must come
    // first, then 5, then 4.
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(6 - static_cast<int>(i), saves::SaveGame::Summarize(backups_.Read(all[i])).level);
}

TEST_F(BackupsTest, ForeignFilesAreLeftAloneAndDamagedBackupsPassedOver) {
    Level(7);
    ASSERT_TRUE(backups_.Take(*store_, At("2026-03-01T08:00:00")));
    Level(8);
    ASSERT_TRUE(backups_.Take(*store_, At("2026-03-01T09:00:00")));
    // A newer backup cut short, and files that are none of ours.
    const auto newest = backups_.List().front();
    std::string code = *shelf_.Get(newest.name);
    // Its name is well formed and an hour later than the newest, so it heads the list; only
    // reading it shows the damage.
    ASSERT_TRUE(shelf_.Set("backup-20260301-100000", code.substr(0, code.size() / 2)));
    // Each of these holds a good code, so nothing but the name can keep it out. The third has the
    // right shape, but its month is 13 and its day 99.
    for (const char* other : {"notes.txt", "backup-garbage", "backup-20261399-000000",
                              "backup-20260301-110000.part", ".backup-20260301-120000"})
        std::ofstream(dir_.path() / "backups" / other) << code;
    // A folder with a perfect backup name, later than all the others: the name alone must not get
    // it listed.
    std::filesystem::create_directory(dir_.path() / "backups" / "backup-20260301-130000");

    EXPECT_EQ((std::vector<LocalTime>{At("2026-03-01T10:00:00"), At("2026-03-01T09:00:00"),
                                      At("2026-03-01T08:00:00")}),
              Times());
    // List does not open the files, so the cut one is still in front; Read is what refuses it, and
    // NewestGood steps past it to 09:00.
    EXPECT_THROW(backups_.Read(backups_.List().front()), saves::SaveCodeError);
    auto good = backups_.NewestGood();
    ASSERT_TRUE(good);
    EXPECT_EQ(At("2026-03-01T09:00:00"), good->first.time);
    EXPECT_EQ(8, saves::SaveGame::Summarize(good->second).level);
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "backups" / "notes.txt"));
}

TEST(BackupsOnAFullDisk, ABackupRefusedLeavesTheOthers) {
    testing_support::TempDir dir;
    testing_support::SmallDisk disk{dir.path() / "disk", "256k"};
    if (!disk.refused().empty()) GTEST_SKIP() << disk.refused();
    engine::FolderTextStorage shelf(disk.path() / "backups");
    Backups backups(shelf, "backup-");
    // The store lives outside the small disk, so filling that disk hits only the backups.
    engine::PreferencesStore store(
        std::make_unique<engine::SqlitePrefsBackend>(dir.path() / "prefs.sqlite"));
    // As base64 letters, 4000 bytes grow to more than 5300, so the backup needs real room on the
    // disk.
    store.SetString("Big", std::string(4000, 'x'));
    ASSERT_TRUE(backups.Take(store, At("2026-03-01T08:00:00")));
    disk.Fill();
    EXPECT_FALSE(backups.Take(store, At("2026-03-01T09:00:00")));
    ASSERT_EQ(1u, backups.List().size());
    EXPECT_EQ(store.Entries(), backups.Read(backups.List().front()));
    // No half-written file is left under a name of its own.
    for (const auto& e : std::filesystem::directory_iterator(disk.path() / "backups"))
        EXPECT_EQ("backup-20260301-080000", e.path().filename().string());
    disk.MakeRoom();
    // The same moment that was refused is now accepted: the failed try left nothing in its way.
    EXPECT_TRUE(backups.Take(store, At("2026-03-01T09:00:00")));
}

TEST(DamagedStore, StartsFromTheNewestGoodBackupAndKeepsTheFileAside) {
    testing_support::TempDir dir;
    saves::Entries game;
    {
        auto store = engine::OpenPreferences(dir.path(), engine::Log{});
        store->SetInt(PrefKeys::Level, 14);
        store->SetInt(PrefKeys::Gems, 321);
        store->SetFloat(PrefKeys::MoneyCoefficient, 1.5f);
        store->Checkpoint();
        // Copied before the level goes to 15, so this is what the backup holds and what both later
        // starts must show; the level played after it is lost.
        game = store->Entries();
        auto shelf = engine::BackupShelf(dir.path());
        ASSERT_TRUE(Backups(*shelf, engine::kBackupPrefix).Take(*store, At("2026-03-01T08:00:00")));
        store->SetInt(PrefKeys::Level, 15);  // played on after the backup
    }
    {
        // The block above has closed the store, so the file can be overwritten. The new bytes lack
        // the header a SQLite database begins with; an empty file would not do, as SQLite takes
        // that for a new database.
        std::ofstream damage(dir.path() / "prefs.sqlite", std::ios::binary | std::ios::trunc);
        damage << std::string(5000, '\x5a');
    }
    // Both starts use the same options. The first moves the damaged file away and fills a new
    // store from the backup; the second must find that store in order and say nothing.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start that finds the damage" : "the next start");
        testing_support::CapturedLog log;
        engine::StoreOptions options;
        options.log = log.log;
        options.afterSetAside = SaveTool::FromBackups(dir.path());
        auto store = engine::OpenPreferences(dir.path(), options);
        EXPECT_EQ(game, store->Entries());
        if (start == 0) {
            ASSERT_EQ(1u, log.lines.size());
            EXPECT_NE(log.lines[0].find("moved it to"), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find("started from the backup of 2026-03-01 08:00:00 "
                                        "(level 14, cash 0, gems 321, 1 city)"),
                      std::string::npos)
                << log.lines[0];
            EXPECT_EQ(
                "The save was damaged: the game goes on from the backup of 2026-03-01 08:00:00",
                store->TakeNotice().value_or(""));
        } else {
            EXPECT_TRUE(log.lines.empty());  // once: the backup is the store now
            EXPECT_FALSE(store->TakeNotice());
        }
    }
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        aside += e.path().filename().string().starts_with("prefs.sqlite.broken-");
    // Exactly one file set aside: the second start must not have moved the restored store away
    // too.
    EXPECT_EQ(1, aside);
}

TEST(DamagedStore, WithoutABackupStartsAfresh) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "prefs.sqlite", std::ios::binary) << std::string(5000, '\x5a');
    testing_support::CapturedLog log;
    engine::StoreOptions options;
    options.log = log.log;
    // The same hook as with a backup, but here it finds none, so the store opens empty instead of
    // failing.
    options.afterSetAside = SaveTool::FromBackups(dir.path());
    auto store = engine::OpenPreferences(dir.path(), options);
    EXPECT_TRUE(store->Entries().empty());
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_NE(log.lines[0].find("started with empty preferences"), std::string::npos);
}

}  // namespace

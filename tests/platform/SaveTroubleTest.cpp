// The store on a disk in trouble, made for real: a small tmpfs filled up, a save made
// immutable, a lock held by another connection, a folder made read-only, files without
// permission. Saving trouble never stops the game: it is said once, shown in plain words, tried
// again at a steady pace, and everything waiting is written once the disk takes it. Trouble at
// the start is reported and moves nothing; only a damaged file is set aside.
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "platform/PreferencesStore.h"
#include "platform/desktop/DataDir.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "support/CapturedLog.h"
#include "support/Immutable.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"
#include "support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefValue;
using testing_support::SmallDisk;

using testing_support::CapturedLog;

// The store's clock for the pace of retries, moved by the test.
struct ManualSeconds {
    double now = 1000;
    std::function<double()> Clock() {
        return [this] { return now; };
    }
};

using testing_support::ReadBytes;

// An int as the file holds it, read with a connection of the test's own.
std::optional<long long> RawInt(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<long long> out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

// The files of a folder that a store moved aside.
int MovedAside(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        n += e.path().filename().string().starts_with("prefs.sqlite.broken-");
    return n;
}

class FullDiskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!disk.refused().empty()) GTEST_SKIP() << disk.refused();
        store = engine::OpenPreferences(disk.path(), log.log, clock.Clock());
    }
    void TearDown() override { store.reset(); }  // the files close before the disk goes

    fs::path file() const { return disk.path() / engine::kPrefsFileName; }
    // One frame of the game's writes: every key takes the frame's number, and a text grows
    // the batch past what the log file already has room for.
    void Frame(int n) {
        for (int k = 0; k < 50; ++k) store->SetInt(std::string("K").append(std::to_string(k)), n);
        store->SetString("Note", std::string(3000, static_cast<char>('a' + n % 26)));
        store->Commit();
        clock.now += 1.0 / 60;
    }

    testing_support::TempDir dir;
    SmallDisk disk{dir.path() / "disk", "384k"};
    CapturedLog log;
    ManualSeconds clock;
    std::unique_ptr<engine::PreferencesStore> store;
};

TEST_F(FullDiskTest, TheGameGoesOnAndEveryKeyArrivesWithItsLastValueOnceThereIsRoom) {
    store->SetInt("Old", 1);
    Frame(0);
    ASSERT_FALSE(store->saveProblem());

    disk.Fill();
    for (int n = 1; n <= 240; ++n) {
        Frame(n);
        if (n == 100) store->DeleteAll();  // the reset waits with the rest
    }
    ASSERT_EQ(store->saveProblem(), std::optional<std::string>("Can't save: the disk is full"));
    ASSERT_EQ(log.lines.size(), 1u) << "said once, not once a retry";
    EXPECT_NE(log.lines[0].find("full"), std::string::npos) << log.lines[0];
    EXPECT_EQ(RawInt(file(), "K7"), 0) << "nothing reached the file meanwhile";
    EXPECT_EQ(store->GetInt("K7"), 240) << "the game reads its own writes";
    EXPECT_FALSE(store->HasKey("Old"));

    disk.MakeRoom();
    clock.now += 1;
    Frame(241);
    EXPECT_FALSE(store->saveProblem());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("saving works again"), std::string::npos) << log.lines[1];

    store.reset();
    store = engine::OpenPreferences(disk.path(), log.log, clock.Clock());
    EXPECT_EQ(store->GetInt("K0"), 241);
    EXPECT_EQ(store->GetInt("K49"), 241);
    EXPECT_EQ(store->GetString("Note"), std::string(3000, static_cast<char>('a' + 241 % 26)));
    EXPECT_FALSE(store->HasKey("Old")) << "the reset made during the trouble holds";
}

TEST_F(FullDiskTest, ARefusedBatchIsTriedAgainOnceASecondNotEveryFrame) {
    Frame(0);
    disk.Fill();
    Frame(1);
    ASSERT_TRUE(store->saveProblem());
    const double failedAt = clock.now;
    disk.MakeRoom();  // room at once: only the pace keeps the batch waiting
    while (clock.now < failedAt + 0.97) {
        Frame(2);
        ASSERT_EQ(RawInt(file(), "K0"), 0) << "tried again after " << clock.now - failedAt << " s";
    }
    clock.now = failedAt + 1.0;
    Frame(3);
    EXPECT_FALSE(store->saveProblem());
    EXPECT_EQ(RawInt(file(), "K0"), 3);
}

TEST_F(FullDiskTest, AQuitTriesOnceMoreAtOnceAndSaysWhetherEverythingIsSaved) {
    Frame(0);
    disk.Fill();
    Frame(1);
    store->SetInt("Gems", 5);
    EXPECT_FALSE(store->FlushOnQuit()) << "the disk is still full";
    disk.MakeRoom();
    EXPECT_TRUE(store->FlushOnQuit()) << "no wait for the pace at quit";
    EXPECT_FALSE(store->saveProblem());
    store.reset();
    EXPECT_EQ(engine::OpenPreferences(disk.path(), log.log)->GetInt("Gems"), 5);
}

using testing_support::SetImmutable;

TEST(SaveTroubleTest, AnImmutableSaveIsNoPermissionUntilTheFlagGoes) {
    testing_support::TempDir dir;
    CapturedLog log;
    ManualSeconds clock;
    auto store = engine::OpenPreferences(dir.path(), log.log, clock.Clock());
    store->SetInt("Level", 2);
    store->Commit();
    const fs::path file = dir.path() / engine::kPrefsFileName;
    const fs::path wal = file.string() + "-wal";
    if (std::string why = SetImmutable(wal, true); !why.empty())
        GTEST_SKIP() << "this file system or user cannot make a file immutable: " << why;
    struct Unlock {
        fs::path p;
        ~Unlock() { SetImmutable(p, false); }
    } unlock{wal};

    for (int n = 3; n < 120; ++n) {
        store->SetInt("Level", n);
        store->Commit();
        clock.now += 1.0 / 60;
    }
    EXPECT_EQ(store->saveProblem(),
              std::optional<std::string>("Can't save: no permission to write the save"));
    EXPECT_EQ(log.lines.size(), 1u) << log.lines[0];

    ASSERT_EQ(SetImmutable(wal, false), "");
    clock.now += 1;
    store->Commit();
    EXPECT_FALSE(store->saveProblem());
    store.reset();
    EXPECT_EQ(engine::OpenPreferences(dir.path(), log.log)->GetInt("Level"), 119);
}

// The log's index is a shared-memory file mapped into the game. Made immutable while the game
// runs, a write to one of its pages that the disk has written back (fsync here, the kernel's
// flusher within seconds otherwise) would end the process with SIGBUS. The game must instead
// go on with the banner, as with an immutable log, and save everything once the flag goes.
// Run in a child process, so that a SIGBUS fails the test rather than ending it.
TEST(SaveTroubleTest, AnImmutableSharedMemoryFileIsNoPermissionAndNoCrash) {
    testing_support::TempDir dir;
    const fs::path shm = (dir.path() / engine::kPrefsFileName).string() + "-shm";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        std::string report;
        {
            CapturedLog log;
            ManualSeconds clock;
            auto store = engine::OpenPreferences(dir.path(), log.log, clock.Clock());
            store->SetInt("Level", 2);
            store->Commit();
            if (std::string why = SetImmutable(shm, true); !why.empty()) {
                report = "skip:this file system or user cannot make a file immutable: " + why;
            } else {
                const int fd = open(shm.c_str(), O_RDONLY);
                fsync(fd);  // its pages written back: the next write to one faults
                close(fd);
                for (int n = 3; n < 120; ++n) {
                    store->SetInt("Level", n);
                    store->Commit();
                    clock.now += 1.0 / 60;
                }
                report = store->saveProblem().value_or("no problem shown") + "|" +
                         std::to_string(log.lines.size()) + "|";
                SetImmutable(shm, false);
                clock.now += 1;
                store->Commit();
                report += store->saveProblem().value_or("saves again");
            }
        }
        if (write(fds[1], report.data(), report.size()) < 0) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    SetImmutable(shm, false);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    if (report.starts_with("skip:")) GTEST_SKIP() << report.substr(5);
    EXPECT_EQ(report, "Can't save: no permission to write the save|1|saves again");
    CapturedLog log;
    EXPECT_EQ(engine::OpenPreferences(dir.path(), log.log)->GetInt("Level"), 119);
}

TEST(SaveTroubleTest, ALockHeldByAnotherProgramIsShownAndWaitedOut) {
    testing_support::TempDir dir;
    CapturedLog log;
    ManualSeconds clock;
    auto store = engine::OpenPreferences(dir.path(), log.log, clock.Clock());
    const fs::path file = dir.path() / engine::kPrefsFileName;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->SetInt("Gems", 3);
    store->Commit();
    EXPECT_EQ(store->saveProblem(),
              std::optional<std::string>("Can't save: another program is using the save"));
    store->SetInt("Gems", 4);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    clock.now += 1;
    store->Commit();
    EXPECT_FALSE(store->saveProblem());
    EXPECT_EQ(RawInt(file, "Gems"), 4);
    EXPECT_EQ(log.lines.size(), 2u);
}

// As a user that permission bits apply to: the folder turns read-only while the store is open.
// The store keeps writing through the files it holds open, so nothing waits and nothing is
// lost; once the folder is writable again the next start finds every frame.
TEST(SaveTroubleTest, AFolderMadeReadOnlyWhileOpenLosesNoFrame) {
    testing_support::TempDir dir;
    const fs::path folder = dir.path();
    auto outcome = testing_support::RunUnprivileged(folder, [&]() -> std::string {
        CapturedLog log;
        ManualSeconds clock;
        auto store = engine::OpenPreferences(folder, log.log, clock.Clock());
        store->SetInt("Frame", 0);
        store->Commit();
        if (chmod(folder.c_str(), 0555) != 0) return std::string("chmod: ") + strerror(errno);
        for (int n = 1; n <= 300; ++n) {
            store->SetInt("Frame", n);
            store->Commit();
            if (n % 100 == 0) store->Checkpoint();  // a scene change
            clock.now += 1.0 / 60;
        }
        std::string report;
        if (store->saveProblem()) report += "problem: " + *store->saveProblem() + "; ";
        if (!store->FlushOnQuit()) report += "the quit lost changes; ";
        store.reset();
        chmod(folder.c_str(), 0755);
        const int frame = engine::OpenPreferences(folder, log.log)->GetInt("Frame", -1);
        if (frame != 300) report += "reopened at frame " + std::to_string(frame) + "; ";
        for (const auto& line : log.lines) report += "log: " + line + "; ";
        return report;
    });
    if (!outcome.skipReason.empty()) GTEST_SKIP() << outcome.skipReason;
    EXPECT_EQ(outcome.report, "");
}

// What the start does with a save it cannot use; each case is made by the user it concerns.
struct OpenTrouble {
    const char* name;
    // Spoils the folder holding a healthy save; returns "" or why it could not.
    std::function<std::string(const fs::path& folder, const fs::path& file)> spoil;
    std::function<void(const fs::path& folder, const fs::path& file)> mend;
    const char* says;  // in the error line
};

TEST(SaveTroubleTest, AtTheStartTroubleOfTheMachineIsReportedAndMovesNothing) {
    sqlite3* other = nullptr;  // another program, holding the save's write lock
    const OpenTrouble cases[] = {
        {"a lock held by another program",
         [&](const fs::path&, const fs::path& f) {
             if (sqlite3_open(f.c_str(), &other) != SQLITE_OK) return "cannot open";
             return sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                        ? ""
                        : "cannot lock";
         },
         [&](const fs::path&, const fs::path&) {
             sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(other);
         },
         "another run of the game or another program holds it locked"},
        {"a save without read permission",
         [](const fs::path&, const fs::path& f) {
             return chmod(f.c_str(), 0) == 0 ? "" : strerror(errno);
         },
         [](const fs::path&, const fs::path& f) { chmod(f.c_str(), 0644); }, "no permission"},
        {"a read-only save",
         [](const fs::path&, const fs::path& f) {
             return chmod(f.c_str(), 0444) == 0 ? "" : strerror(errno);
         },
         [](const fs::path&, const fs::path& f) { chmod(f.c_str(), 0644); }, "read-only"},
        {"a folder without write permission",
         [](const fs::path& d, const fs::path&) {
             return chmod(d.c_str(), 0555) == 0 ? "" : strerror(errno);
         },
         [](const fs::path& d, const fs::path&) { chmod(d.c_str(), 0755); }, "prefs.sqlite"},
        {"a folder where the save should be",
         [](const fs::path&, const fs::path& f) {
             fs::rename(f, f.string() + ".kept");
             fs::create_directory(f);
             return "";
         },
         [](const fs::path&, const fs::path& f) {
             fs::remove(f);
             fs::rename(f.string() + ".kept", f);
         },
         "is a folder"},
    };
    for (const OpenTrouble& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const fs::path folder = dir.path() / "data";
        fs::create_directory(folder);
        fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
        auto outcome = testing_support::RunUnprivileged(folder, [&]() -> std::string {
            const fs::path file = folder / engine::kPrefsFileName;
            CapturedLog log;
            engine::OpenPreferences(folder, log.log)->SetInt("Level", 7);
            const std::string bytes = ReadBytes(file);
            if (std::string why = c.spoil(folder, file); !why.empty()) return "spoil: " + why;
            std::string report;
            try {
                engine::OpenPreferences(folder, log.log);
                report += "opened; ";
            } catch (const engine::DataDirError& e) {
                const std::string message = e.what();
                if (message.find(c.says) == std::string::npos)
                    report += "the error does not say '" + std::string(c.says) + "': " + message;
                if (message.find('\n') != std::string::npos) report += "more than one line; ";
            }
            c.mend(folder, file);
            if (MovedAside(folder) != 0) report += "a file was moved aside; ";
            if (!log.lines.empty()) report += "log: " + log.lines[0] + "; ";
            if (ReadBytes(file) != bytes) report += "the save changed; ";
            if (engine::OpenPreferences(folder, log.log)->GetInt("Level") != 7)
                report += "the game is lost; ";
            return report;
        });
        if (!outcome.skipReason.empty()) GTEST_SKIP() << outcome.skipReason;
        EXPECT_EQ(outcome.report, "");
    }
}

// A folder mounted read-only (as a full or failing disk is remounted by the system): the start
// says so and writes nothing.
TEST(SaveTroubleTest, AtTheStartAReadOnlyMountIsReportedAndMovesNothing) {
    testing_support::TempDir dir;
    const fs::path folder = dir.path() / "data", view = dir.path() / "view";
    fs::create_directories(folder);
    fs::create_directories(view);
    CapturedLog log;
    engine::OpenPreferences(folder, log.log)->SetInt("Level", 7);
    if (mount(folder.c_str(), view.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
    struct Unmount {
        fs::path p;
        ~Unmount() { umount2(p.c_str(), MNT_DETACH); }
    } unmount{view};
    ASSERT_EQ(mount(nullptr, view.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    try {
        engine::OpenPreferences(view, log.log);
        ADD_FAILURE() << "a read-only save opened";
    } catch (const engine::DataDirError& e) {
        EXPECT_NE(std::string(e.what()).find("read"), std::string::npos) << e.what();
    }
    EXPECT_EQ(MovedAside(folder), 0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(engine::OpenPreferences(folder, log.log)->GetInt("Level"), 7);
}

}  // namespace

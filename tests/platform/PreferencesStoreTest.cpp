// The preferences store over real SQLite files: exact round trips, defaults, delete-all, damaged
// files moved aside, a bounded log, whole frames surviving a killed process, and paced commits.
#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "platform/PreferencesStore.h"
#include "platform/desktop/DataDir.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "support/CapturedLog.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefValue;

using testing_support::ReadBytes;

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng());
    return out;
}

using testing_support::CapturedLog;

// Reads the file with a connection of the test's own, not through the code under test.
struct RawFile {
    std::string integrity;
    std::map<std::string, std::pair<std::string, long long>> intRows;  // key -> (type, value)
    int rows = 0;
};

RawFile ReadRaw(const fs::path& file) {
    RawFile out;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW)
        out.integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++out.rows;
            out.intRows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = {
                reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                sqlite3_column_int64(s, 2)};
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

std::unique_ptr<engine::PreferencesStore> Open(const fs::path& dir) {
    CapturedLog log;
    auto store = engine::OpenPreferences(dir, log.log);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    return store;
}

bool SameBits(const PrefValue& a, const PrefValue& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case PrefValue::Type::Int:
            return a.i == b.i;
        case PrefValue::Type::Float:
            return std::isnan(a.f) ? std::isnan(b.f)
                                   : std::bit_cast<uint32_t>(a.f) == std::bit_cast<uint32_t>(b.f);
        case PrefValue::Type::String:
            return a.s == b.s;
    }
    return false;
}

TEST(PreferencesStoreTest, EveryTypeSurvivesReopenBitForBit) {
    using std::string_literals::operator""s;
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"IntZero", PrefValue::Int(0)},
        {"IntMin", PrefValue::Int(std::numeric_limits<int>::min())},
        {"IntMax", PrefValue::Int(std::numeric_limits<int>::max())},
        {"FloatTenth", PrefValue::Float(0.1f)},
        {"FloatNegZero", PrefValue::Float(-0.0f)},
        {"FloatDenormal", PrefValue::Float(std::numeric_limits<float>::denorm_min())},
        {"FloatMax", PrefValue::Float(std::numeric_limits<float>::max())},
        {"FloatInf", PrefValue::Float(-std::numeric_limits<float>::infinity())},
        {"FloatNaN", PrefValue::Float(std::numeric_limits<float>::quiet_NaN())},
        {"FloatWhole", PrefValue::Float(10800.0f)},
        {"Empty", PrefValue::String("")},
        {"Quotes", PrefValue::String("it's \"fine\"'); DROP TABLE prefs; --")},
        {"Unicode", PrefValue::String("Zürich → 東京 🚇")},
        {"Nul", PrefValue::String("a\0b"s)},
        {"LastSession", PrefValue::String("2026-12-23T04:53:14")},
        {"key with 'quote\" and ; -- ", PrefValue::Int(7)},
        {"ключ", PrefValue::Float(2.5f)},
        {"", PrefValue::Int(3)},
    };
    testing_support::TempDir dir;
    {
        auto store = Open(dir.path());
        for (const auto& [key, v] : cases) {
            switch (v.type) {
                case PrefValue::Type::Int:
                    store->SetInt(key, v.i);
                    break;
                case PrefValue::Type::Float:
                    store->SetFloat(key, v.f);
                    break;
                case PrefValue::Type::String:
                    store->SetString(key, v.s);
                    break;
            }
        }
        store->Commit();
    }
    auto store = Open(dir.path());
    auto entries = store->Entries();
    ASSERT_EQ(entries.size(), cases.size());
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
    for (const auto& [key, v] : cases) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const auto& e) { return e.first == key; });
        ASSERT_NE(it, entries.end()) << key;
        EXPECT_TRUE(SameBits(it->second, v)) << key << ": " << engine::ValueText(it->second);
    }
}

TEST(PreferencesStoreTest, MissingKeysAndOtherTypesReadTheDefault) {
    testing_support::TempDir dir;
    {
        auto store = Open(dir.path());
        store->SetInt("AnInt", 5);
        store->SetFloat("AFloat", 1.5f);
        store->SetString("AString", "x");
        store->Commit();
    }
    auto store = Open(dir.path());  // the types must come back from the file, not from memory
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"AnInt", 5, -1.0f, "def"},
        {"AFloat", -1, 1.5f, "def"},
        {"AString", -1, -1.0f, "x"},
        {"Missing", -1, -1.0f, "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store->GetString(c.key, "def"), c.asString);
        EXPECT_EQ(store->HasKey(c.key), std::string_view(c.key) != "Missing");
    }
    // Writing another type replaces the key's type as well as its value.
    store->SetString("AnInt", "now text");
    EXPECT_EQ(store->GetInt("AnInt", -1), -1);
    EXPECT_EQ(store->GetString("AnInt"), "now text");
}

TEST(PreferencesStoreTest, WritesReachTheFileOnlyAtCommit) {
    testing_support::TempDir dir;
    fs::path file = dir.path() / engine::kPrefsFileName;
    auto store = Open(dir.path());
    store->SetInt("Gems", 12);
    EXPECT_EQ(store->GetInt("Gems"), 12);  // reads come from memory at once
    EXPECT_TRUE(store->dirty());
    EXPECT_EQ(ReadRaw(file).rows, 0);
    store->Commit();
    EXPECT_FALSE(store->dirty());
    EXPECT_EQ(ReadRaw(file).intRows.at("Gems"), std::make_pair(std::string("int"), 12LL));
}

TEST(PreferencesStoreTest, DeleteAllLeavesEveryKeyAtItsDefaultAlsoAfterReopen) {
    testing_support::TempDir dir;
    {
        auto store = Open(dir.path());
        store->SetInt("Level", 7);
        store->SetFloat("Multiplier", 2);
        store->SetString("LastSession", "yesterday");
        store->Commit();
        store->SetInt("Level", 8);  // pending when the wipe comes: must not come back
        store->DeleteAll();
        EXPECT_EQ(store->GetInt("Level", 1), 1);
        EXPECT_FALSE(store->HasKey("LastSession"));
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("UnlockedCity0", 1);  // written after the wipe in the same frame: kept
        store->Commit();
    }
    {
        auto store = Open(dir.path());
        auto entries = store->Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].first, "UnlockedCity0");
        EXPECT_EQ(store->GetInt("Level", 1), 1);
        EXPECT_EQ(store->GetFloat("Multiplier", 1), 1);
        // A wipe alone is a change worth committing; the destructor commits the last frame.
        store->DeleteAll();
        EXPECT_TRUE(store->dirty());
    }
    EXPECT_TRUE(Open(dir.path())->Entries().empty());
}

TEST(PreferencesStoreTest, FloatTextIsShortestAndReadsBack) {
    const std::pair<PrefValue, const char*> cases[] = {
        {PrefValue::Float(0.1f), "0.1"},     {PrefValue::Float(1.0f), "1"},
        {PrefValue::Float(1.02f), "1.02"},   {PrefValue::Float(10800.0f), "10800"},
        {PrefValue::Int(-42), "-42"},        {PrefValue::String("a \"b\""), "a \"b\""},
        {PrefValue::Float(1e-45f), "1e-45"},
    };
    for (const auto& [v, text] : cases) {
        EXPECT_EQ(engine::ValueText(v), text) << engine::TypeName(v.type);
    }
    EXPECT_STREQ(engine::TypeName(PrefValue::Type::Float), "float");
    std::mt19937 rng(7);
    for (int n = 0; n < 20000; ++n) {
        float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        if (!std::isfinite(f)) continue;
        std::string text = engine::ValueText(PrefValue::Float(f));
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << text;
    }
}

// A file this game cannot use: the bytes to put there, and a stray log to put beside it.
struct BrokenFile {
    const char* name;
    std::string (*make)(const fs::path& dir);
    bool withLog;
};

std::string NotADatabase(const fs::path&) {
    return RandomBytes(8192, 1);
}

std::string TruncatedDatabase(const fs::path& dir) {
    testing_support::TempDir scratch;
    {
        auto store = Open(scratch.path());
        for (int i = 0; i < 2000; ++i) store->SetInt("Key" + std::to_string(i), i);
        store->Commit();
    }
    std::string bytes = ReadBytes(scratch.path() / engine::kPrefsFileName);
    EXPECT_GT(bytes.size(), 16384u);
    (void)dir;
    return bytes.substr(0, bytes.size() / 2);
}

// Rows that still read, with a header that disagrees with the free page list.
std::string DamagedFreeList(const fs::path&) {
    testing_support::TempDir scratch;
    {
        auto store = Open(scratch.path());
        for (int i = 0; i < 100; ++i) store->SetInt("Key" + std::to_string(i), i);
        store->Commit();
    }
    std::string bytes = ReadBytes(scratch.path() / engine::kPrefsFileName);
    bytes[39] = static_cast<char>(bytes[39] + 3);  // low byte of the free page count
    return bytes;
}

std::string ForeignTable(const fs::path& dir) {
    fs::path tmp = dir / "foreign.tmp";
    sqlite3* db = nullptr;
    sqlite3_open(tmp.c_str(), &db);
    sqlite3_exec(
        db, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00');",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = ReadBytes(tmp);
    fs::remove(tmp);
    return bytes;
}

TEST(PreferencesStoreTest, AnUnusableFileIsMovedAsideUnchangedAndTheStoreStartsEmpty) {
    const BrokenFile cases[] = {
        {"not a database", NotADatabase, false},
        {"not a database, with a log", NotADatabase, true},
        {"truncated database", TruncatedDatabase, false},
        {"damaged free list", DamagedFreeList, false},
        {"another program's table", ForeignTable, false},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        fs::path file = dir.path() / engine::kPrefsFileName;
        const std::string bytes = c.make(dir.path());
        const std::string logBytes = RandomBytes(4096, 2);
        WriteBytes(file, bytes);
        if (c.withLog) WriteBytes(file.string() + "-wal", logBytes);

        CapturedLog log;
        {
            auto store = engine::OpenPreferences(dir.path(), log.log);
            EXPECT_TRUE(store->Entries().empty());
            store->SetInt("Level", 2);
            store->Commit();
        }
        std::vector<fs::path> moved;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            std::string name = e.path().filename().string();
            bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("prefs.sqlite.broken-") && !companion) moved.push_back(e.path());
        }
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), bytes);
        if (c.withLog) {
            EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), logBytes);
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(moved[0].string()), std::string::npos) << log.lines[0];
        EXPECT_EQ(log.lines[0].find('\n'), std::string::npos);

        // The fresh file is a working store: no second complaint, the new value is there.
        EXPECT_EQ(Open(dir.path())->GetInt("Level"), 2);
    }
}

TEST(PreferencesStoreTest, AMissingFolderIsReportedAndNothingIsMoved) {
    testing_support::TempDir dir;
    CapturedLog log;
    EXPECT_THROW(engine::OpenPreferences(dir.path() / "absent", log.log), engine::DataDirError);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

uintmax_t WalSize(const fs::path& file) {
    std::error_code ec;
    uintmax_t size = fs::file_size(file.string() + "-wal", ec);
    return ec ? 0 : size;
}

TEST(PreferencesStoreTest, TheLogStaysShortWithoutQuietMomentsAndCheckpointKeepsItsRoom) {
    // An idle game may stay in one scene for hours, writing every frame.
    testing_support::TempDir dir;
    fs::path file = dir.path() / engine::kPrefsFileName;
    constexpr int kPages = 32;
    auto backend = std::make_unique<engine::SqlitePrefsBackend>(
        file, engine::SqlitePrefsBackend::Options{kPages});
    auto* sqlite = backend.get();
    engine::PreferencesStore store(std::move(backend));
    for (int i = 0; i < 500; ++i) store.SetInt("Key" + std::to_string(i), i);
    for (int frame = 0; frame < 1500; ++frame) {
        for (int k = 0; k < 30; ++k) store.SetInt("Key" + std::to_string(k * 16), frame);
        store.Commit();
        sqlite->WaitForBackgroundCheckpoint();
    }
    // Without the background checkpoints the log would hold every frame: megabytes.
    const uintmax_t bound = (kPages + 16) * (4096 + 24) + 32;
    EXPECT_LE(WalSize(file), bound);
    EXPECT_EQ(ReadRaw(file).intRows.at("Key16").second, 1499);
    // A quiet moment's checkpoint folds the log into the file but keeps the log's room, cut
    // back to its limit by the next commit: a disk that fills meanwhile leaves it that room.
    store.Checkpoint();
    const fs::path alone = dir.path() / "file-alone.sqlite";  // the file without its log
    fs::copy_file(file, alone);
    EXPECT_EQ(ReadRaw(alone).intRows.at("Key16").second, 1499);
    EXPECT_GT(WalSize(file), 0u);
    store.SetInt("Key16", 1500);
    store.Commit();
    EXPECT_GT(WalSize(file), 0u);
    const long limit = engine::SqlitePrefsBackend::Options{}.logSizeLimitBytes;
    EXPECT_LE(WalSize(file), static_cast<uintmax_t>(limit));
}

// Kills the child if the test stops early, so that no writer outlives it.
struct ChildGuard {
    pid_t pid;
    ~ChildGuard() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// The child's side of the crash test: frame after frame of 30 equal keys and the frame number,
// with checkpoints now and then, until it is killed.
[[noreturn]] void WriteFramesUntilKilled(const fs::path& file, std::atomic<long>* committed) {
    try {
        engine::PreferencesStore store(std::make_unique<engine::SqlitePrefsBackend>(
            file, engine::SqlitePrefsBackend::Options{16}));
        long frame = store.GetInt("Frame");
        for (long limit = frame + 1000000; frame < limit;) {
            ++frame;
            for (int k = 0; k < 30; ++k) {
                std::string key = "K";  // appended, not "K" + ...: g++ 12 warns wrongly on that
                key += std::to_string(k);
                store.SetInt(key, static_cast<int>(frame));
            }
            store.SetInt("Frame", static_cast<int>(frame));
            store.Commit();
            committed->store(frame);
            if (frame % 97 == 0) store.Checkpoint();  // a scene change
        }
    } catch (...) {
        _exit(2);
    }
    _exit(3);
}

TEST(PreferencesStoreTest, AKilledProcessLeavesWholeFramesAndLosesNoneItCommitted) {
    testing_support::TempDir dir;
    fs::path file = dir.path() / engine::kPrefsFileName;
    void* shared = mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* committed = new (shared) std::atomic<long>(0);
    std::mt19937 rng(20261223);
    long recovered = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The kill lands once the child has committed a random number of frames more.
        long target = recovered + 1 + static_cast<long>(rng() % 1500);
        committed->store(0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteFramesUntilKilled(file, committed);
        ChildGuard guard{child};
        int status = 0;
        while (committed->load() < target) {
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0)
                << "writer exited on its own, status " << status;
            sched_yield();
        }
        long seen = committed->load();
        // Without this the kill would come right after a commit every time. A random stretch of
        // busy work (a few frames' worth at most) moves it to any point inside the next ones.
        for (volatile unsigned spin = rng() % 400000; spin > 0;) spin = spin - 1;
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        guard.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        RawFile raw = ReadRaw(file);
        ASSERT_EQ(raw.integrity, "ok");
        ASSERT_EQ(raw.rows, 31);
        long frame = raw.intRows.at("Frame").second;
        EXPECT_GE(frame, seen);  // what the child saw committed is on disk
        for (int k = 0; k < 30; ++k) {
            auto row = raw.intRows.at("K" + std::to_string(k));
            ASSERT_EQ(row.first, "int");
            ASSERT_EQ(row.second, frame) << "K" << k << " is from another frame than Frame";
        }
        // The store itself accepts the file as it was left (no moving aside) and sees the frame.
        ASSERT_EQ(Open(dir.path())->GetInt("Frame"), frame);
        recovered = frame;
    }
    munmap(shared, sizeof(std::atomic<long>));
}

// A headless run's frames go by far faster than real time, so its store writes at most once per
// 60th of a second of its steady clock: what a crash can lose is that 60th, as a window loses
// its last frame. The clock here is the test's.
struct PacedStore {
    double now = 0;
    testing_support::TempDir dir;
    std::unique_ptr<engine::PreferencesStore> store;
    static constexpr double kPace = 1.0 / 60;
    PacedStore() {
        store = engine::OpenPreferences(dir.path(), {}, [this] { return now; });
        store->PaceCommits(kPace);
    }
    fs::path file() const { return dir.path() / engine::kPrefsFileName; }
    // The int under `key` in the file, -1 when it has none.
    long long OnDisk(const std::string& key) const {
        RawFile raw = ReadRaw(file());
        auto row = raw.intRows.find(key);
        return row == raw.intRows.end() ? -1 : row->second.second;
    }
    void Frame(double at, int value) {
        now = at;
        store->SetInt("Cash", value);
        store->SetInt("Level", value / 10);
        store->Commit();
    }
};

TEST(PreferencesStoreTest, PacedCommitsWriteOncePerPaceWithEachKeysLastValue) {
    PacedStore p;
    p.Frame(0, 10);
    EXPECT_EQ(p.OnDisk("Cash"), 10) << "the first commit writes at once";
    // Frames of a millisecond each: the next write waits for the pace, then takes the last
    // value of each key.
    int value = 10;
    for (double t = 0.001; t < PacedStore::kPace - 1e-9; t += 0.001) {
        p.Frame(t, ++value);
        ASSERT_EQ(p.OnDisk("Cash"), 10) << "at " << t << " s";
    }
    p.Frame(PacedStore::kPace, ++value);
    EXPECT_EQ(p.OnDisk("Cash"), value);
    EXPECT_EQ(p.OnDisk("Level"), value / 10);
    EXPECT_FALSE(p.store->dirty());

    // After a quiet stretch longer than the pace, a change is written by its own frame.
    p.Frame(5, 500);
    EXPECT_EQ(p.OnDisk("Cash"), 500);
    // Reads come from memory all along, whatever waits.
    p.Frame(5.001, 501);
    EXPECT_EQ(p.store->GetInt("Cash"), 501);
    EXPECT_EQ(p.OnDisk("Cash"), 500);
}

TEST(PreferencesStoreTest, QuietMomentsAndTheEndWriteWhatWaitsWhateverThePace) {
    struct Case {
        const char* name;
        std::function<void(PacedStore&)> moment;
    };
    const std::vector<Case> cases = {
        {"checkpoint (pause, scene change)", [](PacedStore& p) { p.store->Checkpoint(); }},
        {"quit", [](PacedStore& p) { EXPECT_TRUE(p.store->FlushOnQuit()); }},
        {"the store closing", [](PacedStore& p) { p.store.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PacedStore p;
        p.Frame(0, 1);
        p.Frame(0.002, 2);  // waits for the pace
        ASSERT_EQ(p.OnDisk("Cash"), 1);
        c.moment(p);
        EXPECT_EQ(p.OnDisk("Cash"), 2);
    }
}

// The child's side of the paced crash test: frames of a millisecond of the store's clock, and
// the frame number each made, until it is killed.
[[noreturn]] void WritePacedFramesUntilKilled(const fs::path& file, std::atomic<long>* made) {
    try {
        long frame = 0;
        engine::StoreOptions options;
        options.seconds = [&frame] { return static_cast<double>(frame) / 1000; };
        engine::PreferencesStore store(std::make_unique<engine::SqlitePrefsBackend>(
                                           file, engine::SqlitePrefsBackend::Options{16}),
                                       options);
        store.PaceCommits(1.0 / 60);
        frame = store.GetInt("Frame");
        for (long limit = frame + 1000000; frame < limit;) {
            ++frame;
            for (int k = 0; k < 30; ++k) {
                std::string key = "K";
                key += std::to_string(k);
                store.SetInt(key, static_cast<int>(frame));
            }
            store.SetInt("Frame", static_cast<int>(frame));
            store.Commit();
            made->store(frame);
        }
    } catch (...) {
        _exit(2);
    }
    _exit(3);
}

TEST(PreferencesStoreTest, AKilledPacedRunLosesAtMostThePaceAndNeverHalfAFrame) {
    testing_support::TempDir dir;
    fs::path file = dir.path() / engine::kPrefsFileName;
    void* shared = mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* made = new (shared) std::atomic<long>(0);
    std::mt19937 rng(20261224);
    // A 60th of a second of milliseconds, and the frame under way when the kill lands.
    constexpr long kMostLost = 17 + 1;
    long recovered = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        long target = recovered + 1 + static_cast<long>(rng() % 3000);
        made->store(0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WritePacedFramesUntilKilled(file, made);
        ChildGuard guard{child};
        int status = 0;
        while (made->load() < target) {
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0)
                << "writer exited on its own, status " << status;
            sched_yield();
        }
        const long seen = made->load();
        for (volatile unsigned spin = rng() % 400000; spin > 0;) spin = spin - 1;
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        guard.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const long last = made->load();

        RawFile raw = ReadRaw(file);
        ASSERT_EQ(raw.integrity, "ok");
        ASSERT_EQ(raw.rows, 31);
        const long frame = raw.intRows.at("Frame").second;
        EXPECT_GE(frame, seen - kMostLost) << "more than a 60th of a second lost";
        EXPECT_LE(frame, last + 1) << "the frame under way may be written, none after it";
        for (int k = 0; k < 30; ++k)
            ASSERT_EQ(raw.intRows.at("K" + std::to_string(k)).second, frame)
                << "K" << k << " is from another frame than Frame";
        ASSERT_EQ(Open(dir.path())->GetInt("Frame"), frame);
        recovered = frame;
    }
    munmap(shared, sizeof(std::atomic<long>));
}

}  // namespace

// A key that remembers where a store keeps its value must read and write as its plain name does,
// whatever happened to the store since (a first write by name after a miss, a wipe, a commit, a
// value of another type) and whichever of two stores it is used with.
TEST(PreferencesStoreTest, AKeyThatRemembersItsPlaceReadsAndWritesAsItsName) {
    enum class Op { SetByKey, SetByName, SetText, DeleteAll, Commit };
    struct Step {
        const char* what;
        int store;  // 0 or 1
        Op op;
        int value;
        int reads;  // the store's int under the key afterwards (-1: none)
    };
    const Step steps[] = {
        {"a miss first", 0, Op::Commit, 0, -1},
        {"then written by name", 0, Op::SetByName, 4, 4},
        {"the other store, by key", 1, Op::SetByKey, 9, 9},
        {"back to the first, by key", 0, Op::SetByKey, 5, 5},
        {"committed", 0, Op::Commit, 0, 5},
        {"written after the commit", 0, Op::SetByKey, 6, 6},
        {"another type by name", 0, Op::SetText, 0, -1},
        {"an int again by key", 0, Op::SetByKey, 7, 7},
        {"wiped", 0, Op::DeleteAll, 0, -1},
        {"written after the wipe", 0, Op::SetByKey, 8, 8},
        {"the other store wiped", 1, Op::DeleteAll, 0, -1},
    };
    const engine::StoreKey key("XP3");
    testing_support::TempDir dirs[2];
    std::unique_ptr<engine::PreferencesStore> stores[2] = {Open(dirs[0].path()),
                                                           Open(dirs[1].path())};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        engine::PreferencesStore& store = *stores[s.store];
        switch (s.op) {
            case Op::SetByKey:
                store.SetInt(key, s.value);
                break;
            case Op::SetByName:
                store.SetInt("XP3", s.value);
                break;
            case Op::SetText:
                store.SetString("XP3", "text");
                break;
            case Op::DeleteAll:
                store.DeleteAll();
                break;
            case Op::Commit:
                store.Commit();
                break;
        }
        EXPECT_EQ(store.GetInt(key, -1), s.reads);
        for (auto& each : stores) EXPECT_EQ(each->GetInt(key, -1), each->GetInt("XP3", -1));
    }
    EXPECT_EQ(stores[0]->GetInt(key, -1), 8);
    EXPECT_EQ(stores[1]->GetInt(key, -1), -1);
    for (auto& store : stores) store.reset();
    // What the file holds is each store's last value, written through the remembered place.
    EXPECT_EQ(ReadRaw(dirs[0].path() / engine::kPrefsFileName).intRows.at("XP3"),
              std::make_pair(std::string("int"), 8LL));
    EXPECT_EQ(ReadRaw(dirs[1].path() / engine::kPrefsFileName).rows, 0);
}

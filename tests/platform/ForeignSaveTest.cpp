// A save of the game turned into something else beside or inside it: a log left by another
// database, a view in the table's place, the table without its key or with a column the game
// does not fill, other objects beside it. Each is damage: the file and its log are set aside
// unchanged with one line, and the game starts afresh on a store that saves.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/PreferencesStore.h"
#include "platform/desktop/DataDir.h"
#include "support/CapturedLog.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CapturedLog;
using testing_support::ReadBytes;

void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The write-ahead log of an unrelated database, left where the save's own log goes.
void ForeignLog(const fs::path& dir) {
    const fs::path other = dir / "other.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "CREATE TABLE photos (id INTEGER PRIMARY KEY, title TEXT);"
                           "INSERT INTO photos (title) VALUES ('harbour'), ('bridge');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    fs::copy_file(other.string() + "-wal", dir / (std::string(engine::kPrefsFileName) + "-wal"));
    sqlite3_close(db);
    fs::remove(other);
    fs::remove(other.string() + "-wal");
    fs::remove(other.string() + "-shm");
}

// The table rebuilt by hand in another shape, its rows kept.
std::string Rebuilt(const std::string& create, const std::string& columns) {
    return "ALTER TABLE prefs RENAME TO old; " + create + "; INSERT INTO prefs (" + columns +
           ") SELECT " + columns + " FROM old; DROP TABLE old;";
}

struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> spoil;
    const char* says;  // part of the one line
};

TEST(ForeignSaveTest, ASaveThatIsNotTheGamesIsSetAsideWithItsLogAndTheGameStartsAfresh) {
    const auto sql = [](std::string text) {
        return [text](const fs::path& dir) { Exec(dir / engine::kPrefsFileName, text); };
    };
    const Case cases[] = {
        {"another database's log", ForeignLog, "the table 'photos'"},
        {"a view in the table's place",
         sql("DROP TABLE prefs; CREATE VIEW prefs AS SELECT 'Level' AS key, 'int' AS type, "
             "901 AS value"),
         "the view 'prefs'"},
        {"no primary key",
         sql(Rebuilt("CREATE TABLE prefs (key TEXT NOT NULL, type TEXT NOT NULL, value)",
                     "key, type, value")),
         "column 'key' is not of the game's kind"},
        {"an extra NOT NULL column",
         sql(Rebuilt("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                     "value, owner TEXT NOT NULL DEFAULT 'x') WITHOUT ROWID",
                     "key, type, value")),
         "the column 'owner'"},
        {"a value column that refuses NULL",
         sql(Rebuilt("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                     "value NOT NULL) WITHOUT ROWID",
                     "key, type, value")),
         "column 'value' is not of the game's kind"},
        {"a column missing",
         sql(Rebuilt("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL) "
                     "WITHOUT ROWID",
                     "key, type")),
         "lacks columns"},
        {"a trigger on the table",
         sql("CREATE TRIGGER keep BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END"),
         "the trigger 'keep'"},
        {"another table beside it", sql("CREATE TABLE notes (text TEXT)"), "the table 'notes'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const fs::path file = dir.path() / engine::kPrefsFileName;
        {
            CapturedLog log;
            auto store = engine::OpenPreferences(dir.path(), log.log);
            store->SetInt("Level", 901);
            ASSERT_TRUE(store->FlushOnQuit());
        }
        c.spoil(dir.path());
        const std::string bytes = ReadBytes(file);
        const bool withLog = fs::exists(file.string() + "-wal");
        const std::string logBytes = withLog ? ReadBytes(file.string() + "-wal") : "";

        CapturedLog log;
        {
            auto store = engine::OpenPreferences(dir.path(), log.log);
            EXPECT_TRUE(store->Entries().empty());
            store->SetInt("Level", 2);
            EXPECT_TRUE(store->FlushOnQuit()) << "the fresh store saves";
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("it is not a save of this game"), std::string::npos)
            << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0];
        std::vector<fs::path> moved;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("prefs.sqlite.broken-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                moved.push_back(e.path());
        }
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_NE(log.lines[0].find(moved[0].string()), std::string::npos) << log.lines[0];
        EXPECT_EQ(ReadBytes(moved[0]), bytes) << "set aside as it was";
        // (An empty log may travel with it: the failed open's, which holds nothing.)
        EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), logBytes);

        CapturedLog again;
        EXPECT_EQ(engine::OpenPreferences(dir.path(), again.log)->GetInt("Level"), 2);
        EXPECT_TRUE(again.lines.empty());
    }
}

}  // namespace

// Rows that a real prefs.sqlite can hold but the game never writes (an edit in the sqlite3 shell,
// another program, a damaged value): blobs, texts and reals where an int belongs, numbers past
// their type's range, NULLs, keys held as blobs. The file is no damaged file: it opens in place
// and every row the game could have written reads as written. Any other row is no value of its
// type and reads as missing, until the game's next write puts a proper row in its place.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/PreferencesStore.h"
#include "platform/desktop/DataDir.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefValue;
using std::string_literals::operator""s;

struct Null {};
struct Bytes {
    std::string b;
};
using Sql = std::variant<Null, int64_t, double, std::string, Bytes>;

struct Row {
    const char* what;
    std::string type;  // the type column
    Sql value;         // the value column, in its SQL type
    std::optional<PrefValue> reads;
};

constexpr double kFloatMax = std::numeric_limits<float>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

const Row kRows[] = {
    {"the smallest int", "int", int64_t{INT32_MIN}, PrefValue::Int(INT32_MIN)},
    {"the largest int", "int", int64_t{INT32_MAX}, PrefValue::Int(INT32_MAX)},
    {"an int one past the largest", "int", int64_t{INT32_MAX} + 1, std::nullopt},
    {"an int past 32 bits", "int", (int64_t{1} << 32) + 5, std::nullopt},
    {"the smallest 64-bit int", "int", std::numeric_limits<int64_t>::min(), std::nullopt},
    {"a real in an int row", "int", 2.75, std::nullopt},
    {"a whole real in an int row", "int", 3.0, std::nullopt},
    {"a text in an int row", "int", "12"s, std::nullopt},
    {"a blob in an int row", "int", Bytes{"\x07\0\0\0"s}, std::nullopt},
    {"NULL in an int row", "int", Null{}, std::nullopt},
    {"the largest float", "float", kFloatMax, PrefValue::Float(std::numeric_limits<float>::max())},
    {"an infinity", "float", -kInf, PrefValue::Float(-std::numeric_limits<float>::infinity())},
    {"NULL, as SQLite keeps a NaN", "float", Null{},
     PrefValue::Float(std::numeric_limits<float>::quiet_NaN())},
    {"a whole number typed in", "float", int64_t{3}, PrefValue::Float(3)},
    {"a real past the floats", "float", 1e300, std::nullopt},
    {"a real just past the floats", "float", -kFloatMax * 1.001, std::nullopt},
    {"a text in a float row", "float", "1.5"s, std::nullopt},
    {"a blob in a float row", "float", Bytes{"1.5"}, std::nullopt},
    {"any bytes of text", "string", "\xff\xfe\0 not text"s,
     PrefValue::String("\xff\xfe\0 not text"s)},
    {"a blob in a string row", "string", Bytes{"a\0b"s}, std::nullopt},
    {"an int in a string row", "string", int64_t{12}, std::nullopt},
    {"NULL in a string row", "string", Null{}, std::nullopt},
    {"a type of another version", "integer", int64_t{7}, std::nullopt},
    // Texts far longer than any the game writes: damage of that key, said in one line.
    {"the longest text kept", "string", std::string(engine::kMaxStoredTextBytes, 'x'),
     PrefValue::String(std::string(engine::kMaxStoredTextBytes, 'x'))},
    {"a text a byte longer", "string", std::string(engine::kMaxStoredTextBytes + 1, 'x'),
     std::nullopt},
    {"a text of 10 MB", "string", std::string(10 << 20, '7'), std::nullopt},
};

bool TooLong(const Sql& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text && text->size() > engine::kMaxStoredTextBytes;
}

// Writes one row with a connection of the test's own, the key as text or as a blob.
void Put(sqlite3* db, const std::string& key, bool keyAsBlob, const std::string& type,
         const Sql& value) {
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                                 &s, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    if (keyAsBlob)
        sqlite3_bind_blob(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    else
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int64_t>(&value)) sqlite3_bind_int64(s, 3, *i);
    if (auto* d = std::get_if<double>(&value)) sqlite3_bind_double(s, 3, *d);
    if (auto* t = std::get_if<std::string>(&value))
        sqlite3_bind_text(s, 3, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
    if (auto* b = std::get_if<Bytes>(&value))
        sqlite3_bind_blob(s, 3, b->b.data(), static_cast<int>(b->b.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(s);
}

// The SQL type of each row of `key`, as the file holds it.
std::vector<int> SqlTypes(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT typeof(value) = 'integer' FROM prefs WHERE key = ?1", -1, &s,
                       nullptr);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::vector<int> out;
    while (sqlite3_step(s) == SQLITE_ROW) out.push_back(sqlite3_column_int(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.type == PrefValue::Type::Float && b.type == a.type && std::isnan(a.f))
        return std::isnan(b.f);
    return a == b;
}

class ForeignRowsTest : public ::testing::Test {
  protected:
    // A save of the game's own, then the rows written beside its keys.
    void SetUp() override {
        {
            auto store = engine::OpenPreferences(dir.path(), log);
            store->SetInt("Level", 7);
            store->SetString("LastSession", "2026-01-15T12:00:00");
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        for (size_t i = 0; i < std::size(kRows); ++i)
            Put(db, Key(i), false, kRows[i].type, kRows[i].value);
        Put(db, "Gems", true, "int", int64_t{5});
        ASSERT_EQ(sqlite3_close(db), SQLITE_OK);
    }
    fs::path file() const { return dir.path() / engine::kPrefsFileName; }
    static std::string Key(size_t i) { return "Row" + std::to_string(i); }
    std::unique_ptr<engine::PreferencesStore> Open() {
        return engine::OpenPreferences(dir.path(), log);
    }

    testing_support::TempDir dir;
    std::vector<std::string> lines;
    engine::Log log{[this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(ForeignRowsTest, RowsTheGameCouldHaveWrittenReadAsWrittenAndNoOtherRowReadsAtAll) {
    auto store = Open();
    // A line for each key whose text is far too long, naming it; none for the file.
    std::vector<std::string> said;
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (TooLong(kRows[i].value)) said.push_back(Key(i));
    ASSERT_EQ(lines.size(), said.size()) << lines.front();
    for (const std::string& key : said) {
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("the text of '" + key + "' is ") != std::string::npos;
        });
        ASSERT_NE(line, lines.end()) << key;
        EXPECT_NE(line->find("far longer than any the game writes"), std::string::npos);
        EXPECT_LT(line->size(), 200u);
    }
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(e.path().filename().string().starts_with("prefs.sqlite.broken-"));
    EXPECT_EQ(store->GetInt("Level"), 7);
    EXPECT_EQ(store->GetString("LastSession"), "2026-01-15T12:00:00");
    EXPECT_FALSE(store->HasKey("Gems")) << "a key held as a blob";

    for (size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.what);
        EXPECT_EQ(store->HasKey(Key(i)), row.reads.has_value());
        if (!row.reads) {
            EXPECT_EQ(store->GetInt(Key(i), -9), -9);
            EXPECT_EQ(store->GetFloat(Key(i), -9), -9);
            EXPECT_EQ(store->GetString(Key(i), "default"), "default");
            continue;
        }
        const auto entries = store->Entries();
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto& e) { return e.first == Key(i); });
        if (it == entries.end()) continue;
        EXPECT_TRUE(SameValue(it->second, *row.reads)) << engine::ValueText(it->second);
    }
}

TEST_F(ForeignRowsTest, TheGamesNextWriteReplacesAForeignRowForGood) {
    {
        auto store = Open();
        for (size_t i = 0; i < std::size(kRows); ++i)
            if (!kRows[i].reads) store->SetInt(Key(i), static_cast<int>(i));
        store->SetInt("Gems", 10);
    }
    auto store = Open();
    for (size_t i = 0; i < std::size(kRows); ++i) {
        if (kRows[i].reads) continue;
        SCOPED_TRACE(kRows[i].what);
        EXPECT_EQ(store->GetInt(Key(i), -1), static_cast<int>(i));
        EXPECT_EQ(SqlTypes(file(), Key(i)), std::vector<int>{1}) << "one integer row";
    }
    // The blob key's row stays in the file, but no longer hides the game's own.
    EXPECT_EQ(store->GetInt("Gems"), 10);
}

}  // namespace

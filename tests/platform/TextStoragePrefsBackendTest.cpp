// The store on a text storage shaped like the browser's localStorage (the real one runs only in
// a page; here a map with a byte quota stands in): exact round trips, values set aside instead
// of lost, whole batches or nothing when the quota is reached, and the page's other keys left
// alone.
#include <cmath>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "platform/PreferencesStore.h"
#include "platform/TextStoragePrefsBackend.h"

namespace {

using engine::PrefValue;
using Backend = engine::TextStoragePrefsBackend;

// Refuses a value that would take the texts held past `quota` bytes, as a browser does.
class QuotaStorage : public engine::TextStorage {
  public:
    size_t quota = std::numeric_limits<size_t>::max();
    std::map<std::string, std::string> items;

    // Returns a copy, so a caller can remove or add items while it walks the list.
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [k, v] : items) keys.push_back(k);
        return keys;
    }
    std::optional<std::string> Get(const std::string& key) const override {
        auto it = items.find(key);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    bool Set(const std::string& key, const std::string& value) override {
        size_t used = Used() + key.size() + value.size();
        // The new text replaces the old one, so the old entry's size comes off first. With "ab"
        // holding "xyz" (5 bytes), writing "z" counts 5 + 3 - 5 = 3. The subtraction can't go
        // below zero, since Used() has already counted that entry.
        if (auto it = items.find(key); it != items.end()) used -= key.size() + it->second.size();
        // Reaching the quota exactly is allowed. A refusal comes before anything is changed, so
        // the old value stays readable.
        if (used > quota) return false;
        items[key] = value;
        return true;
    }
    void Remove(const std::string& key) override { items.erase(key); }
    size_t Used() const {
        size_t n = 0;
        for (const auto& [k, v] : items) n += k.size() + v.size();
        return n;
    }
};

struct Warnings {
    std::vector<std::string> lines;
    engine::Log log;
    Warnings() {
        // The sink points at this object, so it must not be moved or copied once a log has been
        // handed on; lines would still go to the first one.
        log.sink = [this](const std::string& line) { lines.push_back(line); };
    }
};

// A store on `storage` whose retry clock the test moves.
struct Store {
    // `warnings` collects what the backend reports and `saveLog` what the store itself logs. Both,
    // and the clock, are declared before `store`, so they are destroyed after it and can still
    // take a line while it shuts down.
    Warnings warnings, saveLog;
    double now = 0;
    std::unique_ptr<engine::PreferencesStore> store;
    explicit Store(QuotaStorage& storage) {
        engine::StoreOptions options;
        options.log = saveLog.log;
        options.seconds = [this] { return now; };
        store = std::make_unique<engine::PreferencesStore>(
            std::make_unique<Backend>(storage, warnings.log), options);
    }
};

// Plain equality is wrong twice for an exact round trip: NaN never equals itself, and -0.0 equals
// 0.0. Here two NaNs count as the same and zeros must agree in sign. Mixed types fall through to
// the ordinary comparison.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.type == PrefValue::Type::Float && b.type == PrefValue::Type::Float && std::isnan(a.f) &&
        std::isnan(b.f))
        return true;
    if (a.type == PrefValue::Type::Float && b.type == PrefValue::Type::Float)
        return a.f == b.f && std::signbit(a.f) == std::signbit(b.f);
    return a == b;
}

TEST(TextStoragePrefsBackend, EveryValueReadsBackExactlyAfterAReload) {
    const float inf = std::numeric_limits<float>::infinity();
    // Picked for what a text format tends to lose: the limits of int and float, a string that
    // looks like a typed value, keys with colons, and text with a zero byte, whose length of 7 is
    // given because a plain literal would end at that byte.
    const struct {
        const char* key;
        PrefValue value;
    } rows[] = {
        {"IntZero", PrefValue::Int(0)},
        {"IntMin", PrefValue::Int(std::numeric_limits<int>::min())},
        {"IntMax", PrefValue::Int(std::numeric_limits<int>::max())},
        {"FloatTenth", PrefValue::Float(0.1f)},
        {"FloatMinusZero", PrefValue::Float(-0.0f)},
        {"FloatDenormal", PrefValue::Float(std::numeric_limits<float>::denorm_min())},
        {"FloatMax", PrefValue::Float(std::numeric_limits<float>::max())},
        {"FloatInf", PrefValue::Float(-inf)},
        {"FloatNan", PrefValue::Float(std::nanf(""))},
        {"Empty", PrefValue::String("")},
        {"LooksTyped", PrefValue::String("i:5")},
        {"Colons", PrefValue::String("2026-01-31T08:00:00+01:00")},
        {"Utf8", PrefValue::String("Zürich \xe2\x86\x92 東京")},
        {"Lines", PrefValue::String(std::string("a\nb\tc\0d", 7))},
        {"key:with:colons", PrefValue::Int(7)},
    };
    QuotaStorage storage;
    {
        // The inner block ends this store before the next one opens, so the values can only come
        // back through the storage.
        Store s(storage);
        for (const auto& row : rows) {
            if (row.value.type == PrefValue::Type::Int) s.store->SetInt(row.key, row.value.i);
            if (row.value.type == PrefValue::Type::Float) s.store->SetFloat(row.key, row.value.f);
            if (row.value.type == PrefValue::Type::String) s.store->SetString(row.key, row.value.s);
        }
        s.store->Commit();
    }
    Store reopened(storage);
    auto entries = reopened.store->Entries();
    std::map<std::string, PrefValue> loaded(entries.begin(), entries.end());
    // Equal sizes, together with the lookup of each key below, mean that nothing was lost and
    // nothing was added.
    ASSERT_EQ(loaded.size(), std::size(rows));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        ASSERT_TRUE(loaded.count(row.key));
        // On a failure the raw stored text is printed, which tells a writing error from a reading
        // one.
        EXPECT_TRUE(SameValue(loaded[row.key], row.value))
            << storage.items[Backend::kPrefix + std::string(row.key)];
        EXPECT_TRUE(storage.items.count(Backend::kPrefix + std::string(row.key)));
    }
    EXPECT_TRUE(reopened.warnings.lines.empty());
}

TEST(TextStoragePrefsBackend, UnreadableValuesAreSetAsideAndReportedOnce) {
    // A value needs a known type mark and a text that is used up to its end. 2147483648 is one
    // more than the largest int, and 1e39 is above the largest float, about 3.4e38; both must be
    // refused, not clamped.
    const struct {
        const char* key;
        const char* text;
    } bad[] = {
        {"NoType", "42"},         {"Empty", ""},
        {"UnknownType", "x:1"},   {"IntEmpty", "i:"},
        {"IntTrailing", "i:12x"}, {"IntTooBig", "i:2147483648"},
        {"IntSpace", "i: 3"},     {"FloatWord", "f:abc"},
        {"FloatComma", "f:1,5"},  {"FloatTooBig", "f:1e39"},
    };
    QuotaStorage storage;
    // Put straight into the storage before the store exists, since the store's own setters can't
    // write such texts.
    for (const auto& row : bad) storage.items[Backend::kPrefix + std::string(row.key)] = row.text;
    storage.items[std::string(Backend::kPrefix) + "Good"] = "i:9";
    storage.items["other-app:thing"] = "i:oops";  // not the store's

    Store s(storage);
    EXPECT_EQ(s.store->GetInt("Good", 0), 9);
    for (const auto& row : bad) {
        SCOPED_TRACE(row.key);
        // To the game a set-aside key looks as if it had never been saved, while its text moves
        // unchanged under the other prefix.
        EXPECT_FALSE(s.store->HasKey(row.key));
        EXPECT_FALSE(storage.items.count(Backend::kPrefix + std::string(row.key)));
        EXPECT_EQ(storage.items[Backend::kAsidePrefix + std::string(row.key)], row.text);
    }
    EXPECT_EQ(storage.items["other-app:thing"], "i:oops");
    // One line for all the rows together, giving their number, so a badly damaged save doesn't
    // flood the log.
    ASSERT_EQ(s.warnings.lines.size(), 1u);
    EXPECT_NE(s.warnings.lines[0].find(std::to_string(std::size(bad)) + " unreadable"),
              std::string::npos)
        << s.warnings.lines[0];

    // A key written again is the store's once more; the copy set aside stays.
    s.store->SetInt("IntTrailing", 12);
    s.store->Commit();
    EXPECT_EQ(storage.items[std::string(Backend::kPrefix) + "IntTrailing"], "i:12");
    EXPECT_EQ(storage.items[std::string(Backend::kAsidePrefix) + "IntTrailing"], "i:12x");
    // Opening once more must be silent: the copies set aside don't count as the store's values and
    // aren't reported a second time.
    Store again(storage);
    EXPECT_TRUE(again.warnings.lines.empty());
}

TEST(TextStoragePrefsBackend, AFullStorageKeepsTheWholeBatchWaitingUntilThereIsRoom) {
    QuotaStorage storage;
    Store s(storage);
    s.store->SetInt("Money0", 100);
    s.store->SetString("LastSession", "2026-01-31T08:00:00+00:00");
    s.store->Commit();
    const auto before = storage.items;

    // Room for one of the two new values but not both: neither may land.
    storage.quota = storage.Used() + 20;
    // "i:250" is as long as "i:100", so this write would fit by itself. Finding the old text
    // afterwards shows that it was held back because of its neighbour.
    s.store->SetInt("Money0", 250);
    // Needs 42 bytes for "s:" and the letters, besides its key, against the 20 that are free.
    s.store->SetString("Big", std::string(40, 'x'));
    s.store->SetInt("Level", 3);
    s.store->Commit();
    // The whole map is compared, so a half-written batch or a leftover helper key would show as
    // well.
    EXPECT_EQ(storage.items, before);
    ASSERT_TRUE(s.store->saveProblem());
    EXPECT_EQ(*s.store->saveProblem(), "Can't save: the browser's storage is full");
    EXPECT_EQ(s.store->GetInt("Money0"), 250);  // the game plays on with its own values

    // Room again: the next try writes everything that waited.
    storage.quota = std::numeric_limits<size_t>::max();
    // The store reads this clock to space out its tries after a failure, so time has to move
    // before Commit is expected to write.
    s.now += 5;
    s.store->Commit();
    EXPECT_FALSE(s.store->saveProblem());
    EXPECT_EQ(storage.items[std::string(Backend::kPrefix) + "Money0"], "i:250");
    EXPECT_EQ(storage.items[std::string(Backend::kPrefix) + "Level"], "i:3");
    EXPECT_EQ(storage.items[std::string(Backend::kPrefix) + "Big"], "s:" + std::string(40, 'x'));
}

TEST(TextStoragePrefsBackend, DeleteAllTakesOnlyTheStoresKeysAndIsUndoneWhenTheBatchFails) {
    QuotaStorage storage;
    // A key of some other part of the page, without the store's prefix; it must outlive the failed
    // reset and the successful one.
    storage.items["theme"] = "dark";
    Store s(storage);
    s.store->SetInt("A", 1);
    s.store->SetInt("B", 2);
    s.store->Commit();
    const auto before = storage.items;

    // A reset followed by a value too big for the storage: the old save must survive whole.
    storage.quota = storage.Used() + 10;
    s.store->DeleteAll();
    // The text takes 102 bytes. Deleting "A" and "B" gives some room back on top of the 10 spare
    // bytes, but not enough, so the deletions have to be undone too.
    s.store->SetString("C", std::string(100, 'c'));
    s.store->Commit();
    EXPECT_EQ(storage.items, before);
    EXPECT_TRUE(s.store->saveProblem());

    storage.quota = std::numeric_limits<size_t>::max();
    s.now += 5;
    s.store->Commit();
    EXPECT_FALSE(s.store->saveProblem());
    // "theme" and "C" are what is left: the waiting reset was carried out along with the write, so
    // "A" and "B" are gone now.
    EXPECT_EQ(storage.items.size(), 2u);
    EXPECT_EQ(storage.items["theme"], "dark");
    EXPECT_EQ(storage.items[std::string(Backend::kPrefix) + "C"], "s:" + std::string(100, 'c'));
}

}  // namespace

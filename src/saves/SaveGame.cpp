/*
 * Moves a whole game between the store and a list of entries, and sums one up as a line of text.
 * Entries are summed up by loading them into a temporary store, so both forms of Summarize share
 * one reading.
 */
#include "saves/SaveGame.h"

#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/PrefKeys.h"

namespace saves {

namespace {

// Hands a code's entries to a store of their own, so the summary reads them exactly as the game
// would.
class EntriesBackend : public engine::PrefsBackend {
  public:
    // Holds only a reference, so the entries must outlive the store built on this backend;
    // Summarize keeps that store local.
    explicit EntriesBackend(const Entries& entries) : entries_(entries) {}
    std::unordered_map<std::string, engine::PrefValue> LoadAll() override {
        return {entries_.begin(), entries_.end()};
    }
    void Write(bool, const std::vector<engine::PrefChange>&) override {}

  private:
    const Entries& entries_;
};

}  // namespace

std::string SaveSummary::Text() const {
    return "level " + std::to_string(level) + ", cash " + cash + ", gems " + std::to_string(gems) +
           ", " + std::to_string(cities) + (cities == 1 ? " city" : " cities");
}

Entries SaveGame::Of(const engine::PreferencesStore& store) {
    return store.Entries();
}

void SaveGame::Replace(engine::PreferencesStore& store, const Entries& entries) {
    // Deleting first drops the keys that the entries do not have.
    store.DeleteAll();
    for (const auto& [key, value] : entries) store.Set(key, value);
}

SaveSummary SaveGame::Summarize(const engine::PreferencesStore& store) {
    SaveSummary s;
    s.level = store.GetInt(PrefKeys::Level, 1);
    s.cash = CostsData::GetMoneyString(store);
    s.gems = store.GetInt(PrefKeys::Gems, 0);
    // Starts at 1 because the summary already counts the first city; with only city 1's flag at 1
    // the total is 2.
    for (int c = 1; c < GameData::kCities; ++c)
        s.cities += store.GetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, c), 0) == 1;
    return s;
}

SaveSummary SaveGame::Summarize(const Entries& entries) {
    const engine::PreferencesStore store(std::make_unique<EntriesBackend>(entries));
    return Summarize(store);
}

}  // namespace saves

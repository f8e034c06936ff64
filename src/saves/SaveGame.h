#pragma once
// A stored game taken out of the store as entries, put back whole, and summed up for the player
// ("level 12, cash 3.40M, gems 120, 2 cities") before an import or a restore.
#include <string>

#include "platform/PreferencesStore.h"
#include "saves/SaveCode.h"

namespace saves {

struct SaveSummary {
    int level = 1;
    std::string cash;
    int gems = 0;
    int cities = 1;  // the first city is always owned
    std::string Text() const;
};

struct SaveGame {
    static Entries Of(const engine::PreferencesStore& store);
    // Every key of the store replaced by the entries, in the next commit, as one batch.
    static void Replace(engine::PreferencesStore& store, const Entries& entries);
    static SaveSummary Summarize(const Entries& entries);
    static SaveSummary Summarize(const engine::PreferencesStore& store);
};

}  // namespace saves

#pragma once
// The rolling backups of the stored game: save codes kept on a text shelf (files of the data
// folder on the desktop, localStorage in the page) under names that carry their time. The
// newest ten are kept, and the newest of each of the last seven days.
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/PreferencesStore.h"
#include "platform/TextStoragePrefsBackend.h"
#include "saves/SaveGame.h"

namespace saves {

// "2026-01-31 08:00:00", as the player reads a backup's time.
std::string BackupTimeText(engine::LocalTime t);

struct Backup {
    std::string name;  // the shelf's key
    engine::LocalTime time;
};

class Backups {
  public:
    static constexpr int kNewest = 10;
    static constexpr int kDays = 7;

    // The backups are the keys of `shelf` starting with `prefix`; other keys are left alone.
    Backups(engine::TextStorage& shelf, std::string prefix)
        : shelf_(shelf), prefix_(std::move(prefix)) {}

    // Newest first. Keys of the prefix whose name is no time of ours are left out.
    std::vector<Backup> List() const;
    // Stores the game as a backup at `now`, then drops those past the keeping rule. False when
    // the shelf refused it (a full disk); nothing else changes then.
    bool Take(const engine::PreferencesStore& store, engine::LocalTime now);
    // The game a backup holds; throws SaveCodeError for one that is damaged or gone.
    Entries Read(const Backup& backup) const;
    // The newest backup that reads whole, if any, with its entries.
    std::optional<std::pair<Backup, Entries>> NewestGood() const;
    // For a store that replaces a damaged save: fills it from the newest good backup, writes
    // it, leaves the player a notice, and returns the end of the log's line ("started from the
    // backup of ..."); empty when there is none.
    std::string StartFromNewest(engine::PreferencesStore& fresh) const;

  private:
    void Prune(engine::LocalTime now);
    std::string NameFor(engine::LocalTime t) const;

    engine::TextStorage& shelf_;
    std::string prefix_;
};

// Decides when a backup is due: every `kEverySeconds` of game time and at each level-up.
class BackupClock {
  public:
    static constexpr double kEverySeconds = 600;
    // One frame: true when a backup is due now. The first call only notes where the game is.
    bool Due(double gameSeconds, int level);

  private:
    bool started_ = false;
    double last_ = 0;
    int level_ = 0;
};

}  // namespace saves

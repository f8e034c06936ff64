/*
 * Moves whole games between the data folder's store, save code files and the backup shelf. Each
 * command first gets an Opened, which pairs the store with the shelf of the same folder. Import
 * and Restore obtain their entries in different ways, then share Replace, which backs up the
 * current game, swaps in the new entries and flushes them. The order matters throughout: the
 * incoming entries are fully read before the backup is taken, and the backup is taken before the
 * store is touched.
 */
#include "app/SaveTool.h"

#include <fstream>
#include <ostream>

#include "app/Options.h"
#include "economy/StoredBounds.h"
#include "platform/Clock.h"
#include "platform/SmallFile.h"
#include "platform/desktop/DataDir.h"
#include "saves/Backups.h"

namespace {

// The store and the backup shelf of one folder. `backups()` builds a new Backups over the same
// shelf at each call, so keep the Opened alive while one is in use.
struct Opened {
    std::filesystem::path folder;
    std::unique_ptr<engine::PreferencesStore> store;
    std::unique_ptr<engine::TextStorage> shelf;
    saves::Backups backups() const { return {*shelf, engine::kBackupPrefix}; }
};

Opened Open(const Options& options, std::ostream& err) {
    Opened o;
    o.folder = engine::ResolveDataDir(options.dataDir);
    engine::StoreOptions store;
    store.log.sink = [&err](const std::string& line) { err << "loopline: " << line << "\n"; };
    store.bound = StoredBounds::Bound;
    store.afterSetAside = SaveTool::FromBackups(o.folder);
    o.store = engine::OpenPreferences(o.folder, std::move(store));
    o.shelf = engine::BackupShelf(o.folder);
    return o;
}

// The current game kept as backup 1 before it is replaced; an empty store has nothing to keep.
// Without room for it the replacement does not happen.
void BackUpFirst(Opened& o) {
    if (o.store->Entries().empty()) return;
    if (!o.backups().Take(*o.store, engine::SystemClock().Now()))
        throw std::runtime_error("cannot back up the current game first (in " +
                                 (o.folder / engine::kBackupFolderName).string() +
                                 "); nothing changed");
}

// Shared last step of Import and Restore; `what` opens the success line. A failed backup leaves by
// exception from BackUpFirst, a failed flush by exit code 1.
int Replace(Opened& o, const saves::Entries& entries, const std::string& what, std::ostream& out,
            std::ostream& err) {
    // Asked before the replacement, since afterwards the store holds the new entries and can't
    // tell whether there was an earlier game to mention.
    const bool kept = !o.store->Entries().empty();
    BackUpFirst(o);
    saves::SaveGame::Replace(*o.store, entries);
    if (!o.store->FlushOnQuit()) {
        err << "loopline: cannot write the store (" << o.store->saveProblem().value_or("Can't save")
            << "); nothing changed" << std::endl;
        return 1;
    }
    out << what << ": " << saves::SaveGame::Summarize(entries).Text()
        << (kept ? "; the game before it is backup 1" : "") << std::endl;
    return 0;
}

}  // namespace

std::function<std::string(engine::PreferencesStore&)> SaveTool::FromBackups(
    const std::filesystem::path& folder) {
    // The folder is captured by value because the function runs later, when the caller's path may
    // be gone. It opens its own shelf for the same reason.
    return [folder](engine::PreferencesStore& fresh) {
        auto shelf = engine::BackupShelf(folder);
        return saves::Backups(*shelf, engine::kBackupPrefix).StartFromNewest(fresh);
    };
}

int SaveTool::Export(const Options& options, std::ostream& out, std::ostream& err) {
    Opened o = Open(options, err);
    // Gathered before the output file is opened with `trunc`, so a store that fails to open leaves
    // an existing export as it was.
    const saves::Entries entries = saves::SaveGame::Of(*o.store);
    std::ofstream file(options.saveFile, std::ios::binary | std::ios::trunc);
    file << saves::SaveCode::Encode(entries) << '\n';
    // Closing writes out what is still buffered, so the stream is tested only after it; a full
    // disk may not show up any earlier.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + options.saveFile);
    out << "exported to " << options.saveFile << ": " << saves::SaveGame::Summarize(entries).Text()
        << std::endl;
    return 0;
}

int SaveTool::Import(const Options& options, std::ostream& out, std::ostream& err) {
    // The code is read and checked before the store opens: a bad one changes nothing.
    std::string code;
    try {
        code = engine::ReadWholeSmallFile(options.saveFile, saves::SaveCode::kMaxCodeBytes);
    } catch (const engine::FileReadError& e) {
        throw std::runtime_error("cannot read " + options.saveFile + ": " + e.what());
    }
    saves::Entries entries;
    try {
        entries = saves::SaveCode::Decode(code);
    } catch (const saves::SaveCodeError& e) {
        err << "loopline: the save code in " << options.saveFile << " " << e.what()
            << "; nothing changed" << std::endl;
        return 1;
    }
    Opened o = Open(options, err);
    return Replace(o, entries, "imported", out, err);
}

int SaveTool::ListBackups(const Options& options, std::ostream& out, std::ostream& err) {
    Opened o = Open(options, err);
    const saves::Backups backups = o.backups();
    // Numbers count from 1 in the order of `List()`, the same order Restore indexes, so a printed
    // number can be passed straight to it.
    int n = 0;
    for (const saves::Backup& b : backups.List()) {
        out << ++n << '\t' << saves::BackupTimeText(b.time) << '\t';
        // Caught for each backup separately, so a damaged one still takes its line and number and
        // the ones after it are listed too.
        try {
            out << saves::SaveGame::Summarize(backups.Read(b)).Text();
        } catch (const saves::SaveCodeError& e) {
            out << "damaged: it " << e.what();
        }
        out << '\n';
    }
    if (n == 0) out << "no backups yet" << '\n';
    out.flush();
    return 0;
}

int SaveTool::Restore(const Options& options, std::ostream& out, std::ostream& err) {
    Opened o = Open(options, err);
    const saves::Backups backups = o.backups();
    const std::vector<saves::Backup> all = backups.List();
    // The number counts from 1 and must already be at least 1 here; this test covers the upper
    // end. With three backups, 3 picks `all[2]` and 4 gets the message.
    if (options.backupNumber > static_cast<int>(all.size())) {
        err << "loopline: there is no backup " << options.backupNumber << " (there are "
            << all.size() << "; 'loopline save backups' lists them)" << std::endl;
        return 1;
    }
    // Refers into `all`, the list fetched before Replace adds a backup, so the time printed at the
    // end is still that of the chosen one.
    const saves::Backup& chosen = all[static_cast<size_t>(options.backupNumber - 1)];
    saves::Entries entries;
    try {
        // Read before the current game is backed up: that backup takes number 1.
        entries = backups.Read(chosen);
    } catch (const saves::SaveCodeError& e) {
        err << "loopline: backup " << options.backupNumber << " " << e.what() << "; nothing changed"
            << std::endl;
        return 1;
    }
    return Replace(o, entries, "restored the backup of " + saves::BackupTimeText(chosen.time), out,
                   err);
}

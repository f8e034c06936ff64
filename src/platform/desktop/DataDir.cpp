#include "platform/desktop/DataDir.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

#include "platform/desktop/FolderTextStorage.h"
#include "platform/desktop/SqlitePrefsBackend.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The freedesktop rule: a relative value is invalid and must be ignored, as is an empty one.
bool UsableBase(const char* value) {
    return value && *value && fs::path(value).is_absolute();
}

std::string LocalStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// The files SQLite keeps next to a database; they travel with it so that the moved file can
// still be opened with everything it had.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& p, const char* suffix) {
    return fs::path(p.string() + suffix);
}

bool NameTaken(const fs::path& p) {
    if (fs::exists(fs::symlink_status(p))) return true;
    for (const char* c : kCompanions) {
        if (fs::exists(fs::symlink_status(WithSuffix(p, c)))) return true;
    }
    return false;
}

// Renames the file and its companions to a free name; returns where the file went.
fs::path MoveAside(const fs::path& file) {
    std::string base = file.string() + ".broken-" + LocalStamp();
    fs::path target = base;
    for (int n = 2; NameTaken(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        throw DataDirError("preferences file " + file.string() +
                           " is damaged and cannot be moved aside: " + ec.message());
    }
    for (const char* c : kCompanions) {
        fs::path from = WithSuffix(file, c);
        if (!fs::exists(fs::symlink_status(from))) continue;
        fs::rename(from, WithSuffix(target, c), ec);
        // A stale log left behind would be replayed into the fresh file, so this must not pass.
        if (ec) {
            throw DataDirError("cannot move " + from.string() + " aside next to " +
                               target.string() + ": " + ec.message());
        }
    }
    return target;
}

// A save that reads but takes no writes (a full disk, a read-only file or folder): the game
// plays from what was read, and each write first tries to open the file for writing again,
// which the store does at its steady pace, so the save is written once there is room.
class WaitingBackend : public PrefsBackend {
  public:
    WaitingBackend(fs::path file, std::unordered_map<std::string, PrefValue> values,
                   std::string problem)
        : file_(std::move(file)), values_(std::move(values)), problem_(std::move(problem)) {}
    std::unordered_map<std::string, PrefValue> LoadAll() override { return std::move(values_); }
    void Write(bool deleteAll, const std::vector<PrefChange>& changes) override {
        if (!real_) {
            try {
                real_ = std::make_unique<SqlitePrefsBackend>(file_);
            } catch (const PrefsFileError& e) {
                throw PrefsWriteError(e.problem().empty() ? problem_ : e.problem(), e.what());
            }
        }
        real_->Write(deleteAll, changes);
    }
    void Checkpoint() override {
        if (real_) real_->Checkpoint();
    }

  private:
    fs::path file_;
    std::unordered_map<std::string, PrefValue> values_;
    std::string problem_;
    std::unique_ptr<SqlitePrefsBackend> real_;
};

// The store on a save that reads but cannot be written, or nothing when it cannot be read.
std::unique_ptr<PreferencesStore> PlayUnwritable(const fs::path& file, const PrefsFileError& why,
                                                 const StoreOptions& options) {
    std::unordered_map<std::string, PrefValue> values;
    try {
        SqlitePrefsBackend::Options readOnly;
        readOnly.readOnly = true;
        readOnly.backgroundCheckpointPages = 0;
        values = SqlitePrefsBackend(file, readOnly).LoadAll();
    } catch (const PrefsFileError&) {
        return nullptr;
    }
    options.log.Line(std::string(why.what()) +
                     "; the game plays from the save and writes it once it can");
    return std::make_unique<PreferencesStore>(
        std::make_unique<WaitingBackend>(file, std::move(values), why.problem()), options);
}

}  // namespace

fs::path ChooseDataDir(const std::optional<std::string>& flag, const char* xdgDataHome,
                       const char* home) {
    if (flag) {
        if (flag->empty()) throw DataDirError("--data-dir needs a folder");
        return fs::path(*flag);
    }
    if (UsableBase(xdgDataHome)) return fs::path(xdgDataHome) / "loopline";
    if (UsableBase(home)) return fs::path(home) / ".local" / "share" / "loopline";
    throw DataDirError("no data folder: give --data-dir, or set XDG_DATA_HOME or HOME");
}

fs::path ChooseDataDir(const std::optional<std::string>& flag) {
    return ChooseDataDir(flag, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

void PrepareDataDir(const fs::path& folder, bool aSaveToReadWill) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        throw DataDirError("cannot create data folder " + folder.string() + ": " + ec.message());
    if (!fs::is_directory(folder, ec))
        throw DataDirError("data folder " + folder.string() + " is not a folder");
    // A folder that takes no writes but holds a save that reads is played from (the store then
    // shows why it cannot save).
    if (aSaveToReadWill && access(folder.c_str(), X_OK) == 0 &&
        access((folder / kPrefsFileName).c_str(), R_OK) == 0)
        return;
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        throw DataDirError("data folder " + folder.string() +
                           " is not writable: " + std::strerror(errno));
    }
}

fs::path ResolveDataDir(const std::optional<std::string>& flag, bool aSaveToReadWill) {
    fs::path folder = ChooseDataDir(flag);
    PrepareDataDir(folder, aSaveToReadWill);
    return folder;
}

std::unique_ptr<PreferencesStore> OpenPreferences(const fs::path& folder, const Log& log,
                                                  std::function<double()> seconds) {
    StoreOptions options;
    options.log = log;
    options.seconds = std::move(seconds);
    return OpenPreferences(folder, std::move(options));
}

std::unique_ptr<PreferencesStore> OpenPreferences(const fs::path& folder, StoreOptions options) {
    const Log& log = options.log;
    fs::path file = folder / kPrefsFileName;
    try {
        return std::make_unique<PreferencesStore>(std::make_unique<SqlitePrefsBackend>(file),
                                                  options);
    } catch (const PrefsFileError& e) {
        if (!e.fileAtFault() && e.writeTrouble() && options.playUnwritable && fs::exists(file)) {
            if (auto store = PlayUnwritable(file, e, options)) return store;
        }
        if (!e.fileAtFault()) throw DataDirError(e.what());
        // The failed backend is gone by now, so the file is closed and can be renamed.
        fs::path moved = MoveAside(file);
        std::unique_ptr<PreferencesStore> fresh;
        try {
            fresh = std::make_unique<PreferencesStore>(std::make_unique<SqlitePrefsBackend>(file),
                                                       options);
        } catch (const PrefsFileError& again) {
            throw DataDirError(again.what());
        }
        const std::string start =
            options.afterSetAside ? options.afterSetAside(*fresh) : std::string();
        log.Line(std::string(e.what()) + "; moved it to " + moved.string() + " and " +
                 (start.empty() ? "started with empty preferences" : start));
        return fresh;
    }
}

std::unique_ptr<TextStorage> BackupShelf(const fs::path& folder) {
    return std::make_unique<FolderTextStorage>(folder / kBackupFolderName);
}

}  // namespace engine

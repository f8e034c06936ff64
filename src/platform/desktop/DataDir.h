#pragma once
// The data folder the game keeps its files in between runs, and the preferences store opened there.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/PreferencesStore.h"
#include "platform/Services.h"
#include "platform/TextStoragePrefsBackend.h"

namespace engine {

// A data folder that cannot be used; the message is one line, ready to show the player.
class DataDirError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The folder to use: `flag` (the --data-dir value) when given, else $XDG_DATA_HOME/loopline,
// else $HOME/.local/share/loopline. Unset, empty or relative variables are skipped; throws
// DataDirError when nothing is left.
std::filesystem::path ChooseDataDir(const std::optional<std::string>& flag, const char* xdgDataHome,
                                    const char* home);
// The same, with the variables of this process.
std::filesystem::path ChooseDataDir(const std::optional<std::string>& flag);

// Creates the folder and its parents when missing; throws DataDirError when it cannot be
// created or written to, unless `aSaveToReadWill` and it holds a save that can be read (the game
// plays from a save it cannot write).
void PrepareDataDir(const std::filesystem::path& folder, bool aSaveToReadWill = false);

// Choose and prepare.
std::filesystem::path ResolveDataDir(const std::optional<std::string>& flag,
                                     bool aSaveToReadWill = false);

// The name of the preferences file inside the data folder.
inline constexpr const char* kPrefsFileName = "prefs.sqlite";

// The rolling backups: files `backup-<time>` in folder/backups, each a save code.
inline constexpr const char* kBackupFolderName = "backups";
inline constexpr const char* kBackupPrefix = "backup-";
std::unique_ptr<TextStorage> BackupShelf(const std::filesystem::path& folder);

// The store backed by folder/prefs.sqlite. A file that is not a database, fails its integrity
// check or is no save of this game, is moved aside (never deleted) together with its log files,
// one log line says where it went, and the store starts empty; `options.afterSetAside` may then
// fill it (from a backup) and returns the words that end that line. Trouble no fresh file would fix
// (no permission, a read-only file or folder, a disk error, a lock) throws DataDirError and
// moves nothing. Later save trouble goes to `options.log`; see StoreOptions for the rest.
std::unique_ptr<PreferencesStore> OpenPreferences(const std::filesystem::path& folder,
                                                  StoreOptions options);
std::unique_ptr<PreferencesStore> OpenPreferences(const std::filesystem::path& folder,
                                                  const Log& log,
                                                  std::function<double()> seconds = {});

}  // namespace engine

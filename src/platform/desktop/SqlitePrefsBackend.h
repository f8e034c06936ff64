#pragma once
// The desktop home of the preferences: one SQLite file in WAL mode, one transaction per frame.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/PreferencesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Why a preferences file could not be opened. `fileAtFault` tells a damaged or foreign file
// (worth moving aside) from trouble of the machine: another run holding the lock, a read-only
// folder, a full disk (where moving the file would not help).
class PrefsFileError : public std::runtime_error {
  public:
    PrefsFileError(const std::string& message, bool fileAtFault, bool writeTrouble = false,
                   std::string problem = {})
        : std::runtime_error(message),
          fileAtFault_(fileAtFault),
          writeTrouble_(writeTrouble),
          problem_(std::move(problem)) {}
    bool fileAtFault() const { return fileAtFault_; }
    // The file may still read: only writing failed (a full disk, a read-only file or folder).
    bool writeTrouble() const { return writeTrouble_; }
    // What the banner says meanwhile ("Can't save: the disk is full").
    const std::string& problem() const { return problem_; }

  private:
    bool fileAtFault_, writeTrouble_;
    std::string problem_;
};

class SqlitePrefsBackend : public PrefsBackend {
  public:
    struct Options {
        // Automatic checkpoints are off, so without help the log would grow for as long as the
        // player stays in one scene. Past this many log pages a thread of ours folds the log into
        // the file in the background, where the disk wait stalls no frame. 0 turns it off.
        // A save of a few KB needs no more: the log stays a small part of a nearly full disk.
        int backgroundCheckpointPages = 32;
        // After a checkpoint the log file is cut back to this many bytes (SQLite otherwise
        // keeps it at its largest size for reuse).
        long logSizeLimitBytes = 128 * 1024;
        // Reads the save without writing anything (for a disk that takes no writes): no log is
        // made, no table created, every Write refused.
        bool readOnly = false;
    };

    // Opens or creates the file and checks it; throws PrefsFileError.
    explicit SqlitePrefsBackend(std::filesystem::path file)
        : SqlitePrefsBackend(std::move(file), Options{}) {}
    SqlitePrefsBackend(std::filesystem::path file, Options options);
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    std::unordered_map<std::string, PrefValue> LoadAll() override;
    void Write(bool deleteAll, const std::vector<PrefChange>& changes) override;
    void Checkpoint() override;

    // Blocks until the background checkpoint asked for so far has run (tests, shutdown).
    void WaitForBackgroundCheckpoint();
    const std::filesystem::path& file() const { return file_; }

  private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStmt {
        void operator()(sqlite3_stmt* s) const;
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

    void Open();
    void OpenReadOnly();
    void CheckIntegrity();
    void CheckOurs();
    [[noreturn]] void NotOurs(const std::string& why);
    void Configure();
    Stmt Prepare(const char* sql);
    Stmt PrepareOnce(const char* sql);  // a statement of the checks, run once
    void Step(sqlite3_stmt* stmt);      // throws PrefsWriteError
    void WriteOnce(bool deleteAll, const std::vector<PrefChange>& changes);
    bool CutLog();  // a checkpoint that empties the log; false when it could not
    [[noreturn]] void FailOpen(int rc, const std::string& what);
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);
    void StartCheckpointer();
    void StopCheckpointer();
    void CheckpointerLoop();

    std::filesystem::path file_;
    Options options_;
    Db db_;
    Stmt begin_, commit_, rollback_, deleteAll_, upsert_, selectAll_;
    int walPages_ = 0;         // pages in the log after the last commit, as SQLite reports them
    bool outOfSpace_ = false;  // the last failed step was refused for space

    // The background checkpointer: its own connection, woken by Write.
    Db checkpointDb_;
    std::thread checkpointer_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool requested_ = false, running_ = false, stop_ = false;
};

}  // namespace engine

#include "platform/desktop/SqlitePrefsBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/Excerpt.h"

namespace engine {

namespace {

// Only a file that is no database of ours is worth moving aside. Everything else (no
// permission, a read-only or failing disk, a lock, a full disk) is trouble a fresh file would
// not cure, and moving a healthy save away would lose the player's game.
bool FileAtFault(int rc) {
    return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
}

std::string SystemError(int sysErrno) {
    return sysErrno ? std::string(" (") + std::strerror(sysErrno) + ")" : std::string();
}

// Why a file could not be opened, in a few plain words.
std::string OpenReason(int rc, int sysErrno, const std::string& what,
                       const std::filesystem::path& file) {
    std::error_code ec;
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
            if (std::filesystem::is_directory(file, ec)) return "it is a folder, not a file";
            if (sysErrno == EACCES || sysErrno == EPERM)
                return "no permission to read and write it" + SystemError(sysErrno);
            return what + SystemError(sysErrno);
        case SQLITE_PERM:
            return "no permission to use it" + SystemError(sysErrno);
        case SQLITE_READONLY:
            return "it can be read but not written (a read-only file or folder)";
        case SQLITE_IOERR:
            return "the disk reports an error" + SystemError(sysErrno) + ": " + what;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another run of the game or another program holds it locked";
        case SQLITE_FULL:
            return "the disk is full";
        default:
            return what;
    }
}

// What the player reads when a write fails.
std::string SaveProblem(int rc, int sysErrno) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "Can't save: the disk is full";
        case SQLITE_READONLY:
            if (rc == SQLITE_READONLY_DBMOVED) return "Can't save: the save file was moved away";
            return "Can't save: the data folder is read-only";
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return "Can't save: no permission to write the save";
        case SQLITE_IOERR:
            // SQLite folds many system errors into one code; the errno tells them apart.
            if (sysErrno == ENOSPC || sysErrno == EDQUOT) return "Can't save: the disk is full";
            if (sysErrno == EROFS) return "Can't save: the data folder is read-only";
            if (sysErrno == EPERM || sysErrno == EACCES)
                return "Can't save: no permission to write the save";
            return "Can't save: the disk reports an error";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "Can't save: another program is using the save";
        case SQLITE_NOMEM:
            return "Can't save: out of memory";
        default:
            return "Can't save: the save file cannot be written";
    }
}

// The table's type column holds these names so that the file reads well in the sqlite3 shell.
bool ParseType(const unsigned char* text, PrefValue::Type& out) {
    if (!text) return false;
    std::string_view name(reinterpret_cast<const char*>(text));
    for (auto t : {PrefValue::Type::Int, PrefValue::Type::Float, PrefValue::Type::String}) {
        if (name == TypeName(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

// The value column of a row of `type`, as this game writes it. A value it cannot have written
// (a blob, a text where a number belongs, a number past the type's range) is no value of
// that type: left out, it reads as missing, where SQLite's conversions would hand the game a
// number wrapped to 32 bits or parsed out of bytes.
std::optional<PrefValue> ValueOf(sqlite3_stmt* s, PrefValue::Type type) {
    const int sql = sqlite3_column_type(s, 2);
    switch (type) {
        case PrefValue::Type::Int: {
            if (sql != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return std::nullopt;
            return PrefValue::Int(static_cast<int>(v));
        }
        case PrefValue::Type::Float: {
            // SQLite stores a NaN as NULL; nothing else writes NULL here. A whole number typed
            // in with the sqlite3 shell is still a number.
            if (sql == SQLITE_NULL)
                return PrefValue::Float(std::numeric_limits<float>::quiet_NaN());
            if (sql != SQLITE_FLOAT && sql != SQLITE_INTEGER) return std::nullopt;
            const double v = sqlite3_column_double(s, 2);
            if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
                return std::nullopt;
            return PrefValue::Float(static_cast<float>(v));
        }
        case PrefValue::Type::String: {
            if (sql != SQLITE_TEXT) return std::nullopt;
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            return PrefValue::String(text ? std::string(text, sqlite3_column_bytes(s, 2))
                                          : std::string());
        }
    }
    return std::nullopt;
}

// Why the files cannot be written, asked of the system itself: SQLite does not always keep the
// errno of a failed write (an immutable file gives a bare I/O error). Opens without writing.
int WriteTroubleOf(const std::filesystem::path& file) {
    for (const std::string& p : {file.string() + "-wal", file.string()}) {
        int fd = open(p.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            close(fd);
        } else if (errno != ENOENT) {
            return errno;
        }
    }
    return 0;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The log's index is a shared-memory file that SQLite maps into the game. A write to a mapped
// page of a file that has turned immutable or append-only (chattr while the game runs) is
// answered with SIGBUS, which no error code can catch: so the flags are asked before each
// write, and such a file is met like an immutable log, with the banner and a retry a second.
// (A flag set in the microseconds between this look and the write still crashes.)
bool IndexRefusesWrites(const std::filesystem::path& file) {
    struct statx info {};
    const std::string index = file.string() + "-shm";
    if (statx(AT_FDCWD, index.c_str(), AT_STATX_DONT_SYNC, STATX_TYPE, &info) != 0) return false;
    constexpr uint64_t kNoWrites = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    return (info.stx_attributes_mask & kNoWrites) && (info.stx_attributes & kNoWrites);
}

// Another run of the game holding the write lock must not hang this one for long.
constexpr int kBusyTimeoutMs = 200;

}  // namespace

void SqlitePrefsBackend::CloseDb::operator()(sqlite3* db) const {
    // The last connection's close folds the log in through the index; one that refuses writes
    // would end the game with SIGBUS. The log stays then, for the next start.
    if (const char* name = sqlite3_db_filename(db, "main"); name && IndexRefusesWrites(name))
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
}
void SqlitePrefsBackend::FinalizeStmt::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

SqlitePrefsBackend::SqlitePrefsBackend(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(options) {
    if (options_.readOnly) {
        OpenReadOnly();
        CheckIntegrity();
        selectAll_ = Prepare("SELECT key, type, value FROM prefs");
        return;
    }
    Open();
    CheckIntegrity();
    Configure();
    if (options_.backgroundCheckpointPages > 0) StartCheckpointer();
}

SqlitePrefsBackend::~SqlitePrefsBackend() {
    StopCheckpointer();
}

void SqlitePrefsBackend::FailOpen(int rc, const std::string& what) {
    const int sysErrno = db_ ? sqlite3_system_errno(db_.get()) : 0;
    std::string message = "cannot use preferences file " + file_.string() + ": " +
                          OpenReason(rc, sysErrno, what, file_);
    // SQLite's integrity reports span lines; the player gets one.
    for (char& c : message) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    const bool atFault = FileAtFault(rc);
    const int kind = rc & 0xff;
    const bool writeTrouble =
        kind == SQLITE_FULL || kind == SQLITE_READONLY ||
        (kind == SQLITE_IOERR && (sysErrno == ENOSPC || sysErrno == EDQUOT || sysErrno == EROFS));
    if (db_) {
        // Closing would otherwise fold a leftover log into the damaged file and delete the log,
        // destroying evidence the player may want back.
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    throw PrefsFileError(message, atFault, writeTrouble, SaveProblem(rc, sysErrno));
}

void SqlitePrefsBackend::Open() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(
        file_.c_str(), &raw,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
        nullptr);
    db_.reset(raw);  // even a failed open hands back a handle that must be closed
    if (rc != SQLITE_OK) FailOpen(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    // A file without write permission opens read-only without a word; the game would only
    // learn it at its first save.
    if (sqlite3_db_readonly(db_.get(), "main") == 1)
        FailOpen(SQLITE_READONLY, "the file is read-only");
}

void SqlitePrefsBackend::OpenReadOnly() {
    // Without room for the log's index the file is read as immutable: the log, if one was left,
    // stays for the start that can write again.
    std::string uri = "file:";
    for (unsigned char c : file_.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(
            (uri + query).c_str(), &raw,
            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
            nullptr);
        db_.reset(raw);
        if (rc != SQLITE_OK) FailOpen(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        // A read-only open succeeds lazily; the first read tells whether the log can be used.
        if (sqlite3_exec(db_.get(), "SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                         nullptr) == SQLITE_OK)
            return;
    }
    FailOpen(sqlite3_extended_errcode(db_.get()), sqlite3_errmsg(db_.get()));
}

void SqlitePrefsBackend::CheckIntegrity() {
    // Read-only checks first: nothing may touch a damaged file before it is moved aside.
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "PRAGMA integrity_check", -1, &raw, nullptr);
    Stmt check(raw);
    if (rc != SQLITE_OK) FailOpen(rc, sqlite3_errmsg(db_.get()));
    std::string verdict;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        if (verdict.empty())
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    }
    if (rc != SQLITE_DONE) FailOpen(rc, sqlite3_errmsg(db_.get()));
    if (verdict != "ok") FailOpen(SQLITE_CORRUPT, "integrity check failed: " + verdict);

    CheckOurs();
}

// The file must be a new one (nothing in it yet) or hold the game's table alone, of the game's
// shape. Anything else is another program's database, or a log left by one that makes the file
// read as it: the game must not write its keys into that, nor find its save missing and quietly
// start a fresh game on top of it. A view, a table without its key or with a column the game
// does not fill would fail every save.
void SqlitePrefsBackend::CheckOurs() {
    bool table = false;
    {
        Stmt schema = PrepareOnce("SELECT type, name FROM sqlite_schema");
        int rc;
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            const std::string type = ColumnText(schema.get(), 0);
            const std::string name = ColumnText(schema.get(), 1);
            // SQLite's own objects (a rowid table's key index, statistics) come with any table.
            if (name.rfind("sqlite_", 0) == 0) continue;
            if (name == "prefs" && type == "table")
                table = true;
            else
                NotOurs("it holds the " + type + " '" + Excerpt(name, 40) + "'");
        }
        if (rc != SQLITE_DONE) FailOpen(rc, sqlite3_errmsg(db_.get()));
    }
    if (!table) return;

    struct Column {
        const char* name;
        const char* type;
        int key;  // its place in the primary key, 0 for none
        int notNull;
    };
    // The columns as Configure creates them. The value has no type, so that SQLite keeps each
    // value as it was written, and may be NULL (a NaN is stored so).
    static const Column kColumns[] = {
        {"key", "TEXT", 1, 1}, {"type", "TEXT", 0, 1}, {"value", "", 0, 0}};
    Stmt info = PrepareOnce("SELECT name, type, pk, \"notnull\" FROM pragma_table_info('prefs')");
    size_t n = 0;
    int rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        const std::string name = ColumnText(info.get(), 0);
        if (n == std::size(kColumns) || name != kColumns[n].name)
            NotOurs("its table has the column '" + Excerpt(name, 40) + "'");
        const Column& ours = kColumns[n++];
        if (ColumnText(info.get(), 1) != ours.type ||
            sqlite3_column_int(info.get(), 2) != ours.key ||
            sqlite3_column_int(info.get(), 3) != ours.notNull)
            NotOurs("its table's column '" + name + "' is not of the game's kind");
    }
    if (rc != SQLITE_DONE) FailOpen(rc, sqlite3_errmsg(db_.get()));
    if (n != std::size(kColumns)) NotOurs("its table lacks columns");
}

void SqlitePrefsBackend::NotOurs(const std::string& why) {
    FailOpen(SQLITE_NOTADB, "it is not a save of this game (" + why + ")");
}

SqlitePrefsBackend::Stmt SqlitePrefsBackend::PrepareOnce(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) FailOpen(rc, sqlite3_errmsg(db_.get()));
    return stmt;
}

void SqlitePrefsBackend::Configure() {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "PRAGMA journal_mode = WAL", -1, &raw, nullptr);
    Stmt mode(raw);
    if (rc != SQLITE_OK) FailOpen(rc, sqlite3_errmsg(db_.get()));
    rc = sqlite3_step(mode.get());
    if (rc != SQLITE_ROW) FailOpen(rc, sqlite3_errmsg(db_.get()));
    const std::string journal = ColumnText(mode.get(), 0);
    mode.reset();  // a statement left running would hold the transaction below open
    if (journal != "wal")
        FailOpen(SQLITE_READONLY, "cannot switch to WAL mode (journal mode is " + journal + ")");

    // synchronous = NORMAL: in WAL mode a commit is then a plain write into the log, with no
    // fsync, which keeps a frame's commit well inside the 2 ms a frame can spare. A killed process
    // loses nothing that was committed (the log is in the OS cache); a power cut may lose the
    // frames since the last checkpoint, but the log's checksums make recovery stop at a whole
    // frame, so a file never holds half of one. FULL would fsync every frame, a 1-20 ms wait on
    // ordinary disks. Automatic checkpoints are off: they would run inside some unlucky frame's
    // commit, which then waits on the disk for 10-30 ms. The engine checkpoints at pause, quit and
    // scene change, and the background checkpointer keeps the log short in between.
    const std::string limit =
        "PRAGMA journal_size_limit = " + std::to_string(options_.logSizeLimitBytes) + ";";
    rc = sqlite3_exec(db_.get(), limit.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) FailOpen(rc, sqlite3_errmsg(db_.get()));
    const char* setup =
        "PRAGMA synchronous = NORMAL;"
        "PRAGMA wal_autocheckpoint = 0;"
        "CREATE TABLE IF NOT EXISTS prefs ("
        "  key TEXT PRIMARY KEY NOT NULL,"
        "  type TEXT NOT NULL,"  // int, float or string
        "  value"                // no affinity: INTEGER, REAL or TEXT exactly as written
        ") WITHOUT ROWID;";
    char* error = nullptr;
    rc = sqlite3_exec(db_.get(), setup, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string what = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        FailOpen(rc, what);
    }
    // A lock another program holds now would refuse every save of the session: better the
    // start stops and says so than a game played for nothing. The lock taken and let go at once.
    rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) FailOpen(rc, sqlite3_errmsg(db_.get()));
    sqlite3_wal_hook(db_.get(), &SqlitePrefsBackend::OnWalCommit, this);

    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
    deleteAll_ = Prepare("DELETE FROM prefs");
    upsert_ = Prepare(
        "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    selectAll_ = Prepare("SELECT key, type, value FROM prefs");
}

SqlitePrefsBackend::Stmt SqlitePrefsBackend::Prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) FailOpen(rc, sqlite3_errmsg(db_.get()));
    return stmt;
}

int SqlitePrefsBackend::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqlitePrefsBackend*>(self)->walPages_ = pages;
    return SQLITE_OK;
}

std::unordered_map<std::string, PrefValue> SqlitePrefsBackend::LoadAll() {
    std::unordered_map<std::string, PrefValue> out;
    sqlite3_stmt* s = selectAll_.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        PrefValue::Type type;
        // A type this version does not know (a newer game wrote it) is left out, not misread.
        if (!ParseType(sqlite3_column_text(s, 1), type)) continue;
        // A key held as a blob is another row than the text key the game writes, and would
        // shadow it on every later start.
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) continue;
        const void* keyBytes = sqlite3_column_blob(s, 0);
        std::string key =
            keyBytes ? std::string(static_cast<const char*>(keyBytes), sqlite3_column_bytes(s, 0))
                     : std::string();
        std::optional<PrefValue> value = ValueOf(s, type);
        if (!value) continue;
        out.insert_or_assign(std::move(key), std::move(*value));
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) FailOpen(rc, sqlite3_errmsg(db_.get()));
    return out;
}

void SqlitePrefsBackend::Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    int sysErrno = sqlite3_system_errno(db_.get());  // before anything else can change it
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        if ((rc & 0xff) == SQLITE_IOERR && sysErrno == 0) sysErrno = WriteTroubleOf(file_);
        outOfSpace_ = (rc & 0xff) == SQLITE_FULL || sysErrno == ENOSPC || sysErrno == EDQUOT;
        throw PrefsWriteError(SaveProblem(rc, sysErrno),
                              "cannot save preferences to " + file_.string() + ": " +
                                  sqlite3_errstr(rc) + SystemError(sysErrno));
    }
}

void SqlitePrefsBackend::Write(bool deleteAll, const std::vector<PrefChange>& changes) {
    if (!deleteAll && changes.empty()) return;
    if (options_.readOnly)
        throw PrefsWriteError("Can't save the game", "the save is open for reading only");
    if (IndexRefusesWrites(file_))
        throw PrefsWriteError("Can't save: no permission to write the save",
                              "cannot save preferences to " + file_.string() + ": its index " +
                                  file_.string() + "-shm is immutable or append-only");
    outOfSpace_ = false;
    try {
        WriteOnce(deleteAll, changes);
    } catch (const PrefsWriteError&) {
        // The log's growth is what a nearly full disk refuses: folded into the file, the log
        // starts over in the room it has, and the batch is tried once more at once.
        if (!outOfSpace_ || !CutLog()) throw;
        WriteOnce(deleteAll, changes);
    }
}

bool SqlitePrefsBackend::CutLog() {
    WaitForBackgroundCheckpoint();
    if (IndexRefusesWrites(file_)) return false;
    // Restart, not truncate: the next commit writes the log from its start again, into the
    // room the log file already has, which a full disk could not give it anew.
    return sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr,
                                     nullptr) == SQLITE_OK;
}

void SqlitePrefsBackend::WriteOnce(bool deleteAll, const std::vector<PrefChange>& changes) {
    Step(begin_.get());
    try {
        if (deleteAll) Step(deleteAll_.get());
        sqlite3_stmt* s = upsert_.get();
        for (const PrefChange& c : changes) {
            // Keys and values only ever travel as bound parameters.
            sqlite3_bind_text(s, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
            sqlite3_bind_text(s, 2, TypeName(c.value.type), -1, SQLITE_STATIC);
            switch (c.value.type) {
                case PrefValue::Type::Int:
                    sqlite3_bind_int(s, 3, c.value.i);
                    break;
                case PrefValue::Type::Float:
                    sqlite3_bind_double(s, 3, c.value.f);
                    break;
                case PrefValue::Type::String:
                    sqlite3_bind_text(s, 3, c.value.s.data(), static_cast<int>(c.value.s.size()),
                                      SQLITE_STATIC);
                    break;
            }
            Step(s);
        }
        sqlite3_clear_bindings(s);
        Step(commit_.get());
    } catch (...) {
        sqlite3_clear_bindings(upsert_.get());
        if (!sqlite3_get_autocommit(db_.get())) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        throw;
    }

    // Commits faster than the background checkpoints can fold them (a headless run) would let
    // the log grow without end: past twice the mark it is folded here, in this frame.
    if (checkpointer_.joinable() && walPages_ >= 2 * options_.backgroundCheckpointPages && CutLog())
        walPages_ = 0;
    if (checkpointer_.joinable() && walPages_ >= options_.backgroundCheckpointPages) {
        std::lock_guard lock(mutex_);
        // One request at a time; if the log is still long after it ran, the next frame asks again.
        if (!running_ && !requested_) {
            requested_ = true;
            wake_.notify_one();
        }
    }
}

void SqlitePrefsBackend::Checkpoint() {
    if (options_.readOnly) return;
    WaitForBackgroundCheckpoint();
    if (IndexRefusesWrites(file_)) return;  // the log stays; Write says why
    // Restart, not truncate: the log file keeps its room (cut back to the size limit), so a
    // disk filled right after still has room for the next commits to fold and start over in.
    int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    // Busy means a reader (the prefs tool, say) is still on the log: it stays, nothing is lost,
    // and the next quiet moment tries again.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        throw std::runtime_error("cannot checkpoint preferences file " + file_.string() + ": " +
                                 sqlite3_errstr(rc));
    }
    walPages_ = 0;
}

void SqlitePrefsBackend::StartCheckpointer() {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    checkpointDb_.reset(raw);
    if (rc != SQLITE_OK) FailOpen(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_exec(checkpointDb_.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    checkpointer_ = std::thread([this] { CheckpointerLoop(); });
}

void SqlitePrefsBackend::StopCheckpointer() {
    if (!checkpointer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        wake_.notify_one();
    }
    checkpointer_.join();
    checkpointDb_.reset();
}

void SqlitePrefsBackend::WaitForBackgroundCheckpoint() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !requested_ && !running_; });
}

void SqlitePrefsBackend::CheckpointerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stop_; });
        if (stop_) break;
        requested_ = false;
        running_ = true;
        lock.unlock();
        // Passive: copies what it can without waiting for anyone and never blocks the game's
        // writes. A failure leaves the log as it is for the next try.
        if (!IndexRefusesWrites(file_))
            sqlite3_wal_checkpoint_v2(checkpointDb_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                      nullptr, nullptr);
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
    requested_ = false;
    idle_.notify_all();
}

}  // namespace engine

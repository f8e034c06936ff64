#pragma once
// The preferences store: ints, floats and strings under text keys. Reads come from memory;
// writes are kept until Commit, which hands them to the backend as one batch. A batch the disk
// refuses stays pending and is tried again at a steady pace while the game plays on.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Services.h"

namespace engine {

struct PrefValue {
    enum class Type { Int, Float, String } type = Type::Int;
    int i = 0;
    float f = 0;
    std::string s;
    static PrefValue Int(int v) { return {Type::Int, v, 0, {}}; }
    static PrefValue Float(float v) { return {Type::Float, 0, v, {}}; }
    static PrefValue String(std::string v) { return {Type::String, 0, 0, std::move(v)}; }
    friend bool operator==(const PrefValue&, const PrefValue&) = default;
};

const char* TypeName(PrefValue::Type t);    // "int", "float", "string"
std::string ValueText(const PrefValue& v);  // the value as the prefs tool prints it

struct PrefChange {
    std::string key;
    PrefValue value;
};

// A batch the backend could not write. `problem` is what the player reads ("Can't save: the
// disk is full"); what() is the detail for the log.
class PrefsWriteError : public std::runtime_error {
  public:
    PrefsWriteError(std::string problem, const std::string& detail)
        : std::runtime_error(detail), problem_(std::move(problem)) {}
    const std::string& problem() const { return problem_; }

  private:
    std::string problem_;
};

// Where the values live between runs: a SQLite file on the desktop, browser storage later.
class PrefsBackend {
  public:
    virtual ~PrefsBackend() = default;
    virtual std::unordered_map<std::string, PrefValue> LoadAll() = 0;
    // One atomic batch: every key deleted first when `deleteAll`, then the changes written.
    // Throws PrefsWriteError (or another exception) and writes nothing when it fails.
    virtual void Write(bool deleteAll, const std::vector<PrefChange>& changes) = 0;
    // A quiet moment (pause, quit, scene change): fold logs into the main file.
    virtual void Checkpoint() {}
};

class PreferencesStore;

// A key read or written many times a frame (the cash's and the experience's digit groups). Its
// hash is worked out once, and it remembers where the store keeps its value, so a hot read is no
// hash lookup at all. Only the game's single thread may use one.
class StoreKey {
  public:
    explicit StoreKey(std::string name);
    const std::string& name() const { return name_; }
    operator std::string_view() const { return name_; }
    friend bool operator==(const std::string& a, const StoreKey& b) { return a == b.name_; }

  private:
    friend class PreferencesStore;
    std::string name_;
    std::size_t hash_;
    // Where a map of a store last held the value (nullptr: not there), valid while that map's
    // layout is still the one numbered here; a layout number is never handed out twice.
    struct Place {
        long layout = -1;
        PrefValue* value = nullptr;
    };
    mutable Place value_, pending_;  // in the store's values, in its writes waiting
};

struct StoreOptions {
    Log log;  // where a failing save is reported (once), and its end
    // Seconds on a steady clock, for the pace of retries; empty: the machine's steady clock.
    std::function<double()> seconds;
    double retrySeconds = 1;  // a failed batch is tried again this long after the last try
    // Given every value read from the backend at the start, to bring one the game could not
    // have written to its nearest sane value. Empty: values are kept as stored (the prefs tool).
    std::function<void(const std::string& key, PrefValue& value)> bound;
    // Called on the fresh store that replaces a damaged file set aside, to fill it from
    // elsewhere (the newest backup); returns how the game starts ("started from the backup of
    // ..."), empty for a fresh game.
    std::function<std::string(PreferencesStore& fresh)> afterSetAside;
    // A save that reads but cannot be written (a full disk, a read-only folder) is played from
    // with the banner up, and written once it can be; off, such a start stops (the prefs tool).
    bool playUnwritable = false;
};

// A key or text past this is far longer than any the game writes: the key is damaged, and left
// out at the start with one line (a stored game of 10 MB texts would slow every frame).
inline constexpr std::size_t kMaxStoredTextBytes = 4096;

class PreferencesStore {
  public:
    explicit PreferencesStore(std::unique_ptr<PrefsBackend> backend, StoreOptions options = {});
    ~PreferencesStore();

    // A missing key, or one stored as another type, reads the default.
    int GetInt(std::string_view key, int def = 0) const;
    int GetInt(const StoreKey& key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, int v);
    void SetInt(const StoreKey& key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);
    // A value of any type (the prefs tool, an imported save).
    void Set(std::string_view key, PrefValue v);
    void DeleteAll();

    // End of frame. Never throws: a failed write keeps every change pending (the last value of
    // each key) and is tried again once `retrySeconds` have passed, not every frame.
    void Commit();
    // Commit writes at most once per `wallSeconds` of the steady clock; the frames between add
    // to the batch that waits (each key's last value). 0, the default, writes at every commit.
    // A run far faster than real time (headless) then loses at most the last `wallSeconds` of
    // wall time to a crash, as a window does with one frame, without a write every frame.
    void PaceCommits(double wallSeconds) { commitPace_ = wallSeconds; }
    // A quiet moment (pause, quit, scene change): a try at once, whatever the pace, then the
    // backend tidies up. Never throws.
    void Checkpoint();
    // The app closes: a last try at once. True when everything written is on disk; false when
    // the last changes are lost with the process.
    bool FlushOnQuit();
    bool dirty() const { return deleteAll_ || !pending_.empty(); }
    // Bumps at every write and at DeleteAll: what was read at one revision still holds while
    // the revision stays.
    long revision() const { return revision_; }

    // Why the game cannot save just now, in plain words for the screen ("Can't save: the disk
    // is full"); nothing while saving works.
    const std::optional<std::string>& saveProblem() const { return problem_; }
    // Something the player should read once (the game started from a backup); the screen
    // takes it with TakeNotice.
    void SetNotice(std::string text) { notice_ = std::move(text); }
    std::optional<std::string> TakeNotice() { return std::exchange(notice_, std::nullopt); }

    // Every key with its value, sorted by key.
    std::vector<std::pair<std::string, PrefValue>> Entries() const;

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        size_t operator()(const StoreKey& k) const { return k.hash_; }
    };
    using Map = std::unordered_map<std::string, PrefValue, Hash, std::equal_to<>>;
    const PrefValue* Find(std::string_view key) const;
    // Where `map`, at layout `layout`, holds the key's value, remembered in `place`.
    static PrefValue* Slot(Map& map, long layout, const StoreKey& key, StoreKey::Place& place);
    PrefValue* Slot(const StoreKey& key) { return Slot(values_, valueLayout_, key, key.value_); }
    PrefValue* PendingSlot(const StoreKey& key) {
        return Slot(pending_, pendingLayout_, key, key.pending_);
    }
    const PrefValue* Remember(const StoreKey& key) const;
    // A new key in values_, or values_ or pending_ emptied: what StoreKeys remember is stale.
    void ValuesMoved();
    void PendingMoved();
    bool TryWrite();
    void Failed(const std::string& problem, const std::string& detail);
    double Now() const;

    std::unique_ptr<PrefsBackend> backend_;
    StoreOptions options_;
    Map values_;
    Map pending_;
    bool deleteAll_ = false;
    std::optional<std::string> problem_;  // set while writes fail
    std::optional<std::string> notice_;
    double nextTry_ = 0;              // with a problem: no try before this
    bool checkpointTrouble_ = false;  // a failed checkpoint has been reported

    long revision_ = 0;      // see revision()
    double commitPace_ = 0;  // see PaceCommits
    double nextWrite_ = 0;   // with a pace: no commit writes before this
    long valueLayout_;       // see StoreKey
    long pendingLayout_;
};

// Inline: the experience bar asks for every digit group above the ones it counts at every fare.
inline int PreferencesStore::GetInt(const StoreKey& key, int def) const {
    const PrefValue* v = key.value_.layout == valueLayout_ ? key.value_.value : Remember(key);
    return v && v->type == PrefValue::Type::Int ? v->i : def;
}

}  // namespace engine

#pragma once
// The preferences store: ints, floats and strings under text keys. Reads come from memory;
// writes are kept until Commit, which hands them to the backend as one batch.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// Where the values live between runs: a SQLite file on the desktop, browser storage later.
class PrefsBackend {
  public:
    virtual ~PrefsBackend() = default;
    virtual std::unordered_map<std::string, PrefValue> LoadAll() = 0;
    // One atomic batch: every key deleted first when `deleteAll`, then the changes written.
    virtual void Write(bool deleteAll, const std::vector<PrefChange>& changes) = 0;
    // A quiet moment (pause, quit, scene change): fold logs into the main file.
    virtual void Checkpoint() {}
};

class PreferencesStore {
  public:
    explicit PreferencesStore(std::unique_ptr<PrefsBackend> backend);
    ~PreferencesStore();

    // A missing key, or one stored as another type, reads the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);
    void DeleteAll();

    void Commit();      // end of frame
    void Checkpoint();  // commit, then let the backend tidy up
    bool dirty() const { return deleteAll_ || !pending_.empty(); }

    // Every key with its value, sorted by key.
    std::vector<std::pair<std::string, PrefValue>> Entries() const;

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, PrefValue, Hash, std::equal_to<>>;
    const PrefValue* Find(std::string_view key) const;
    void Set(std::string_view key, PrefValue v);

    std::unique_ptr<PrefsBackend> backend_;
    Map values_;
    Map pending_;
    bool deleteAll_ = false;
};

}  // namespace engine

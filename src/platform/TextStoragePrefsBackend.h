#pragma once
// The store's backend on a storage of text values under text keys, as the browser's
// localStorage is: each value kept under the store's prefix as its type and its text.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/PreferencesStore.h"
#include "platform/Services.h"

namespace engine {

// Text under text keys, shared with whatever else the page keeps there.
class TextStorage {
  public:
    virtual ~TextStorage() = default;
    virtual std::vector<std::string> Keys() const = 0;
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    // False when the storage refuses the value (it is full); the key then keeps what it had.
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
};

class TextStoragePrefsBackend : public PrefsBackend {
  public:
    // The store's keys are `prefix` + key; one that cannot be read is moved to
    // `asidePrefix` + key.
    static constexpr const char* kPrefix = "loopline:";
    static constexpr const char* kAsidePrefix = "loopline-unreadable:";

    // `warn` is told, once a load, of the values set aside.
    TextStoragePrefsBackend(TextStorage& storage, Log warn) : storage_(storage), warn_(warn) {}

    // A value that is not one the store writes is set aside, never lost, and left out.
    std::unordered_map<std::string, PrefValue> LoadAll() override;
    // All or nothing: when the storage refuses a value, what the batch had written is put back
    // and PrefsWriteError says the storage is full.
    void Write(bool deleteAll, const std::vector<PrefChange>& changes) override;

    // The stored text of a value, and back; nothing for a text the store never writes.
    static std::string Encode(const PrefValue& v);
    static std::optional<PrefValue> Decode(const std::string& text);

  private:
    TextStorage& storage_;
    Log warn_;
};

}  // namespace engine

#pragma once
// The browser's localStorage as the store's text storage. A storage the page may not use (a
// privacy mode, storage switched off) reads as empty and refuses every write, which the store
// reports as it does a full disk.
#include "platform/TextStoragePrefsBackend.h"

namespace engine {

class LocalStorage : public TextStorage {
  public:
    std::vector<std::string> Keys() const override;
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
};

}  // namespace engine

#pragma once
// A text storage of plain files in one folder, a key a file name: the desktop's shelf for the
// backups. Each file is written whole to a temporary name and renamed, so a crash or a full
// disk never leaves half a file under a key.
#include <filesystem>

#include "platform/TextStoragePrefsBackend.h"

namespace engine {

class FolderTextStorage : public TextStorage {
  public:
    // The folder is made at the first Set.
    explicit FolderTextStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::vector<std::string> Keys() const override;
    // Nothing for a key that is no plain file, or one past 1 MB.
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    const std::filesystem::path& folder() const { return folder_; }

  private:
    // Only a plain file name names a file of the folder: no path, no hidden or temporary file.
    static bool Usable(const std::string& key);
    std::filesystem::path folder_;
};

}  // namespace engine

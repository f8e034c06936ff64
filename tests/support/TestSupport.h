#pragma once
// Shared test helpers: a temporary data folder that cleans up after itself, and the game's
// content.
#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// The game's content folder, found as the game finds it: beside the test executable, else one
// folder up (a build folder inside the source tree). Throws when there is none.
std::filesystem::path ContentDir();

}  // namespace testing_support

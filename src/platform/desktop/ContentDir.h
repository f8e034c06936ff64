#pragma once
// Where the game's content (the cities and the world map) is found at run time: nothing is
// compiled in, so a built game still runs after its folders are moved or copied.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// No content where it was looked for; the message is one line naming every place tried.
class ContentDirError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The folders to look in, in order: `flag` (the --content-dir value) alone when given, else
// <exeFolder>/content, then <exeFolder>/../content (the source tree, for a build folder inside
// it), then <exeFolder>/../share/loopline/content (an installed game: PREFIX/games/loopline and
// PREFIX/share/loopline). Without an executable's folder only the flag is left.
std::vector<std::filesystem::path> ContentDirCandidates(const std::optional<std::string>& flag,
                                                        const std::filesystem::path& exeFolder);

// The first candidate holding a "cities" folder; throws ContentDirError.
std::filesystem::path FindContentDir(const std::optional<std::string>& flag,
                                     const std::filesystem::path& exeFolder);
// The same beside this process's executable.
std::filesystem::path FindContentDir(const std::optional<std::string>& flag);

// The folder of the running executable, symbolic links resolved; empty when the system does
// not tell.
std::filesystem::path ExecutableFolder();

}  // namespace engine

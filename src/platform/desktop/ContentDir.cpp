/*
 * Finds the folder with the game's content by trying a short list of places in order.
 * `ContentDirCandidates` builds the list without checking that the folders exist, and
 * `FindContentDir` returns the first that holds "cities", or throws an error naming what it tried.
 * A given flag is the only candidate, so a wrong one fails instead of falling back to another
 * folder.
 */
#include "platform/desktop/ContentDir.h"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// With the error code, a missing or unreadable folder yields false instead of throwing, and the
// search goes on.
bool HoldsContent(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / "cities", ec);
}

std::string Quoted(const fs::path& p) {
    return std::string("'").append(p.string()).append("'");
}

}  // namespace

std::vector<fs::path> ContentDirCandidates(const std::optional<std::string>& flag,
                                           const fs::path& exeFolder) {
    std::error_code ec;
    if (flag) {
        // Made absolute so that the error names the folder the player meant.
        const fs::path given = fs::absolute(*flag, ec);
        return {ec ? fs::path(*flag) : given.lexically_normal()};
    }
    // Joining onto an empty path would give a relative "content", searched for in the current
    // directory.
    if (exeFolder.empty()) return {};
    // For /opt/game/build this gives /opt/game/build/content, /opt/game/content and
    // /opt/game/share/loopline/content.
    return {(exeFolder / "content").lexically_normal(),
            (exeFolder / ".." / "content").lexically_normal(),
            (exeFolder / ".." / "share" / "loopline" / "content").lexically_normal()};
}

fs::path FindContentDir(const std::optional<std::string>& flag, const fs::path& exeFolder) {
    const std::vector<fs::path> candidates = ContentDirCandidates(flag, exeFolder);
    for (const fs::path& c : candidates)
        if (HoldsContent(c)) return c;
    // `front()` is valid here because a flag yields exactly one candidate.
    if (flag)
        throw ContentDirError("--content-dir " + Quoted(candidates.front()) +
                              " holds no game content (no cities folder in it)");
    if (candidates.empty())
        throw ContentDirError(
            "the game content was not found: the executable's folder is unknown; give its "
            "folder with --content-dir DIR");
    std::string tried;
    for (const fs::path& c : candidates) {
        if (!tried.empty()) tried += ", then ";
        tried += Quoted(c);
    }
    throw ContentDirError("the game content was not found: looked in " + tried +
                          "; give its folder with --content-dir DIR");
}

fs::path FindContentDir(const std::optional<std::string>& flag) {
    // With the flag given the executable's folder is not needed at all.
    return FindContentDir(flag, flag ? fs::path() : ExecutableFolder());
}

// Reads the link Linux keeps to the running program; on failure the empty path leads to the
// "folder is unknown" error.
fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace engine

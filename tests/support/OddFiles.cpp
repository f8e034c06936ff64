/*
 * Builds a table of makers, each putting something unreadable as a small plain file at a given
 * path, paired with the words expected in the refusal.
 */
#include "support/OddFiles.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace testing_support {

namespace fs = std::filesystem;

std::vector<OddFile> OddFiles(std::size_t maxBytes) {
    // Clears the name first, as a folder, link or pipe cannot be created over an existing entry. A
    // link is removed without touching its target, and a missing path is no error.
    auto replace = [](const fs::path& f) { fs::remove_all(f); };
    return {
        {"a folder",
         [=](const fs::path& f) {
             replace(f);
             fs::create_directory(f);
         },
         "it is a folder"},
        {"an endless device",
         [=](const fs::path& f) {
             replace(f);
             fs::create_symlink("/dev/zero", f);
         },
         "it is a device"},
        {"an empty device",
         [=](const fs::path& f) {
             replace(f);
             fs::create_symlink("/dev/null", f);
         },
         "it is a device"},
        {"a pipe with no writer",
         [=](const fs::path& f) {
             replace(f);
             mkfifo(f.c_str(), 0600);
         },
         "it is a pipe"},
        {"a file past the limit",
         [=](const fs::path& f) {
             replace(f);
             // The wrapping adds 9 characters, so a limit of 1000 gives 1009 bytes.
             std::ofstream(f) << "{\"x\": \"" << std::string(maxBytes, ' ') << "\"}";
         },
         "it is larger than"},
        {"no file", replace, "No such file"},
    };
}

}  // namespace testing_support

#pragma once
// Reading a small text file (a script, a content file) whole, with a bound on what is read:
// a folder, a device or a huge file is refused rather than read into memory or waited on.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Why a file could not be read, in words that follow "cannot read FILE: ": "it is a folder",
// "No such file or directory", ...
class FileReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SmallFile {
    std::string bytes;  // the whole file, or its first `maxBytes` bytes when it is larger
    bool complete = true;
};

// Reads a plain file, at most `maxBytes` + 1 bytes of it whatever its size claims (a file in
// /proc says 0); throws FileReadError for a folder, a device, a pipe or a file it cannot open.
SmallFile ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine

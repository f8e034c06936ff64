#pragma once
// Reading a small file (a script, a content file, the map, the remote configuration) whole,
// with a bound on what is read: a folder, a device, a pipe or a huge file is refused rather than
// read into memory or waited on. Every file the game reads goes through here.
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

// The same for a caller that wants all or nothing: a file past `maxBytes` throws FileReadError
// ("it is larger than N bytes").
std::string ReadWholeSmallFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine

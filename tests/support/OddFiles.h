#pragma once
// What a file the game reads can turn out to be instead of a small plain file, each made in
// the file's place by the test: the reader must refuse it in bounded time with words saying
// what it is.
#include <filesystem>
#include <functional>
#include <vector>

namespace testing_support {

struct OddFile {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;  // replaces the file
    const char* fault;                                       // part of the reader's message
};

// A folder, a device (/dev/zero, endless), an empty device (/dev/null), a named pipe with no
// writer, a file far larger than `maxBytes`, a missing file.
std::vector<OddFile> OddFiles(std::size_t maxBytes);

}  // namespace testing_support

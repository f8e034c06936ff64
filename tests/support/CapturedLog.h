#pragma once
// A log that keeps its lines for the test to read, and a file's bytes read whole.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace testing_support {

struct CapturedLog {
    std::vector<std::string> lines;
    engine::Log log;
    CapturedLog() {
        log.sink = [this](const std::string& line) { lines.push_back(line); };
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
};

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support

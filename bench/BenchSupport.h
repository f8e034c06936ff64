#pragma once
// What the benchmarks share: a data folder of their own, removed afterwards, and a silent log.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Services.h"

namespace bench {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "loopline-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    bool ok() const { return !path_.empty(); }

  private:
    std::filesystem::path path_;
};

inline engine::Log QuietLog() {
    engine::Log log;
    log.sink = [](const std::string&) {};
    return log;
}

}  // namespace bench

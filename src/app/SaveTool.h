#pragma once
// `loopline save ...`: save codes out of and into the data folder's store, and its rolling
// backups listed and restored.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/PreferencesStore.h"

struct Options;

class SaveTool {
  public:
    // Exit codes: 0 done, 1 failed (a code refused, a file or the store unusable).
    static int Export(const Options& options, std::ostream& out, std::ostream& err);
    static int Import(const Options& options, std::ostream& out, std::ostream& err);
    static int ListBackups(const Options& options, std::ostream& out, std::ostream& err);
    static int Restore(const Options& options, std::ostream& out, std::ostream& err);

    // What a damaged store set aside in `folder` starts from: its newest good backup.
    static std::function<std::string(engine::PreferencesStore&)> FromBackups(
        const std::filesystem::path& folder);
};

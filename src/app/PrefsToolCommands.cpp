// The prefs tool's two commands on the store of the data folder (the desktop's SQLite file).
#include <ostream>

#include "app/Options.h"
#include "app/PrefsTool.h"
#include "app/SaveTool.h"
#include "platform/desktop/DataDir.h"

namespace {

// The log's sink captures `err` by reference, so that stream must stay alive for as long as
// anything can log through the opened store.
std::unique_ptr<engine::PreferencesStore> OpenStore(const Options& options, std::ostream& err) {
    std::filesystem::path folder = engine::ResolveDataDir(options.dataDir);
    engine::Log log;
    log.sink = [&err](const std::string& line) { err << "loopline: " << line << "\n"; };
    engine::StoreOptions store;
    store.log = log;
    store.afterSetAside = SaveTool::FromBackups(folder);
    return engine::OpenPreferences(folder, std::move(store));
}

}  // namespace

int PrefsTool::List(const Options& options, std::ostream& out, std::ostream& err) {
    auto prefs = OpenStore(options, err);
    Print(*prefs, out);
    return 0;
}

int PrefsTool::Set(const Options& options, std::ostream& err) {
    // Parsed before the store is opened: `12x` given as an int throws UsageError here, with the
    // data folder not yet resolved and no store to clean up.
    engine::PrefValue value = ParseValue(options.type, options.value);
    auto prefs = OpenStore(options, err);
    Store(*prefs, options.key, value);
    prefs->Checkpoint();
    return 0;
}

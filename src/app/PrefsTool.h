#pragma once
// The prefs tool: lists the stored game and stores one typed value, for players and scripts.
#include <iosfwd>
#include <string>

#include "platform/PreferencesStore.h"

struct Options;

class PrefsTool {
  public:
    // "int" must read fully as a 32-bit whole number, "float" as a finite number; anything else
    // throws UsageError.
    static engine::PrefValue ParseValue(const std::string& type, const std::string& text);
    static void Store(engine::PreferencesStore& prefs, const std::string& key,
                      const engine::PrefValue& value);
    // One line per key, key<TAB>type<TAB>value, sorted; only keys starting with `prefix`.
    static void Print(const engine::PreferencesStore& prefs, std::ostream& out,
                      const std::string& prefix = "");

    // `loopline prefs` and `loopline prefs set`: exit codes.
    static int List(const Options& options, std::ostream& out, std::ostream& err);
    static int Set(const Options& options, std::ostream& err);
};

#pragma once
// A script of the headless driver: one command a line, read and checked before anything runs.
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/PreferencesStore.h"

// A line of a script that cannot run; the message reads "file:line: what went wrong".
class ScriptError : public std::runtime_error {
  public:
    ScriptError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
    ScriptError(const std::string& file, const std::string& message)
        : std::runtime_error(file + ": " + message) {}
};

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Drag,
        Key,
        Press,
        Scene,
        Prefs,
        Print,
        Shown,
        Pressable,
        Where,
        Controls,
        Expect,
        Set,
        Paste,
        Clipboard
    };
    Kind kind = Kind::Frames;
    int line = 0;
    long frames = 0;                   // wait (already turned into frames), frames
    std::vector<engine::Vec2> points;  // tap: one, drag: start and end
    std::string name;                  // key, press, scene, print, where, expect, set; prefs: a prefix
    std::string text;                  // expect: the text the object must show; paste: the text
    engine::PrefValue value;           // set
};

struct Script {
    std::string file;  // as given, for the messages
    std::vector<ScriptCommand> commands;

    // Throws ScriptError for the first line that is not a command, a line longer than 4 KB or
    // a script past 1 MB (read no further).
    static Script Parse(std::istream& in, const std::string& file);
    // Throws ScriptError when the file cannot be read: a folder, a device, no permission.
    static Script Load(const std::string& file);
};

// The name the game's input knows a key by, as the window's keyboard delivers it, for a key
// name of `key NAME` (any case: "space" gives "Space"); nothing for a key scripts do not know.
std::optional<std::string> EngineKeyName(std::string_view scriptName);

// The script commands, as --help lists them.
std::string ScriptHelpText();

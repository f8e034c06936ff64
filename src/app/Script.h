#pragma once
// A script of the headless driver: one command a line, read and checked before anything runs.
#include <iosfwd>
#include <stdexcept>
#include <string>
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
    enum class Kind { Wait, Frames, Tap, Drag, Key, Press, Scene, Prefs, Print, Expect, Set };
    Kind kind = Kind::Frames;
    int line = 0;
    long frames = 0;                   // wait (already turned into frames), frames
    std::vector<engine::Vec2> points;  // tap: one, drag: start and end
    std::string name;                  // key, press, scene, print, expect, set; prefs: a prefix
    std::string text;                  // expect: the text the object must show
    engine::PrefValue value;           // set
};

struct Script {
    std::string file;  // as given, for the messages
    std::vector<ScriptCommand> commands;

    // Throws ScriptError for the first line that is not a command.
    static Script Parse(std::istream& in, const std::string& file);
    // Throws ScriptError when the file cannot be read.
    static Script Load(const std::string& file);
};

// The script commands, as --help lists them.
std::string ScriptHelpText();

#pragma once
// Plays a checked script against a headless run: frames, taps, drags, keys, button presses,
// scene loads, and what the screen and the store show.
#include <iosfwd>

#include "app/Script.h"

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

// What a script drives: a running game, its store, and frames of the fixed step. The headless
// loop is one; the browser's page is another.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    virtual engine::Engine& engine() = 0;
    virtual engine::PreferencesStore& prefs() = 0;
    // Runs up to `n` frames of the fixed step; false when a stop was asked for.
    virtual bool RunFrames(long n) = 0;
};

class ScriptRunner {
  public:
    ScriptRunner(ScriptHost& game, std::ostream& out) : game_(game), out_(out) {}

    // Runs every command in order; stops early, without an error, when the run is asked to
    // stop. A command that cannot be done throws ScriptError naming its line.
    void Run(const Script& script);

  private:
    // false: the run was asked to stop.
    bool Execute(const ScriptCommand& c);
    bool Drag(engine::Vec2 from, engine::Vec2 to);
    // The live object of that scene-unique name or path of names; throws ScriptError when none
    // or more than one matches.
    engine::GameObject& Find(const std::string& path) const;
    engine::Text& TextOf(const std::string& name) const;
    [[noreturn]] void Fail(const std::string& message) const;

    ScriptHost& game_;
    std::ostream& out_;
    const Script* script_ = nullptr;
    int line_ = 0;
};

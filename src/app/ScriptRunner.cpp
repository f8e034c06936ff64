/*
 * Turns each checked command into input events, frames, lookups or printed lines against a running
 * game. Run walks the commands in order and Execute carries out one, reaching scene objects
 * through Find and TextOf. Time passes in the game through RunFrames, whose false comes back
 * through Execute and ends the script quietly, while a command that cannot be done leaves through
 * Fail as an exception. Run notes the script and the current line before each command, since Fail
 * builds its message from them.
 */
#include "app/ScriptRunner.h"

#include <ostream>

#include "app/PrefsTool.h"
#include "platform/Engine.h"
#include "platform/Excerpt.h"
#include "platform/FloatText.h"
#include "platform/UiControls.h"

namespace {

// A drag goes down, moves through this many frames, then comes up at its end.
constexpr int kDragMoves = 10;

// A coordinate as a script would write it back: 540, 112.5.
std::string Point(float v) {
    return engine::ShortestFixedFloatText(v);
}

}  // namespace

void ScriptRunner::Run(const Script& script) {
    script_ = &script;
    for (const ScriptCommand& c : script.commands) {
        line_ = c.line;
        bool goOn = false;
        try {
            // A ScriptError already carries file and line, so it passes through unchanged; other
            // exceptions get the same prefix but stay plain runtime errors, which lets a caller
            // tell the two apart.
            goOn = Execute(c);
        } catch (const ScriptError&) {
            throw;
        } catch (const std::exception& e) {
            // The game failed during this line: say where, but it is not the script's fault.
            throw std::runtime_error(script.file + ":" + std::to_string(line_) + ": " + e.what());
        }
        if (!goOn) break;
    }
    script_ = nullptr;
}

// Relies on the parser for its operands: a tap reads one point and a drag two, with no size check
// here.
bool ScriptRunner::Execute(const ScriptCommand& c) {
    engine::Engine& engine = game_.engine();
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Wait:
        case Kind::Frames:
            return game_.RunFrames(c.frames);
        case Kind::Tap:
            // Down and Up are both queued before the single frame runs, so a tap costs one frame.
            engine.input().Push({engine::PointerEvent::Type::Down, c.points[0]});
            engine.input().Push({engine::PointerEvent::Type::Up, c.points[0]});
            return game_.RunFrames(1);
        case Kind::Drag:
            return Drag(c.points[0], c.points[1]);
        case Kind::Key:
            engine.input().PushKey(c.name);
            return game_.RunFrames(1);
        case Kind::Press: {
            // The button is clicked directly, without a pointer event, so its place on the screen
            // plays no part. The checks go from hidden to no button to not interactable, and the
            // first that fails gives the message.
            engine::GameObject& o = Find(c.name);
            if (!o.activeInHierarchy()) Fail("'" + engine::Excerpt(c.name) + "' is not shown");
            auto* button = o.GetComponent<engine::Button>();
            if (!button) Fail("'" + engine::Excerpt(c.name) + "' is not a button");
            // Shown but deaf (an ad button while its ad loads): a press would do nothing.
            if (!button->interactable) Fail("'" + engine::Excerpt(c.name) + "' takes no press now");
            button->Click();
            return game_.RunFrames(1);
        }
        case Kind::Scene:
            // Checked before the load, so that an unknown name is reported as an error of this
            // script line.
            if (!engine.HasScene(c.name)) Fail("unknown scene '" + engine::Excerpt(c.name) + "'");
            engine.LoadScene(c.name);
            // The load ends one frame; the next one starts the new scene's objects.
            while (engine.loadPending() || engine.sceneFrames() < 1)
                if (!game_.RunFrames(1)) return false;
            return true;
        case Kind::Prefs:
            PrefsTool::Print(game_.prefs(), out_, c.name);
            return true;
        case Kind::Print:
            out_ << c.name << ": " << TextOf(c.name).text << std::endl;
            return true;
        case Kind::Shown:
            // Shown in the hierarchy: a control inside a hidden panel is hidden.
            out_ << c.name << (Find(c.name).activeInHierarchy() ? ": shown" : ": hidden")
                 << std::endl;
            return true;
        case Kind::Pressable: {
            engine::GameObject& o = Find(c.name);
            const auto* button = o.GetComponent<engine::Button>();
            // The same three conditions that Press insists on, but here an unmet one is an answer
            // and not an error. A name that Find cannot resolve still throws.
            const bool acts = o.activeInHierarchy() && button && button->interactable;
            out_ << c.name << (acts ? ": pressable" : ": not pressable") << std::endl;
            return true;
        }
        case Kind::Where: {
            engine::GameObject& o = Find(c.name);
            const std::optional<engine::Rect> box = engine::ControlBox(o);
            if (!box) Fail("'" + engine::Excerpt(c.name) + "' is no control of the screen");
            out_ << c.name << ": " << Point(box->x) << ' ' << Point(box->y) << ' ' << Point(box->w)
                 << ' ' << Point(box->h) << std::endl;
            return true;
        }
        case Kind::Controls:
            for (const engine::ShownControl& s : engine::ShownControls(engine.scene()))
                out_ << s.path << '\n';
            out_ << std::flush;
            return true;
        case Kind::Expect: {
            const std::string& shown = TextOf(c.name).text;
            // The whole text must match exactly; the excerpts only shorten the message.
            if (shown != c.text)
                Fail("'" + engine::Excerpt(c.name) + "' shows '" + engine::Excerpt(shown) +
                     "', expected '" + engine::Excerpt(c.text) + "'");
            return true;
        }
        case Kind::Set:
            // No frame runs here, so a script that wants the game to react must follow with a
            // command that runs some.
            PrefsTool::Store(game_.prefs(), c.name, c.value);
            return true;
        case Kind::Paste:
            game_.engine().services().clipboard.SetText(c.text);
            return true;
        case Kind::Clipboard:
            out_ << "clipboard: " << game_.engine().services().clipboard.Text() << std::endl;
            return true;
    }
    // Each kind above returns or throws by itself; this line only gives the function an end.
    return true;
}

// Takes twelve frames: one for Down, ten for the moves, one for Up. From x 100 to x 200 the moves
// land on 110, 120 and so on to 200, so the last is already at the end point when Up comes. A stop
// on the way returns at once and sends no Up.
bool ScriptRunner::Drag(engine::Vec2 from, engine::Vec2 to) {
    engine::Input& input = game_.engine().input();
    input.Push({engine::PointerEvent::Type::Down, from});
    if (!game_.RunFrames(1)) return false;
    for (int i = 1; i <= kDragMoves; ++i) {
        float t = static_cast<float>(i) / kDragMoves;
        input.Push({engine::PointerEvent::Type::Drag, from + (to - from) * t});
        if (!game_.RunFrames(1)) return false;
    }
    input.Push({engine::PointerEvent::Type::Up, to});
    return game_.RunFrames(1);
}

engine::GameObject& ScriptRunner::Find(const std::string& path) const {
    engine::Scene& scene = game_.engine().scene();
    engine::GameObject* found = nullptr;
    try {
        // A null result means no match, while a LookupError is turned into a ScriptError so that
        // it too names the script's line.
        found = scene.TryLookup(path);
    } catch (const engine::LookupError& e) {
        Fail(e.what());
    }
    if (!found) Fail("no object named '" + engine::Excerpt(path) + "' in scene " + scene.name());
    return *found;
}

engine::Text& ScriptRunner::TextOf(const std::string& name) const {
    // The search takes in the children, so a script can name a button and get the label inside it.
    auto* text = Find(name).GetComponentInChildren<engine::Text>();
    if (!text) Fail("'" + engine::Excerpt(name) + "' has no text");
    return *text;
}

void ScriptRunner::Fail(const std::string& message) const {
    throw ScriptError(script_ ? script_->file : std::string("script"), line_, message);
}

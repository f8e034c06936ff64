/*
 * Turns a script's text into a list of ScriptCommand values without running any of them. Parse
 * takes a stream and Load a file, and both hand at most the size limit to ParseText, which cuts it
 * into lines for ParseLine. ParseLine splits a line into Words, finds its row in CommandTable,
 * checks the word count and lets the row's own parser fill the command. A parser that objects
 * throws Problem, which ParseLine turns into a ScriptError with file and line. ScriptHelpText
 * prints from the same tables, so a new row brings its own help.
 */
#include "app/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/Options.h"
#include "app/PrefsTool.h"
#include "platform/Excerpt.h"
#include "platform/FloatText.h"
#include "platform/GameTime.h"
#include "platform/ScreenShape.h"
#include "platform/SmallFile.h"

namespace {

// What a script may be: far more than any script needs, little enough to read at once.
constexpr size_t kMaxLineBytes = 4096;
constexpr size_t kMaxScriptBytes = 1 << 20;

// A line split into its command, its words, and the raw text after each word (names and texts
// may hold spaces). One pass over the line: the rest is cut only when a command asks for it.
struct Words {
    std::vector<std::string> words;

    // `words` and `ends_` grow together, so `ends_[i]` belongs to `words[i]`. For `tap 5 9` the
    // words are tap, 5 and 9 and the ends are 3, 5 and 7.
    explicit Words(std::string_view line) : line_(line) {
        size_t i = 0;
        while (true) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            // Spaces at the end of the line stop here and add no empty word; a blank line leaves
            // `words` empty.
            if (i >= line.size()) break;
            size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            words.emplace_back(line.substr(start, i - start));
            ends_.push_back(i);
        }
    }
    // The text after words[i], trimmed.
    std::string Rest(size_t i) const {
        // `i` must be the index of an existing word. For `press Big Red`, Rest(0) cuts at offset 5
        // and gives `Big Red`, inner spaces kept; after the last word the result is empty.
        std::string_view s = line_.substr(ends_[i]);
        size_t b = s.find_first_not_of(" \t\r");
        size_t e = s.find_last_not_of(" \t\r");
        return b == std::string_view::npos ? "" : std::string(s.substr(b, e - b + 1));
    }

  private:
    // A view, not a copy: the text given to the constructor must outlive this object.
    std::string_view line_;
    std::vector<size_t> ends_;  // where each word ends in the line
};

// The keys a script can press, by the name the script gives (any case) and the name the
// window's keyboard gives the game for the same key.
struct KeyRow {
    std::string scriptName, engineName;
};

// Built once, on first use, and shared by the key lookup and the help text.
const std::vector<KeyRow>& KeyTable() {
    static const std::vector<KeyRow> table = [] {
        std::vector<KeyRow> rows = {
            {"space", "Space"},   {"escape", "Escape"},       {"return", "Return"},
            {"tab", "Tab"},       {"backspace", "Backspace"}, {"delete", "Delete"},
            {"up", "Up"},         {"down", "Down"},           {"left", "Left"},
            {"right", "Right"},   {"home", "Home"},           {"end", "End"},
            {"pageup", "PageUp"}, {"pagedown", "PageDown"},
        };
        // Counts on the letters being consecutive, as in ASCII: `a` becomes `A`, `b` becomes `B`.
        for (char c = 'a'; c <= 'z'; ++c)
            rows.push_back({std::string(1, c), std::string(1, static_cast<char>(c - 'a' + 'A'))});
        for (char c = '0'; c <= '9'; ++c) rows.push_back({std::string(1, c), std::string(1, c)});
        for (int f = 1; f <= 12; ++f) {
            const std::string n = std::to_string(f);
            rows.push_back({"f" + n, "F" + n});
        }
        return rows;
    }();
    return table;
}

// Equal lengths are settled first, which keeps `b[i]` in range. The casts are needed because
// `tolower` is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Thrown inside the parsers; the caller adds the file and the line.
struct Problem {
    std::string message;
};

// The longest `wait`, itself still accepted. The error message there spells the number out, so the
// two must change together.
constexpr double kMaxSeconds = 1e8;

// `what` names the value in the message. The finite test is separate so that text read as an
// infinity or a NaN can't reach the range checks.
double Number(const std::string& w, const char* what) {
    double v = 0;
    if (!engine::ParseDouble(w, v) || !std::isfinite(v))
        throw Problem{std::string(what) + " must be a number, not '" + engine::Excerpt(w) + "'"};
    return v;
}

engine::Vec2 CanvasPoint(const std::string& xs, const std::string& ys) {
    engine::Vec2 p{static_cast<float>(Number(xs, "x")), static_cast<float>(Number(ys, "y"))};
    // The height is read while the script is parsed, so the screen's shape must be settled before
    // that. Points exactly on an edge count as on the screen.
    const float height = engine::CanvasHeight();
    if (p.x < 0 || p.x > engine::kCanvasWidth || p.y < 0 || p.y > height)
        throw Problem{"(" + engine::Excerpt(xs) + ", " + engine::Excerpt(ys) +
                      ") is off the 1080x" + engine::ShortestFixedFloatText(height) + " screen"};
    return p;
}

using Kind = ScriptCommand::Kind;

// One script command: its help and its parser. ParseLine checks the word count before calling
// `parse`, so a parser may index words up to `minWords` without a test. A `maxWords` of SIZE_MAX
// suits names and texts with spaces. `parse` is a plain function pointer, so its lambda can't
// capture anything.
struct CommandRow {
    const char* name;
    const char* args;
    const char* help;
    size_t minWords, maxWords;  // after the command's own word; SIZE_MAX: any
    void (*parse)(const Words& w, ScriptCommand& c);
};

const std::vector<CommandRow>& CommandTable() {
    static const std::vector<CommandRow> table = {
        {"wait", "SECONDS", "run the frames of SECONDS of game time (rounded to whole frames)", 1,
         1,
         [](const Words& w, ScriptCommand& c) {
             double s = Number(w.words[1], "seconds");
             if (s < 0 || s > kMaxSeconds) throw Problem{"seconds must be from 0 to 100000000"};
             c.kind = Kind::Wait;
             // Rounds to the nearest frame, so a wait shorter than half a step becomes 0 frames.
             c.frames = std::lround(s / engine::kFixedStep);
         }},
        {"frames", "N", "run N frames", 1, 1,
         [](const Words& w, ScriptCommand& c) {
             const std::string& t = w.words[1];
             // `end` short of the text catches leftovers, as in `10x`, and `ec` catches both
             // overflow and text without a number. A leading plus sign is refused as well.
             auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), c.frames);
             if (ec != std::errc{} || end != t.data() + t.size() || c.frames < 0)
                 throw Problem{"frames needs a whole number of frames, not '" + engine::Excerpt(t) +
                               "'"};
             c.kind = Kind::Frames;
         }},
        {"tap", "X Y", "press and release the pointer at (X, Y) in one frame", 2, 2,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Tap;
             c.points = {CanvasPoint(w.words[1], w.words[2])};
         }},
        {"drag", "X1 Y1 X2 Y2",
         "press at (X1, Y1), move to (X2, Y2) over ten frames, release: 12 in all", 4, 4,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Drag;
             // The start comes first and the end second; both must lie on the screen.
             c.points = {CanvasPoint(w.words[1], w.words[2]), CanvasPoint(w.words[3], w.words[4])};
         }},
        {"key", "NAME", "press the key NAME (\"escape\", \"space\", ...; below) for one frame", 1,
         1,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Key;
             std::optional<std::string> name = EngineKeyName(w.words[1]);
             if (!name)
                 throw Problem{"unknown key '" + engine::Excerpt(w.words[1]) +
                               "' (the keys are listed by --headless --help)"};
             // The command keeps the engine's spelling, not the script's: `ESCAPE` is stored as
             // `Escape`.
             c.name = *name;
         }},
        {"press", "NAME", "click the shown button named NAME, then run a frame", 1, SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Press;
             c.name = w.Rest(0);
         }},
        {"scene", "NAME", "load the scene NAME (\"Game\", \"WorldMap\") and run a frame", 1,
         SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Scene;
             c.name = w.Rest(0);
         }},
        {"prefs", "[PREFIX]", "print the stored keys (those starting with PREFIX)", 0, 1,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Prefs;
             // Without a PREFIX the name keeps its default value.
             if (w.words.size() > 1) c.name = w.words[1];
         }},
        {"print", "NAME", "print 'NAME: text' of the text on the object NAME or its children", 1,
         SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Print;
             c.name = w.Rest(0);
         }},
        {"shown", "NAME", "print 'NAME: shown' or 'NAME: hidden' of the object NAME", 1, SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Shown;
             c.name = w.Rest(0);
         }},
        {"pressable", "NAME",
         "print 'NAME: pressable' or 'NAME: not pressable': whether a press on it would act", 1,
         SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Pressable;
             c.name = w.Rest(0);
         }},
        {"where", "NAME", "print 'NAME: x y w h', the box of the control NAME on the screen", 1,
         SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Where;
             c.name = w.Rest(0);
         }},
        {"controls", "", "print the name or path of every shown control, one a line", 0, 0,
         [](const Words&, ScriptCommand& c) { c.kind = Kind::Controls; }},
        {"expect", "NAME TEXT", "stop with an error unless the object NAME shows TEXT", 1, SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Expect;
             // NAME is a single word here, unlike in `press` or `print`, because TEXT takes the
             // rest: `expect Coins 5 gold` gives `Coins` and `5 gold`. With no TEXT the expected
             // text is empty.
             c.name = w.words[1];
             c.text = w.Rest(1);
         }},
        {"paste", "TEXT", "put TEXT on the clipboard, as a player copies a save code", 1, SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Paste;
             c.text = w.Rest(0);
         }},
        {"clipboard", "", "print 'clipboard: ' and the text on the clipboard", 0, 0,
         [](const Words&, ScriptCommand& c) { c.kind = Kind::Clipboard; }},
        {"set", "KEY TYPE VALUE", "store VALUE (int, float or string) under KEY", 3, SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Set;
             c.name = w.words[1];
             try {
                 // Uses the same value rules as the prefs tool. The value is everything after the
                 // type, so `set title string Big Red` stores `Big Red`.
                 c.value = PrefsTool::ParseValue(w.words[2], w.Rest(2));
             } catch (const UsageError& e) {
                 // Rethrown as a Problem so that ParseLine can add the command, file and line;
                 // ParseLine doesn't catch UsageError.
                 throw Problem{e.what()};
             }
         }},
    };
    return table;
}

}  // namespace

std::optional<std::string> EngineKeyName(std::string_view scriptName) {
    for (const KeyRow& k : KeyTable())
        if (SameLetters(scriptName, k.scriptName)) return k.engineName;
    return std::nullopt;
}

namespace {

void ParseLine(std::string_view line, int number, Script& script) {
    const std::string& file = script.file;
    Words w(line);
    // The empty test must come first, as it guards `words[0]`. Only a # that starts the first word
    // makes a comment; later in the line it is ordinary text.
    if (w.words.empty() || w.words[0][0] == '#') return;
    const CommandRow* row = nullptr;
    // Command names must match exactly, case included, unlike key names. The loop runs to the end,
    // so of two rows with one name the later would win.
    for (const CommandRow& s : CommandTable())
        if (w.words[0] == s.name) row = &s;
    if (!row)
        throw ScriptError(file, number, "unknown command '" + engine::Excerpt(w.words[0]) + "'");
    size_t given = w.words.size() - 1;
    if (given < row->minWords || given > row->maxWords)
        throw ScriptError(file, number, std::string("usage: ") + row->name + " " + row->args);
    ScriptCommand c;
    c.line = number;
    try {
        row->parse(w, c);
    } catch (const Problem& p) {
        throw ScriptError(file, number, std::string(row->name) + ": " + p.message);
    }
    // Reached only by a line that parsed, so the list never holds a half-filled command.
    script.commands.push_back(std::move(c));
}

// `complete` false: the text is the first kMaxScriptBytes of a larger file.
Script ParseText(std::string_view text, bool complete, const std::string& file) {
    Script script;
    script.file = file;
    const auto tooLarge = [&](int number) {
        return ScriptError(file, number,
                           "the script is larger than " + std::to_string(kMaxScriptBytes) +
                               " bytes, the most a script may be");
    };
    size_t begin = 0;
    for (int number = 1;; ++number) {
        // A final line break starts no further line: `frames 5` with its break is 9 bytes, and the
        // second pass begins at 9 and stops. An empty text gives a script without commands.
        if (begin == text.size()) {
            // The cut fell right after a line break: the excess starts on this line.
            if (!complete) throw tooLarge(number);
            break;
        }
        size_t end = text.find('\n', begin);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        if (end - begin > kMaxLineBytes)
            throw ScriptError(file, number,
                              "the line is longer than " + std::to_string(kMaxLineBytes) +
                                  " bytes, the most a script line may be");
        // The last line of a cut text may be missing its end, so it is refused rather than parsed.
        // Errors in earlier lines have been reported before this point.
        if (last && !complete) throw tooLarge(number);
        // The line break is left out. A carriage return before it stays in, and Words drops it as
        // white space.
        ParseLine(text.substr(begin, end - begin), number, script);
        if (last) break;
        begin = end + 1;
    }
    return script;
}

}  // namespace

Script Script::Parse(std::istream& in, const std::string& file) {
    // Asks for one byte more than the limit: a text of exactly kMaxScriptBytes then counts as
    // complete, and one byte more marks it as too large.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    const bool complete = text.size() <= kMaxScriptBytes;
    if (!complete) text.resize(kMaxScriptBytes);
    return ParseText(text, complete, file);
}

Script Script::Load(const std::string& file) {
    engine::SmallFile text;
    try {
        text = engine::ReadSmallFile(file, kMaxScriptBytes);
    } catch (const engine::FileReadError& e) {
        // An unreadable file has no line to blame, so this error carries only the file's name.
        throw ScriptError(engine::Excerpt(file),
                          std::string("cannot read the script: ") + e.what());
    }
    return ParseText(text.bytes, text.complete, file);
}

std::string ScriptHelpText() {
    std::ostringstream out;
    out << "script commands (one a line; blank lines and lines starting with # are skipped;\n"
           "points are on the 1080x1920 screen, taller with a taller --size, origin top left, y "
           "down):\n";
    for (const CommandRow& s : CommandTable()) {
        std::string head = std::string("  ") + s.name + " " + s.args;
        // Pads the help to column 24: `  tap X Y` is 9 characters and gets 15 spaces. A head of 24
        // or more gets a single space, so the texts never touch.
        out << head << std::string(head.size() < 24 ? 24 - head.size() : 1, ' ') << s.help << "\n";
    }
    out << "keys (any case):";
    for (const KeyRow& k : KeyTable()) out << " " << k.scriptName;
    out << "\n";
    out << "A line that fails stops the script with 'FILE:LINE: message' and exit code 2.\n"
           "A line may hold "
        << kMaxLineBytes << " bytes, a script " << kMaxScriptBytes << ".\n";
    return out.str();
}

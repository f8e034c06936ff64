#include "app/Script.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "app/PrefsTool.h"
#include "platform/FloatText.h"
#include "platform/GameTime.h"

namespace {

// A line split into its command, its words, and the raw text after each word (names and texts
// may hold spaces).
struct Words {
    std::vector<std::string> words;
    std::vector<std::string> rest;  // rest[i]: the text after words[i], trimmed

    explicit Words(const std::string& line) {
        size_t i = 0;
        while (true) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            if (i >= line.size()) break;
            size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            words.push_back(line.substr(start, i - start));
        }
        size_t pos = 0;
        for (const std::string& w : words) {
            pos = line.find(w, pos) + w.size();
            rest.push_back(Trim(line.substr(pos)));
        }
    }
    static std::string Trim(const std::string& s) {
        size_t b = s.find_first_not_of(" \t\r");
        size_t e = s.find_last_not_of(" \t\r");
        return b == std::string::npos ? "" : s.substr(b, e - b + 1);
    }
};

// Thrown inside the parsers; the caller adds the file and the line.
struct Problem {
    std::string message;
};

constexpr double kMaxSeconds = 1e8;

double Number(const std::string& w, const char* what) {
    double v = 0;
    if (!engine::ParseDouble(w, v) || !std::isfinite(v))
        throw Problem{std::string(what) + " must be a number, not '" + w + "'"};
    return v;
}

engine::Vec2 CanvasPoint(const std::string& xs, const std::string& ys) {
    engine::Vec2 p{static_cast<float>(Number(xs, "x")), static_cast<float>(Number(ys, "y"))};
    if (p.x < 0 || p.x > engine::kCanvasWidth || p.y < 0 || p.y > engine::kCanvasHeight)
        throw Problem{"(" + xs + ", " + ys + ") is off the 1080x1920 screen"};
    return p;
}

using Kind = ScriptCommand::Kind;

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
             c.frames = std::lround(s / engine::kFixedStep);
         }},
        {"frames", "N", "run N frames", 1, 1,
         [](const Words& w, ScriptCommand& c) {
             const std::string& t = w.words[1];
             auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), c.frames);
             if (ec != std::errc{} || end != t.data() + t.size() || c.frames < 0)
                 throw Problem{"frames needs a whole number of frames, not '" + t + "'"};
             c.kind = Kind::Frames;
         }},
        {"tap", "X Y", "press and release the pointer at (X, Y) in one frame", 2, 2,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Tap;
             c.points = {CanvasPoint(w.words[1], w.words[2])};
         }},
        {"drag", "X1 Y1 X2 Y2", "press at (X1, Y1), move to (X2, Y2) and release, over 12 frames",
         4, 4,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Drag;
             c.points = {CanvasPoint(w.words[1], w.words[2]), CanvasPoint(w.words[3], w.words[4])};
         }},
        {"key", "NAME", "press the key NAME (\"escape\", \"space\", ...) for one frame", 1, 1,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Key;
             c.name = w.words[1];
         }},
        {"press", "NAME", "click the shown button named NAME, then run a frame", 1, SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Press;
             c.name = w.rest[0];
         }},
        {"scene", "NAME", "load the scene NAME (\"Game\", \"WorldMap\") and run a frame", 1,
         SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Scene;
             c.name = w.rest[0];
         }},
        {"prefs", "[PREFIX]", "print the stored keys (those starting with PREFIX)", 0, 1,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Prefs;
             if (w.words.size() > 1) c.name = w.words[1];
         }},
        {"print", "NAME", "print 'NAME: text' of the text on the object NAME or its children", 1,
         SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Print;
             c.name = w.rest[0];
         }},
        {"expect", "NAME TEXT", "stop with an error unless the object NAME shows TEXT", 1, SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Expect;
             c.name = w.words[1];
             c.text = w.rest[1];
         }},
        {"set", "KEY TYPE VALUE", "store VALUE (int, float or string) under KEY", 3, SIZE_MAX,
         [](const Words& w, ScriptCommand& c) {
             c.kind = Kind::Set;
             c.name = w.words[1];
             try {
                 c.value = PrefsTool::ParseValue(w.words[2], w.rest[2]);
             } catch (const UsageError& e) {
                 throw Problem{e.what()};
             }
         }},
    };
    return table;
}

}  // namespace

Script Script::Parse(std::istream& in, const std::string& file) {
    Script script;
    script.file = file;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        Words w(line);
        if (w.words.empty() || w.words[0][0] == '#') continue;
        const CommandRow* row = nullptr;
        for (const CommandRow& s : CommandTable())
            if (w.words[0] == s.name) row = &s;
        if (!row) throw ScriptError(file, number, "unknown command '" + w.words[0] + "'");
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
        script.commands.push_back(std::move(c));
    }
    return script;
}

Script Script::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in)
        throw ScriptError(file, std::string("cannot read the script: ") + std::strerror(errno));
    return Parse(in, file);
}

std::string ScriptHelpText() {
    std::ostringstream out;
    out << "script commands (one a line; blank lines and lines starting with # are skipped;\n"
           "points are on the 1080x1920 screen, origin top left, y down):\n";
    for (const CommandRow& s : CommandTable()) {
        std::string head = std::string("  ") + s.name + " " + s.args;
        out << head << std::string(head.size() < 24 ? 24 - head.size() : 1, ' ') << s.help << "\n";
    }
    out << "A line that fails stops the script with 'FILE:LINE: message' and exit code 2.\n";
    return out.str();
}

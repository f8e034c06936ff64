/*
 * Turns the command line into an Options value and writes the help texts. ParseOptions() settles
 * the mode from the leading words, answers a request for help, then walks the arguments, applying
 * a table row for each option and collecting the other words, and lastly has CheckComplete() judge
 * the combination. The option table carries a mask of modes per row and serves both the parser and
 * HelpText(), so a new row is accepted and documented at once. Bad input ends in a thrown
 * UsageError, and no partly filled Options is returned.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/PrefsTool.h"
#include "app/Script.h"
#include "platform/Excerpt.h"
#include "platform/FloatText.h"

namespace {

// Which modes an option belongs to.
enum : unsigned {
    // One bit for each mode or family of modes, so that a row can join several with `|`. Listing
    // and setting prefs have separate bits, while the save commands share one.
    kPlay = 1u << 0,
    kHeadless = 1u << 1,
    kPrefs = 1u << 2,
    kPrefsSet = 1u << 3,
    kSimulate = 1u << 4,
    kSave = 1u << 5,
    kRuns = kPlay | kHeadless,
    // A new mode's bit has to be added here as well, or --data-dir would be refused in that mode.
    kEveryMode = kPlay | kHeadless | kPrefs | kPrefsSet | kSimulate | kSave,
};

// Maps a mode to the bit tested against OptionRow::modes. Help maps to 0, which matches no row, so
// HelpText() replaces it by Play before asking.
unsigned Bit(Mode m) {
    switch (m) {
        case Mode::Play:
            return kPlay;
        case Mode::Headless:
            return kHeadless;
        case Mode::Prefs:
            return kPrefs;
        case Mode::PrefsSet:
            return kPrefsSet;
        case Mode::Simulate:
            return kSimulate;
        case Mode::Save:
        case Mode::SaveExport:
        case Mode::SaveImport:
        case Mode::SaveBackups:
        case Mode::SaveRestore:
            return kSave;
        case Mode::Help:
            return 0;
    }
    return 0;
}

// The command as the user would type it, quoted in error messages. CheckComplete() cuts the first
// nine characters, "loopline ", off the save commands, so that prefix must keep its length.
const char* Command(Mode m) {
    switch (m) {
        case Mode::Headless:
            return "loopline --headless";
        case Mode::Prefs:
            return "loopline prefs";
        case Mode::PrefsSet:
            return "loopline prefs set";
        case Mode::Simulate:
            return "loopline simulate";
        case Mode::Save:
            return "loopline save";
        case Mode::SaveExport:
            return "loopline save export";
        case Mode::SaveImport:
            return "loopline save import";
        case Mode::SaveBackups:
            return "loopline save backups";
        case Mode::SaveRestore:
            return "loopline save restore";
        // Play and Help both go by the bare program name.
        default:
            return "loopline";
    }
}

std::string HelpHint(Mode m) {
    return " (see '" + std::string(Command(m)) + " --help')";
}

// Longest run a number on the command line may ask for: a little over three years of game time.
constexpr double kMaxSeconds = 1e8;

// Reads a length of time within the shared limit. The finite check is needed because NaN compares
// false with both bounds and would otherwise pass the range test.
double SecondsValue(const std::string& flag, const std::string& v) {
    double s = 0;
    if (!engine::ParseDouble(v, s) || !std::isfinite(s) || s < 0 || s > kMaxSeconds) {
        throw UsageError(flag + " needs a number of seconds from 0 to 100000000, not '" +
                         engine::Excerpt(v) + "'");
    }
    return s;
}

// Reads a whole number and accepts it only if the entire text was used and it lies in lo..hi.
// `std::from_chars` takes no leading space or plus sign, and no minus for an unsigned type, so
// "-1" is refused for --seed; "12x" stops at the x and fails the end check. A number too large for
// Int comes back as an error code, not wrapped around.
template <class Int>
Int WholeValue(const std::string& flag, const std::string& v, Int lo, Int hi) {
    Int n{};
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc{} || end != v.data() + v.size() || n < lo || n > hi) {
        throw UsageError(flag + " needs a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + engine::Excerpt(v) + "'");
    }
    return n;
}

// Largest side of a screenshot: past it the picture alone would take gigabytes.
constexpr int kMaxShotSide = 8192;

// Splits at the first small 'x' and requires each half to be a complete number: "540x960" has its
// x at index 3, giving 540 and 960. "x960" has no width, and "1x2x3" leaves "x3" unread after the
// height, so both are refused. The outputs may already be written when it throws, which does no
// harm as the options are then dropped.
void SizeValue(const std::string& flag, const std::string& v, int& w, int& h) {
    size_t x = v.find('x');
    bool ok = x != std::string::npos;
    if (ok) {
        auto [endW, ecW] = std::from_chars(v.data(), v.data() + x, w);
        auto [endH, ecH] = std::from_chars(v.data() + x + 1, v.data() + v.size(), h);
        ok = ecW == std::errc{} && endW == v.data() + x && ecH == std::errc{} &&
             endH == v.data() + v.size() && w >= 1 && h >= 1 && w <= kMaxShotSide &&
             h <= kMaxShotSide;
    }
    if (!ok)
        throw UsageError(flag + " needs WIDTHxHEIGHT in pixels, each from 1 to " +
                         std::to_string(kMaxShotSide) + ", like 540x960, not '" +
                         engine::Excerpt(v) + "'");
}

// `apply` is a plain function pointer, so the lambdas in the table cannot capture anything; they
// work only on the Options passed in. They also get the option's name, for their error messages.
// `valueName` decides whether the parser looks for a value and is printed in the help.
struct OptionRow {
    const char* name;
    const char* valueName;  // nullptr: a switch without a value
    unsigned modes;
    const char* help;
    void (*apply)(Options& o, const std::string& flag, const std::string& value);
};

// Every option of every mode. A new option is one more row here and one more field of Options.
const std::vector<OptionRow>& OptionTable() {
    // Built on the first call and kept until the program ends, so the row pointers that
    // FindOption() returns stay valid.
    static const std::vector<OptionRow> table = {
        {"--data-dir", "D", kEveryMode,
         "keep the store, analytics.jsonl and remote_config.json in folder D",
         [](Options& o, const std::string&, const std::string& v) { o.dataDir = v; }},
        {"--content-dir", "DIR", kRuns | kSimulate,
         "read the game content from DIR (default: content beside the program, else one up)",
         [](Options& o, const std::string& f, const std::string& v) {
             // `--content-dir=` with nothing after the sign arrives here as an empty value.
             if (v.empty()) throw UsageError(f + " needs a folder");
             o.contentDir = v;
         }},
        {"--seed", "N", kRuns | kSimulate, "seed of the game's random numbers (default 1)",
         [](Options& o, const std::string& f, const std::string& v) {
             o.seed = WholeValue<uint64_t>(f, v, 0, UINT64_MAX);
         }},
        {"--clock", "TIME", kRuns, "start the clock at local TIME, like 2026-01-31T08:00:00",
         [](Options& o, const std::string& f, const std::string& v) {
             o.clock = engine::ParseLocalTime(v);
             // An empty result means the text was not a valid time, so o.clock stays set only for
             // a time that parsed.
             if (!o.clock)
                 throw UsageError(f + " needs a local time like 2026-01-31T08:00:00, not '" +
                                  engine::Excerpt(v) + "'");
         }},
        {"--ads", "MODE", kRuns,
         "the stand-in sponsor ads: fills (default), never-fills, load-fails, display-fails",
         [](Options& o, const std::string& f, const std::string& v) {
             if (!engine::StandInAds::ParseMode(v, o.ads))
                 throw UsageError(f +
                                  " needs fills, never-fills, load-fails or display-fails, not '" +
                                  engine::Excerpt(v) + "'");
         }},
        {"--seconds", "S", kHeadless, "run S seconds of game time, then print a summary",
         [](Options& o, const std::string& f, const std::string& v) {
             o.seconds = SecondsValue(f, v);
         }},
        {"--frames", "N", kHeadless, "run N frames, then print a summary",
         [](Options& o, const std::string& f, const std::string& v) {
             // The same limit as --seconds, counted at 60 frames a second: 1e8 * 60 is
             // 6,000,000,000 frames.
             o.frames = WholeValue<long>(f, v, 0, static_cast<long>(kMaxSeconds * 60));
         }},
        {"--script", "FILE", kHeadless, "run the commands of FILE (see below)",
         [](Options& o, const std::string&, const std::string& v) { o.script = v; }},
        {"--ready-line", nullptr, kRuns,
         "print 'ready' after the first frame (for programs driving the game)",
         [](Options& o, const std::string&, const std::string&) { o.readyLine = true; }},
        {"--screenshot", "FILE", kHeadless,
         "after the run, draw the screen into the PNG file FILE (alone: after 180 frames)",
         [](Options& o, const std::string&, const std::string& v) { o.screenshot = v; }},
        {"--hours", "H", kSimulate, "simulate H hours of game time",
         [](Options& o, const std::string& f, const std::string& v) {
             // 27777 hours are 99,997,200 seconds, the most whole hours that fit under
             // kMaxSeconds. The range test is negated as a whole so that NaN, which fails each
             // comparison, is refused too.
             if (!engine::ParseDouble(v, o.hours) || !(o.hours > 0 && o.hours <= 27777))
                 throw UsageError(f + " needs a number of hours above 0, at most 27777, not '" +
                                  engine::Excerpt(v) + "'");
         }},
        {"--strategy", "BOT", kSimulate, "the player: idle, greedy (default) or active",
         [](Options& o, const std::string& f, const std::string& v) {
             // Only these exact spellings pass. The name is kept as text, not as a Bot::Strategy,
             // so a strategy added to the bot has to be added here as well.
             if (v != "idle" && v != "greedy" && v != "active")
                 throw UsageError(f + " needs idle, greedy or active, not '" + engine::Excerpt(v) +
                                  "'");
             o.strategy = v;
         }},
        {"--csv", "FILE", kSimulate, "write one row per game minute into FILE",
         [](Options& o, const std::string&, const std::string& v) { o.csv = v; }},
        {"--plot", "FILE", kSimulate, "draw cash and level against time into the PNG file FILE",
         [](Options& o, const std::string&, const std::string& v) { o.plot = v; }},
        {"--step", "S", kSimulate,
         "game seconds a frame (default 0.25, the trains moving in steps of 0.025; 0.0166667 "
         "is the 1/60 s frame)",
         [](Options& o, const std::string& f, const std::string& v) {
             // Parsed into a local first, so o.step is changed only by a number in range; as with
             // --hours, the negated test also refuses NaN.
             double s = 0;
             if (!engine::ParseDouble(v, s) || !(s >= 0.001 && s <= 1))
                 throw UsageError(f + " needs a number of seconds from 0.001 to 1, not '" +
                                  engine::Excerpt(v) + "'");
             o.step = s;
         }},
        {"--size", "WxH", kHeadless, "the screenshot's size in pixels (default 1080x1920)",
         [](Options& o, const std::string& f, const std::string& v) {
             SizeValue(f, v, o.shotWidth, o.shotHeight);
             // Lets CheckComplete() tell a size the user gave from the default one, since --size
             // makes no sense without --screenshot.
             o.sizeGiven = true;
         }},
    };
    return table;
}

// Finds the row with exactly this name; abbreviations do not match. --headless and --help have no
// row, so the parser deals with them itself.
const OptionRow* FindOption(const std::string& name) {
    for (const OptionRow& s : OptionTable())
        if (name == s.name) return &s;
    return nullptr;
}

bool IsHelp(const std::string& a) {
    return a == "--help" || a == "-h";
}

// The mode is told by the first words: "prefs", "prefs set", or --headless anywhere.
Mode ModeOf(const std::vector<std::string>& args, size_t& first) {
    // `first` tells the parser how many leading words the mode used up: 0 for Play and Headless, 1
    // or 2 for the commands.
    first = 0;
    // Command words count only in first place. In `loopline --seed 1 simulate` the mode stays
    // Play, and "simulate" is later refused as an unexpected argument.
    if (!args.empty() && args[0] == "simulate") {
        first = 1;
        return Mode::Simulate;
    }
    if (!args.empty() && args[0] == "prefs") {
        // "set" must follow directly: `prefs --data-dir D set` is plain Prefs, where the stray
        // "set" is reported as an unknown prefs command.
        if (args.size() > 1 && args[1] == "set") {
            first = 2;
            return Mode::PrefsSet;
        }
        first = 1;
        return Mode::Prefs;
    }
    if (!args.empty() && args[0] == "save") {
        static const std::pair<const char*, Mode> kCommands[] = {{"export", Mode::SaveExport},
                                                                 {"import", Mode::SaveImport},
                                                                 {"backups", Mode::SaveBackups},
                                                                 {"restore", Mode::SaveRestore}};
        // Set to 1 for a bare or unknown command and raised to 2 when the second word is a known
        // one.
        first = 1;
        for (const auto& [word, mode] : kCommands) {
            if (args.size() > 1 && args[1] == word) {
                first = 2;
                return mode;
            }
        }
        // No known command followed. The mode still exists so that `save --help` works; without
        // help, CheckComplete() refuses it.
        return Mode::Save;
    }
    for (const std::string& a : args) {
        // Words after "--" are plain arguments, so a --headless there does not choose the mode.
        if (a == "--") break;
        if (a == "--headless") return Mode::Headless;
    }
    return Mode::Play;
}

// Checks what no single option can see: which options go together and how many plain words the
// mode takes. It runs after all options are applied, so their order on the command line does not
// matter, and it moves the plain words into their fields.
void CheckComplete(Options& o, const std::vector<std::string>& positional) {
    switch (o.mode) {
        case Mode::Headless: {
            // Each has_value() counts as 0 or 1, so `ways` is the number of run lengths given: at
            // most one is allowed, and none only with a screenshot.
            int ways = o.seconds.has_value() + o.frames.has_value() + o.script.has_value();
            if (ways > 1)
                throw UsageError("--seconds, --frames and --script do not go together" +
                                 HelpHint(o.mode));
            if (o.sizeGiven && !o.screenshot)
                throw UsageError("--size is the size of a --screenshot" + HelpHint(o.mode));
            // A picture alone still needs a game that has run for a while, so a default number of
            // frames is filled in.
            if (ways == 0 && o.screenshot) o.frames = kScreenshotFrames;
            if (ways == 0 && !o.screenshot)
                throw UsageError(
                    "--headless needs --seconds S, --frames N, --script FILE or --screenshot FILE" +
                    HelpHint(o.mode));
            break;
        }
        case Mode::Prefs:
            if (!positional.empty())
                throw UsageError("unknown prefs command '" + engine::Excerpt(positional[0]) +
                                 "': 'loopline prefs' lists, 'loopline prefs set' stores" +
                                 HelpHint(o.mode));
            break;
        case Mode::PrefsSet:
            // Exactly KEY, type and VALUE, as in `prefs set k int 5`. A value with spaces has to
            // be quoted in the shell to arrive as one word.
            if (positional.size() != 3)
                throw UsageError("prefs set needs KEY int|float|string VALUE" + HelpHint(o.mode));
            o.key = positional[0];
            o.type = positional[1];
            o.value = positional[2];
            if (o.key.empty()) throw UsageError("prefs set needs a key that is not empty");
            PrefsTool::ParseValue(o.type, o.value);  // a bad value fails before the store opens
            break;
        case Mode::Simulate:
            if (!positional.empty())
                throw UsageError("unexpected argument '" + engine::Excerpt(positional[0]) + "'" +
                                 HelpHint(o.mode));
            // The --hours option itself accepts only numbers above 0, so a value that is not
            // positive here means the option was not given.
            if (o.hours <= 0) throw UsageError("simulate needs --hours H" + HelpHint(o.mode));
            break;
        case Mode::Save:
            // Reached only when no known command followed "save", so it throws in every case; the
            // message depends on whether there was a word to quote.
            throw UsageError((positional.empty() ? std::string("save needs a command")
                                                 : "unknown save command '" +
                                                       engine::Excerpt(positional[0]) + "'") +
                             ": export FILE, import FILE, backups or restore N" + HelpHint(o.mode));
        case Mode::SaveExport:
        case Mode::SaveImport:
            // One message serves both modes: "loopline save export" without its first nine
            // characters is "save export".
            if (positional.size() != 1 || positional[0].empty())
                throw UsageError(std::string(Command(o.mode)).substr(9) + " needs one FILE" +
                                 HelpHint(o.mode));
            o.saveFile = positional[0];
            break;
        case Mode::SaveBackups:
            if (!positional.empty())
                throw UsageError("unexpected argument '" + engine::Excerpt(positional[0]) + "'" +
                                 HelpHint(o.mode));
            break;
        case Mode::SaveRestore:
            if (positional.size() != 1)
                throw UsageError(
                    "save restore needs the number N of a backup ('loopline save "
                    "backups' lists them)" +
                    HelpHint(o.mode));
            // Only the number's form and range are checked here; whether such a backup exists is
            // not looked up.
            o.backupNumber = WholeValue<int>("save restore", positional[0], 1, 1000);
            break;
        case Mode::Play:
            if (!positional.empty())
                throw UsageError("unexpected argument '" + engine::Excerpt(positional[0]) + "'" +
                                 HelpHint(o.mode));
            break;
        case Mode::Help:
            break;
    }
}

}  // namespace

// Parses the words after the program's name. The mode must be known first, because it decides
// which options are allowed and how a single dash is read.
Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    size_t i = 0;
    o.mode = ModeOf(args, i);
    // Help is looked for before anything is parsed, so `--headless --bogus --help` shows the help
    // and not an error. "--" ends this search: `prefs set k string -- -h` stores the text "-h",
    // while without the "--" it would show the help.
    for (size_t k = i; k < args.size() && args[k] != "--"; ++k) {
        if (IsHelp(args[k])) {
            // The mode asked about is kept before `mode` itself becomes Help, so the caller can
            // still choose the matching text.
            o.helpFor = o.mode;
            o.mode = Mode::Help;
            return o;
        }
    }

    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A single dash starts a negative number in `prefs set`, so only "--" marks an option.
        bool looksLikeOption =
            a.size() > 1 && a[0] == '-' && (a[1] == '-' || o.mode != Mode::PrefsSet);
        // A lone "-" or an empty word is a plain argument too, as the length test above fails for
        // it.
        if (optionsEnded || !looksLikeOption) {
            positional.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = a, value;
        // Only the first '=' splits, so a value may contain more of them: `--data-dir=a=b` gives
        // the value "a=b".
        size_t eq = a.find('=');
        bool inlineValue = eq != std::string::npos;
        if (inlineValue) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
        }
        // ModeOf() has already acted on --headless, so it is skipped here, even when repeated.
        // `--headless=1`, or --headless after a command such as prefs, goes on to the "not an
        // option" error below.
        if (name == "--headless" && o.mode == Mode::Headless && !inlineValue) continue;
        const OptionRow* row = FindOption(name);
        // A misspelt option and a real one used in the wrong mode get different messages;
        // --headless has no row but is a known name, so it falls to the second.
        if (!row && name != "--headless")
            throw UsageError("unknown option '" + engine::Excerpt(name) + "'" + HelpHint(o.mode));
        if (!row || !(row->modes & Bit(o.mode)))
            throw UsageError(name + " is not an option of '" + Command(o.mode) + "'" +
                             HelpHint(o.mode));
        if (!row->valueName) {
            // A switch must not drop a value silently: `--ready-line=no` is an error and does not
            // turn the line on.
            if (inlineValue) throw UsageError(name + " takes no value");
        } else if (!inlineValue) {
            // A value that starts with "--" is far likelier a forgotten value than a real one;
            // such a value can still be given as --option=VALUE.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
                throw UsageError(name + " needs a value (" + row->valueName + ")" +
                                 HelpHint(o.mode));
            // Takes the next word as the value and moves past it, so the loop does not read it
            // again. A single dash is let through: in `--seconds -5` the "-5" gets to
            // SecondsValue(), which refuses it by range.
            value = args[++i];
        }
        // A repeated option is applied again, so the last one given holds.
        row->apply(o, name, value);
    }
    CheckComplete(o, positional);
    return o;
}

Options ParseOptions(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(args);
}

// Builds the help of one mode in three parts: a usage text chosen by the switch, the table rows
// whose mask has the mode's bit, and a closing note.
std::string HelpText(Mode mode) {
    std::ostringstream out;
    switch (mode) {
        case Mode::Headless:
            out << "usage: loopline --headless (--seconds S | --frames N | --script FILE) "
                   "[options]\n"
                   "       loopline --headless --screenshot FILE [--frames N | --script FILE] "
                   "[--size WxH]\n\n"
                   "Runs the game at the fixed step of 1/60 s without a window, as fast as the\n"
                   "machine allows. --seconds and --frames end with a one-line summary. A clock "
                   "set\n"
                   "with --clock moves on with the game's time, so that runs repeat exactly.\n"
                   "--screenshot draws the screen as the window would show it once the run is "
                   "over.\n";
            break;
        case Mode::Simulate:
            out << "usage: loopline simulate --hours H [--strategy idle|greedy|active] "
                   "[--seed N]\n"
                   "                         [--csv FILE] [--plot FILE.png] [--data-dir D]\n\n"
                   "Plays the game headless for H hours of game time with a bot, drawing "
                   "nothing,\n"
                   "and prints each milestone as it happens and a summary. idle takes each "
                   "level-up;\n"
                   "greedy also buys the cheapest upgrade it can, resets full lines, buys and "
                   "enters\n"
                   "the next city, claims missions and collects the gem train; active also taps "
                   "the\n"
                   "trains, catches golden trains, takes the timed boosts and watches every "
                   "ad.\n"
                   "Without --data-dir the run starts a fresh game in a folder of its own.\n";
            break;
        case Mode::Prefs:
        case Mode::PrefsSet:
            // Both prefs modes share this text, but the option list below still follows each one's
            // own bit.
            out << "usage: loopline prefs [--data-dir D]\n"
                   "       loopline prefs set KEY int|float|string VALUE [--data-dir D]\n\n"
                   "Lists every stored key as key<TAB>type<TAB>value, sorted by key (tabs, line\n"
                   "breaks and backslashes in strings are written \\t, \\n, \\r and \\\\), or "
                   "stores\n"
                   "one value. An int is a whole 32-bit number, a float a finite number.\n";
            break;
        case Mode::Save:
        case Mode::SaveExport:
        case Mode::SaveImport:
        case Mode::SaveBackups:
        case Mode::SaveRestore:
            out << "usage: loopline save export FILE [--data-dir D]\n"
                   "       loopline save import FILE [--data-dir D]\n"
                   "       loopline save backups [--data-dir D]\n"
                   "       loopline save restore N [--data-dir D]\n\n"
                   "export writes the stored game into FILE as a save code, one line of text\n"
                   "that imports here or in the browser; import replaces the stored game by the\n"
                   "code in FILE, after a backup of it. backups lists the rolling backups, newest\n"
                   "first (number, time, level, cash, gems, cities); restore N brings number N\n"
                   "back, after a backup of the current game. A damaged, cut, foreign or newer\n"
                   "code is refused and nothing changes.\n";
            break;
        default:
            // Play and Help share this text, the only one that introduces all the modes.
            out << "usage: loopline [options]                 play in a window\n"
                   "       loopline --headless ...            run without a window\n"
                   "       loopline prefs [set ...]           list or change the stored game\n"
                   "       loopline simulate --hours H ...    a bot plays H game hours headless\n"
                   "       loopline save ...                  save codes and backups\n\n"
                   "Loopline, an idle game about the metro lines of twelve cities.\n"
                   "Each mode has its own --help. Exit codes: 0 done, 1 failed, 2 bad command "
                   "line\n"
                   "or script.\n";
            break;
    }
    // Help has no bit of its own, so general help lists the options for playing in a window.
    unsigned bit = Bit(mode == Mode::Help ? Mode::Play : mode);
    out << "\noptions:\n";
    for (const OptionRow& s : OptionTable()) {
        if (!(s.modes & bit)) continue;
        // Names are padded so that the descriptions start at column 20: "  --seed N" is 10
        // characters and gets 10 spaces. A head of 20 or more would still get one space. The
        // --help line after the loop is spaced by hand to the same column.
        std::string head =
            std::string("  ") + s.name + (s.valueName ? std::string(" ") + s.valueName : "");
        out << head << std::string(head.size() < 20 ? 20 - head.size() : 1, ' ') << s.help << "\n";
    }
    out << "  --help            this text\n";
    if (mode != Mode::Headless)
        out << "\nThe data folder is --data-dir, else $XDG_DATA_HOME/loopline, else\n"
               "~/.local/share/loopline; the store is prefs.sqlite inside it.\n";
    // Headless help ends with the script commands, where the other modes have the note on the data
    // folder.
    if (mode == Mode::Headless) out << "\n" << ScriptHelpText();
    return out.str();
}

#pragma once
// The command line: which mode the program runs in, and that mode's settings.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Services.h"

// A command line the program cannot follow; the message is one line and exits with code 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class Mode {
    Play,
    Headless,
    Prefs,
    PrefsSet,
    Simulate,
    Save,  // "save" without a known command: only its help or an error
    SaveExport,
    SaveImport,
    SaveBackups,
    SaveRestore,
    Help
};

struct Options {
    Mode mode = Mode::Play;
    Mode helpFor = Mode::Play;  // with Mode::Help: the mode whose help is wanted

    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;  // else found beside the executable
    uint64_t seed = 1;
    std::optional<engine::LocalTime> clock;  // the clock starts here and runs with the game
    engine::StandInAds::Mode ads = engine::StandInAds::Mode::Fills;  // the stand-in's switch

    // Headless: exactly one of these says how long the run is.
    std::optional<double> seconds;
    std::optional<long> frames;
    std::optional<std::string> script;
    bool readyLine = false;  // print "ready" once the first frame has run (or is shown)

    // Headless: a picture of the screen once the run is over, `shotWidth` x `shotHeight` pixels.
    std::optional<std::string> screenshot;
    int shotWidth = 1080, shotHeight = 1920;
    bool sizeGiven = false;

    // simulate: game hours, the bot, the files written, the step (seconds of game time a step;
    // not given: the simulator's own)
    double hours = 0;
    std::string strategy = "greedy";  // idle, greedy or active
    std::optional<std::string> csv, plot;
    std::optional<double> step;

    // prefs set KEY TYPE VALUE
    std::string key, type, value;

    // save export FILE, save import FILE, save restore N
    std::string saveFile;
    int backupNumber = 0;
};

// Frames a screenshot run takes when it is given no length: three seconds of the game.
inline constexpr long kScreenshotFrames = 180;

// Reads the arguments after the program name; throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);
Options ParseOptions(int argc, char** argv);

// What `--help` prints in a mode.
std::string HelpText(Mode mode);

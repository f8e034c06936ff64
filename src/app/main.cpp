// loopline: the game, its headless loop and script driver, and the prefs tool.
#include <signal.h>

#include <atomic>
#include <exception>
#include <iostream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/PrefsTool.h"
#include "app/SaveTool.h"
#include "app/Script.h"
#include "app/Simulation.h"
#include "app/WindowRunner.h"

namespace {

// Set by SIGTERM and SIGINT; the loops stop between two frames and quit like a closed app.
std::atomic<bool> stopRequested{false};
// A signal can land while the main thread is inside an operation on this flag; an atomic built on
// a lock could then leave the handler waiting for a lock its own thread holds.
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnStopSignal(int) {
    stopRequested.store(true);
}

// With SA_RESTART a system call that a signal interrupts is resumed where the system allows it,
// instead of failing with EINTR, so ordinary reads and writes need no retry code. The empty braces
// zero the fields that are not set here.
void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// An error message on one line, whatever it holds.
std::string OneLine(std::string s) {
    // Each break becomes one space and the length stays the same: "a\r\nb" turns into "a", two
    // spaces, "b".
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

// Playing needs a display; without one the error line says how to get a picture instead.
int Play(const Options& options) {
    try {
        return WindowRunner::Run(options, std::cout, &stopRequested);
    } catch (const NoWindow& e) {
        // Caught here and not in main, whose general handler would also exit with 1 but without
        // the hint about headless drawing.
        std::cerr << "loopline: " << OneLine(e.what())
                  << " ('loopline --headless --screenshot city.png' draws the game without one)"
                  << std::endl;
        return 1;
    }
}

int Dispatch(const Options& options) {
    switch (options.mode) {
        case Mode::Help:
            std::cout << HelpText(options.helpFor);
            return 0;
        case Mode::Play:
            return Play(options);
        case Mode::Headless:
            return HeadlessRunner::Run(options, std::cout, &stopRequested);
        case Mode::Prefs:
            return PrefsTool::List(options, std::cout, std::cerr);
        case Mode::PrefsSet:
            return PrefsTool::Set(options, std::cerr);
        case Mode::Simulate:
            return Simulation::Main(options, std::cout);
        case Mode::SaveExport:
            return SaveTool::Export(options, std::cout, std::cerr);
        case Mode::SaveImport:
            return SaveTool::Import(options, std::cout, std::cerr);
        case Mode::SaveBackups:
            return SaveTool::ListBackups(options, std::cout, std::cerr);
        case Mode::SaveRestore:
            return SaveTool::Restore(options, std::cout, std::cerr);
        // This mode runs no command: it leaves the switch and ends with exit code 1.
        case Mode::Save:
            break;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before parsing, so a stop signal during start-up sets the flag instead of ending the
    // process at once.
    InstallStopHandlers();
    try {
        return Dispatch(ParseOptions(argc, argv));
    } catch (const UsageError& e) {
        // The first matching handler wins, so the two input errors stand before the general one:
        // they exit with 2, other failures with 1.
        std::cerr << "loopline: " << OneLine(e.what()) << std::endl;
        return 2;
    } catch (const ScriptError& e) {
        std::cerr << OneLine(e.what()) << std::endl;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "loopline: " << OneLine(e.what()) << std::endl;
        return 1;
    } catch (...) {
        std::cerr << "loopline: stopped by an unknown failure" << std::endl;
        return 1;
    }
}

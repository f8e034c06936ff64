#pragma once
// Runs the real loopline binary as a child process, with its output captured.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace app_tests {

struct Finished {
    int exitCode = -1;  // -1 when a signal ended it
    int signal = 0;
    std::string out, err;
};

// Starts loopline (the built one, or a copy at `binary`) with `args`; `env` adds to (or, with an
// empty value, removes from) the environment. Output is read as it comes, so the child never
// blocks on a full pipe.
class LooplineProcess {
  public:
    explicit LooplineProcess(const std::vector<std::string>& args,
                             const std::map<std::string, std::string>& env = {},
                             const std::string& binary = LOOPLINE_BINARY);
    ~LooplineProcess();
    LooplineProcess(const LooplineProcess&) = delete;
    LooplineProcess& operator=(const LooplineProcess&) = delete;

    // Reads standard output until a line equal to `line` has arrived; false when the child
    // closed its output first, or after `safetySeconds` without it (a hung child must fail the
    // test, not stall it; no correct run comes near that bound). With `prefix`, a line that
    // starts with `line` is enough.
    bool WaitForLine(const std::string& line, int safetySeconds = 120, bool prefix = false);
    void Signal(int sig);
    // Reads everything until the child ends. A child still running after `safetySeconds` is
    // killed, which the result shows as signal 9.
    Finished Wait(int safetySeconds = 240);

  private:
    // Reads what is there; false once both pipes are closed.
    bool Pump(int timeoutMs);

    pid_t pid_ = -1;
    int outFd_ = -1, errFd_ = -1;
    std::string out_, err_;
    size_t scanned_ = 0;
};

// Runs to the end.
Finished RunLoopline(const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env = {},
                     const std::string& binary = LOOPLINE_BINARY);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

}  // namespace app_tests

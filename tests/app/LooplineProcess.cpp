/*
 * Forks and execs a program with its standard output and error on two pipes, and gathers what it
 * writes in memory. Pump is the one place that reads: WaitForLine calls it until a wanted line
 * turns up, and Wait calls it until both pipes reach their end, then reaps the child. Both share
 * the same buffers, so the result of Wait also holds the output that earlier WaitForLine calls
 * went through.
 */
#include "app/LooplineProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace app_tests {

LooplineProcess::LooplineProcess(const std::vector<std::string>& args,
                                 const std::map<std::string, std::string>& env,
                                 const std::string& binary) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> argvText{binary};
    argvText.insert(argvText.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(out[1]);
        close(err[0]);
        close(err[1]);
        for (const auto& [k, v] : env) {
            if (v.empty())
                unsetenv(k.c_str());
            else
                setenv(k.c_str(), v.c_str(), 1);
        }
        std::vector<char*> argv;
        for (std::string& a : argvText) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit keeps the forked copy from running the parent's
        // exit handlers or flushing its stdio buffers a second time.
        _exit(127);
    }
    // While the parent held a write end, read could never report the end of output and Wait would
    // not finish.
    close(out[1]);
    close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
}

LooplineProcess::~LooplineProcess() {
    // Still positive only if Wait did not reap the child, as when a failed assertion leaves the
    // test early.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (outFd_ >= 0) close(outFd_);
    if (errFd_ >= 0) close(errFd_);
}

bool LooplineProcess::Pump(int timeoutMs) {
    pollfd fds[2];
    int n = 0;
    int* owners[2];
    std::string* sinks[2];
    if (outFd_ >= 0) {
        fds[n] = {outFd_, POLLIN, 0};
        owners[n] = &outFd_;
        sinks[n++] = &out_;
    }
    if (errFd_ >= 0) {
        fds[n] = {errFd_, POLLIN, 0};
        owners[n] = &errFd_;
        sinks[n++] = &err_;
    }
    if (n == 0) return false;
    // A timeout counts as "still open", so callers get back to checking their deadlines.
    if (poll(fds, n, timeoutMs) <= 0) return true;
    for (int i = 0; i < n; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buf[4096];
        ssize_t got = read(fds[i].fd, buf, sizeof buf);
        if (got > 0) {
            sinks[i]->append(buf, static_cast<size_t>(got));
        } else {
            close(fds[i].fd);
            *owners[i] = -1;
        }
    }
    return true;
}

bool LooplineProcess::WaitForLine(const std::string& line, int safetySeconds, bool prefix) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(safetySeconds);
    for (;;) {
        size_t nl;
        while ((nl = out_.find('\n', scanned_)) != std::string::npos) {
            // With prefix and "ready" wanted, "ready now" is compared over 5 characters and
            // matches; a shorter "rea" over 3, and does not.
            const size_t length = prefix ? std::min(nl - scanned_, line.size()) : nl - scanned_;
            bool match = out_.compare(scanned_, length, line) == 0;
            // Lines passed over are not looked at again, so successive waits must follow the order
            // of the output.
            scanned_ = nl + 1;
            if (match) return true;
        }
        if (outFd_ < 0 || std::chrono::steady_clock::now() > giveUp) return false;
        Pump(100);
    }
}

void LooplineProcess::Signal(int sig) {
    kill(pid_, sig);
}

Finished LooplineProcess::Wait(int safetySeconds) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(safetySeconds);
    while (Pump(100)) {
        if (std::chrono::steady_clock::now() > giveUp) {
            kill(pid_, SIGKILL);
            // The kill is sent once; the loop goes on to collect what the pipes still hold.
            giveUp = std::chrono::steady_clock::time_point::max();
        }
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    // Keeps the destructor from signalling a process id the system may have given to another
    // process.
    pid_ = -1;
    Finished f;
    if (WIFEXITED(status)) f.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) f.signal = WTERMSIG(status);
    f.out = out_;
    f.err = err_;
    return f;
}

Finished RunLoopline(const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env, const std::string& binary) {
    return LooplineProcess(args, env, binary).Wait();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace app_tests

/*
 * Forks a child that gives up root, runs the work and sends its report through a pipe. The parent
 * reads to the end, reaps the child, then tells apart death by signal, a marked skip and a plain
 * report.
 */
#include "support/Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace testing_support {

namespace {

constexpr uid_t kNobody = 65534;
constexpr const char kSkipMark[] = "\x01skip:";

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace

ChildOutcome RunUnprivileged(const std::filesystem::path& folder,
                             const std::function<std::string()>& work) {
    const bool root = geteuid() == 0;
    if (root && chown(folder.c_str(), kNobody, kNobody) != 0)
        return {std::string("cannot hand the folder to nobody: ") + std::strerror(errno), ""};
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        close(pipeFds[0]);
        std::string report;
        // The user changes last: once root is gone, the groups could no longer be changed.
        if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            report = std::string(kSkipMark) + "cannot become nobody: " + std::strerror(errno);
        } else {
            try {
                report = work();
            } catch (const std::exception& e) {
                report = std::string("the work threw: ") + e.what();
            } catch (...) {
                report = "the work threw something that is no exception";
            }
        }
        WriteAll(pipeFds[1], report);
        // Leaves without running the exit handlers or flushing the stdio buffers copied from the
        // parent.
        _exit(0);
    }
    // With this write end open, the read loop below would never see the end of the pipe.
    close(pipeFds[1]);
    std::string report;
    char buf[4096];
    // Read before waitpid: a report larger than the pipe holds would block the child while the
    // parent waited.
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        report.append(buf, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return {"", "the child died of signal " + std::to_string(WTERMSIG(status))};
    // sizeof counts the closing zero: 7 less 1 skips the mark's 6 characters.
    if (report.rfind(kSkipMark, 0) == 0) return {report.substr(sizeof kSkipMark - 1), ""};
    return {"", report};
}

}  // namespace testing_support

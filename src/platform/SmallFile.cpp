#include "platform/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Why a file of this type is refused, or nothing for a plain file.
const char* Refusal(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe, not a file";
    return "it is not a plain file";
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

SmallFile ReadSmallFile(const fs::path& file, std::size_t maxBytes) {
    // Looked at before opening, as opening some devices does something; and again on what was
    // opened, which may have been swapped for a pipe in between. Non-blocking, so that opening
    // a pipe returns at once instead of waiting for a writer.
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) throw FileReadError(std::strerror(errno));
    if (const char* why = Refusal(info.st_mode)) throw FileReadError(why);
    const Fd in{open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (in.fd < 0) throw FileReadError(std::strerror(errno));
    if (fstat(in.fd, &info) != 0) throw FileReadError(std::strerror(errno));
    if (const char* why = Refusal(info.st_mode)) throw FileReadError(why);

    // At most maxBytes + 1 bytes whatever the size claims (a file in /proc says 0).
    SmallFile out;
    out.bytes.resize(maxBytes + 1);
    std::size_t got = 0;
    while (got < out.bytes.size()) {
        const ssize_t n = read(in.fd, out.bytes.data() + got, out.bytes.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileReadError(std::strerror(errno));
        }
        got += static_cast<std::size_t>(n);
    }
    out.bytes.resize(got);
    if (out.bytes.size() > maxBytes) {
        out.bytes.resize(maxBytes);
        out.complete = false;
    }
    return out;
}

std::string ReadWholeSmallFile(const fs::path& file, std::size_t maxBytes) {
    SmallFile text = ReadSmallFile(file, maxBytes);
    if (!text.complete)
        throw FileReadError("it is larger than " + std::to_string(maxBytes) + " bytes");
    return std::move(text.bytes);
}

}  // namespace engine

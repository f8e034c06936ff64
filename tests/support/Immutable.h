#pragma once
// The immutable flag of a file, set and cleared as chattr does, to make a save refuse writes.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace testing_support {

// Sets or clears the immutable flag; the reason it cannot, if it cannot.
inline std::string SetImmutable(const std::filesystem::path& p, bool on) {
    int fd = open(p.c_str(), O_RDONLY);
    if (fd < 0) return std::strerror(errno);
    int flags = 0;
    std::string why;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        why = std::strerror(errno);
    } else {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        if (ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) why = std::strerror(errno);
    }
    close(fd);
    return why;
}

}  // namespace testing_support

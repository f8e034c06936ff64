#pragma once
// A small tmpfs of its own, so that filling it fills no one else's disk. Mounting needs root:
// refused() says why it could not, for a test to skip with.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

class SmallDisk {
  public:
    SmallDisk(const std::filesystem::path& where, const char* size) : path_(where) {
        std::filesystem::create_directories(path_);
        std::string options = std::string("size=") + size + ",mode=0777";
        if (mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0)
            refused_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        if (refused_.empty()) umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    const std::string& refused() const { return refused_; }
    const std::filesystem::path& path() const { return path_; }

    // Writes a file until the disk has no byte left.
    void Fill() {
        int fd = open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        std::string chunk(4096, 'f');
        while (write(fd, chunk.data(), chunk.size()) > 0) {
        }
        while (write(fd, "f", 1) > 0) {
        }
        close(fd);
    }
    void MakeRoom() { std::filesystem::remove(path_ / "filler"); }

  private:
    std::filesystem::path path_;
    std::string refused_;
};

}  // namespace testing_support

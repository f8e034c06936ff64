#pragma once
// A virtual X display of its own for a test (an Xvfb server on a free display number), and
// closing a window on it the way a window manager's close button does.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace app_tests {

class VirtualDisplay {
  public:
    // Starts the server and waits until it takes connections; ok() is false when it could not.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Where the Xvfb program is, or "" when it is not installed.
    static std::string XvfbPath();

    bool ok() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // ":N", for DISPLAY
    const std::string& error() const { return error_; }

    // Asks the top-level window titled `title` to close (WM_DELETE_WINDOW); false when there
    // is no such window or no connection to the display.
    bool CloseWindow(const std::string& title);

    // What the top-level window titled `title` shows, 0xRRGGBB from its top-left corner row by
    // row (the server's 24-bit screen); empty when there is no such window on show.
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint32_t> rgb;
    };
    Picture WindowPicture(const std::string& title);

  private:
    void Start(const std::string& xvfb, int number);
    pid_t pid_ = -1;
    std::string name_, error_;
};

}  // namespace app_tests

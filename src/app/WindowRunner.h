#pragma once
// Playing in the desktop window: real frame time, the scene drawn into the window at most 60
// times a second, and a clean quit when the window closes or a stop signal comes.
#include <atomic>
#include <iosfwd>
#include <stdexcept>

struct Options;

// No window could be opened (no display, no video driver); says SDL's reason in one line.
class NoWindow : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class WindowRunner {
  public:
    // The window opens at this size in window points; it can be resized.
    static constexpr int kWindowWidth = 540, kWindowHeight = 960;
    // Shortest time between the starts of two frames.
    static constexpr double kFramePeriod = 1.0 / 60;
    // A frame never moves the game on by more than this, however long it took (a stall, a
    // debugger stop, a window being dragged): the trains jump no further than that.
    static constexpr float kMaxFrameTime = 0.1f;

    // The whole of playing: an exit code. Throws NoWindow, before the store is touched, when
    // no window can be opened.
    static int Run(const Options& options, std::ostream& out, const std::atomic<bool>* stop);
};

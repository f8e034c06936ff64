#pragma once
// How often the picture is drawn: 60 frames a second while someone plays, 30 once nobody has
// touched, clicked or pressed a key for a while. The game itself moves by the real time between
// frames, so its time, fares and countdowns run the same per second at either rate.
namespace engine {

class FramePace {
  public:
    static constexpr double kRestAfter = 30;  // seconds without input before the slower rate
    static constexpr double kPlayPeriod = 1.0 / 60, kRestPeriod = 1.0 / 30;

    // A touch, a click or a key at `now` (seconds of any steady clock); also a pointer held
    // down, which counts as play while it stays down.
    void Input(double now) { lastInput_ = now; }
    bool resting(double now) const { return now - lastInput_ >= kRestAfter; }
    // The time from the start of one frame to the start of the next.
    double Period(double now) const { return resting(now) ? kRestPeriod : kPlayPeriod; }
    // For a loop called at the display's rate (a page's animation frames): whether a frame is
    // drawn at `now`, given the last drawn at `last`. A tick early by up to a quarter of a
    // display frame still counts, so that 60 ticks a second make 30 frames, not 20.
    bool Due(double now, double last) const {
        return last < 0 || now - last >= Period(now) - kPlayPeriod / 4;
    }

  private:
    double lastInput_ = 0;
};

}  // namespace engine

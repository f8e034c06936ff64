#pragma once
// Lets a repeated sound through at most once per gap: a busy city lands dozens of fares a
// second, and one chime stands for all those of a moment.
namespace sound {

class Throttle {
  public:
    explicit constexpr Throttle(double gapSeconds) : gap_(gapSeconds) {}

    // True when the sound may play at `now` (seconds on one steady clock), and then counts it
    // as played. A clock that went back (a new run's, from 0) starts the count afresh.
    bool Allow(double now) {
        if (played_ && now >= last_ && now - last_ < gap_) return false;
        played_ = true;
        last_ = now;
        return true;
    }

  private:
    double gap_;
    double last_ = 0;
    bool played_ = false;
};

// The fares' chime: about eight a second at the most.
inline constexpr double kFareGap = 0.12;

}  // namespace sound

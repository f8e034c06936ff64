#pragma once
// The device's local clock, and its text form: ISO 8601 to the second, which reads back exactly.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A local date and time as whole seconds since 1970-01-01T00:00:00 of the local calendar.
struct LocalTime {
    int64_t seconds = 0;
    friend auto operator<=>(const LocalTime&, const LocalTime&) = default;
};

std::string ToText(LocalTime t);                                 // "2026-12-23T04:46:39"
std::optional<LocalTime> ParseLocalTime(std::string_view text);  // unreadable: nothing

class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
};

// The machine's clock, in its time zone.
class SystemClock : public Clock {
  public:
    LocalTime Now() const override;
};

// A clock that tests and the headless runner set by hand.
class ManualClock : public Clock {
  public:
    explicit ManualClock(LocalTime t = {}) : now_(t) {}
    LocalTime Now() const override { return now_; }
    void Set(LocalTime t) { now_ = t; }
    void Advance(int64_t seconds) { now_.seconds += seconds; }

  private:
    LocalTime now_;
};

}  // namespace engine

#pragma once
// The device's local clock, and its text form: ISO 8601 to the second, which reads back exactly.
// The zoned form adds the offset from UTC, so that two readings taken either side of a change to
// or from summer time still tell how far apart they are.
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

// A local date and time with the zone's offset from UTC in force then (seconds east of UTC).
struct ZonedTime {
    LocalTime local;
    int32_t utcOffset = 0;
    // Seconds since 1970-01-01T00:00:00 UTC: what two readings are compared by.
    int64_t Instant() const { return local.seconds - utcOffset; }
    friend bool operator==(const ZonedTime&, const ZonedTime&) = default;
};

std::string ToText(ZonedTime t);  // "2026-12-23T04:46:39+01:00", "2026-07-01T09:00:00-05:30"
// The local text followed by "Z" or an offset of +HH:MM / -HH:MM (hours 00..23, minutes 00..59);
// the local part reads back alone with ParseLocalTime. Unreadable: nothing.
std::optional<ZonedTime> ParseZonedTime(std::string_view text);

class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
    // The same reading with its offset from UTC; a clock that knows no zone is at UTC.
    virtual ZonedTime NowZoned() const { return {Now(), 0}; }
};

// The machine's clock, in its time zone.
class SystemClock : public Clock {
  public:
    LocalTime Now() const override;
    ZonedTime NowZoned() const override;
};

// A clock that tests and the headless runner set by hand.
class ManualClock : public Clock {
  public:
    explicit ManualClock(LocalTime t = {}) : now_(t) {}
    LocalTime Now() const override { return now_; }
    ZonedTime NowZoned() const override { return {now_, offset_}; }
    void Set(LocalTime t) { now_ = t; }
    // The zone's offset from UTC from now on (a change of summer time moves the local time too:
    // set both).
    void SetOffset(int32_t secondsEastOfUtc) { offset_ = secondsEastOfUtc; }
    void Advance(int64_t seconds) { now_.seconds += seconds; }

  private:
    LocalTime now_;
    int32_t offset_ = 0;
};

}  // namespace engine

// The clock's text form: known dates, exact round trips, strict reading, and the machine clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/Clock.h"

using namespace engine;

TEST(Clock, KnownDatesHaveTheirSecondsAndReadBack) {
    // Seconds worked out independently, as UTC epoch seconds of the same calendar fields.
    struct Case {
        const char* text;
        int64_t seconds;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00", 0},
        {"1970-01-01T00:00:01", 1},
        {"1972-02-29T00:00:00", 68169600},  // first leap day
        {"1999-12-31T23:59:59", 946684799},
        {"2000-02-29T12:34:56", 951827696},  // leap day of a year divisible by 400
        {"2000-03-01T00:00:00", 951868800},
        {"2024-02-29T23:59:59", 1709251199},
        {"2026-12-23T04:46:39", 1798001199},
        {"2100-02-28T23:59:59", 4107542399},  // 2100 has no leap day...
        {"2100-03-01T00:00:00", 4107542400},  // ...so March follows at once
        {"2400-02-29T08:00:00", 13574592000},
        {"9999-12-31T23:59:59", 253402300799},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToText(LocalTime{c.seconds}), c.text);
        auto back = ParseLocalTime(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(back->seconds, c.seconds) << c.text;
    }
}

TEST(Clock, SecondsAllOver1970To9999ReadBackExactly) {
    // A stride that is prime and not a whole number of minutes lands on every time of day, every
    // day of the month and both sides of every kind of leap rule over the 8000 years.
    const int64_t last = 253402300799;
    int checked = 0;
    for (int64_t s = 0; s <= last; s += 9'999'991, ++checked) {
        std::string text = ToText(LocalTime{s});
        ASSERT_EQ(text.size(), 19u) << s;
        auto back = ParseLocalTime(text);
        ASSERT_TRUE(back) << text;
        ASSERT_EQ(back->seconds, s) << text;
    }
    EXPECT_GT(checked, 25000);
    // Each second around the end of a leap day.
    for (int64_t s = 951868800 - 90; s < 951868800 + 90; ++s)
        ASSERT_EQ(ParseLocalTime(ToText(LocalTime{s}))->seconds, s);
}

TEST(Clock, UnreadableTextsGiveNothing) {
    const char* cases[] = {
        "",
        "garbage",
        "2026-13-01T00:00:00",  // month 13
        "2026-00-10T00:00:00",
        "2026-02-30T10:00:00",  // no such day
        "2025-02-29T10:00:00",  // not a leap year
        "1900-02-29T10:00:00",  // a century that is not a leap year
        "2026-04-31T00:00:00",
        "2026-01-00T00:00:00",
        "2026-01-01T24:00:00",
        "2026-01-01T23:60:00",
        "2026-01-01T23:59:60",
        "2026-01-01T00:00:00Z",  // trailing junk
        "2026-01-01T00:00:00 ",
        "2026-01-01T00:00:0",
        "2026-01-01 00:00:00",
        "2026-1-01T00:00:00",
        "+026-01-01T00:00:00",
        "2026-01-01T00:-1:00",
        "2026/01/01T00:00:00",
    };
    for (const char* text : cases) EXPECT_FALSE(ParseLocalTime(text)) << '"' << text << '"';
    EXPECT_FALSE(ParseLocalTime(std::string_view("2026-01-01T00:00:00\0", 20)));
}

TEST(Clock, TheSystemClockReadsTheLocalCalendarOfTheTimeZone) {
    // Zones east and west of UTC: the local calendar's seconds run ahead of or behind the epoch
    // seconds by the zone's offset. POSIX zone names give the offset with the sign reversed.
    const char* saved = std::getenv("TZ");
    std::string restore = saved ? saved : "";
    struct Case {
        const char* tz;
        int64_t offset;
    };
    for (const Case& c : {Case{"UTC0", 0}, Case{"XXX-3", 3 * 3600}, Case{"YYY+7:30", -27000}}) {
        setenv("TZ", c.tz, 1);
        tzset();
        int64_t before = std::time(nullptr);
        int64_t local = SystemClock().Now().seconds;
        int64_t after = std::time(nullptr);
        EXPECT_GE(local, before + c.offset) << c.tz;
        EXPECT_LE(local, after + c.offset) << c.tz;
    }
    if (saved)
        setenv("TZ", restore.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

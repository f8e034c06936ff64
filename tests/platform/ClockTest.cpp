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

TEST(Clock, ZonedTextsCarryTheirOffsetAndReadBackToTheSameInstant) {
    struct Case {
        int64_t local;
        int32_t offset;
        const char* text;
    };
    const Case cases[] = {
        {1798001199, 3600, "2026-12-23T04:46:39+01:00"},
        {1798001199, 0, "2026-12-23T04:46:39+00:00"},
        {1798001199, -19800, "2026-12-23T04:46:39-05:30"},
        {0, 50400, "1970-01-01T00:00:00+14:00"},  // the furthest zones east and west
        {0, -43200, "1970-01-01T00:00:00-12:00"},
        {951868800, 20700, "2000-03-01T00:00:00+05:45"},
    };
    for (const Case& c : cases) {
        const ZonedTime t{{c.local}, c.offset};
        EXPECT_EQ(ToText(t), c.text);
        auto back = ParseZonedTime(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(*back, t) << c.text;
        EXPECT_EQ(back->Instant(), c.local - c.offset) << c.text;
        // The local part alone is the local time to the second.
        EXPECT_EQ(ParseLocalTime(std::string_view(c.text).substr(0, 19))->seconds, c.local);
    }
    EXPECT_EQ(ParseZonedTime("2026-01-01T00:00:00Z"), (ZonedTime{{1767225600}, 0}));
}

TEST(Clock, ReadingsEitherSideOfAChangeOfSummerTimeAreTheirTrueDistanceApart) {
    // 00:30 in winter and 02:30 in summer on the morning the clocks go forward: one hour.
    EXPECT_EQ(ParseZonedTime("2026-03-29T02:30:00+01:00")->Instant() -
                  ParseZonedTime("2026-03-29T00:30:00+00:00")->Instant(),
              3600);
    // 01:30 in summer, then 01:30 again in winter an hour later.
    EXPECT_EQ(ParseZonedTime("2026-10-25T01:30:00+00:00")->Instant() -
                  ParseZonedTime("2026-10-25T01:30:00+01:00")->Instant(),
              3600);
}

TEST(Clock, ZonedTextsWithAnyOtherEndingGiveNothing) {
    const char* cases[] = {
        "2026-01-01T00:00:00",  // no zone: a local time alone
        "2026-01-01T00:00:00+1:00",
        "2026-01-01T00:00:00+01:0",
        "2026-01-01T00:00:00+0100",
        "2026-01-01T00:00:00+24:00",
        "2026-01-01T00:00:00+01:60",
        "2026-01-01T00:00:00*01:00",
        "2026-01-01T00:00:00z",
        "2026-01-01T00:00:00Z ",
        "2026-01-01T00:00:00+01:00 ",
        "2026-13-01T00:00:00+01:00",
        "+01:00",
        "",
        "2026-01-01T00:00:00+-1:00",
    };
    for (const char* text : cases) EXPECT_FALSE(ParseZonedTime(text)) << '"' << text << '"';
}

TEST(Clock, TheSystemClockKnowsTheOffsetOfItsZone) {
    const char* saved = std::getenv("TZ");
    std::string restore = saved ? saved : "";
    struct Case {
        const char* tz;
        int64_t offset;
        int64_t summerOffset;  // the same but for a zone with summer time
    };
    for (const Case& c :
         {Case{"UTC0", 0, 0}, Case{"XXX-3", 3 * 3600, 3 * 3600}, Case{"YYY+7:30", -27000, -27000},
          Case{"GMT0BST,M3.5.0/1,M10.5.0", 0, 3600}}) {
        setenv("TZ", c.tz, 1);
        tzset();
        const int64_t before = std::time(nullptr);
        const ZonedTime now = SystemClock().NowZoned();
        const int64_t after = std::time(nullptr);
        EXPECT_TRUE(now.utcOffset == c.offset || now.utcOffset == c.summerOffset) << c.tz;
        // Whatever the zone, the instant is the machine's.
        EXPECT_GE(now.Instant(), before) << c.tz;
        EXPECT_LE(now.Instant(), after) << c.tz;
    }
    if (saved)
        setenv("TZ", restore.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

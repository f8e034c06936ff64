#include "platform/Clock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace engine {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back: eras of 400
// years repeat exactly, so the arithmetic works on the year within its era.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t year;
    int month, day;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int64_t y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `width` decimal digits at `pos`.
bool Digits(std::string_view s, size_t pos, size_t width, int& out) {
    out = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

LocalTime FromFields(int64_t y, int mo, int d, int h, int mi, int s) {
    return {DaysFromCivil(y, mo, d) * kSecondsPerDay + h * 3600 + mi * 60 + s};
}

}  // namespace

std::string ToText(LocalTime t) {
    int64_t days = t.seconds / kSecondsPerDay, rest = t.seconds % kSecondsPerDay;
    if (rest < 0) {  // floor, not truncation, for times before 1970
        rest += kSecondsPerDay;
        --days;
    }
    Civil c = CivilFromDays(days);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02d",
                  static_cast<long long>(c.year), c.month, c.day, static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return buf;
}

// Only the exact form ToText writes: "YYYY-MM-DDTHH:MM:SS" with a real date and time.
std::optional<LocalTime> ParseLocalTime(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) ||
        !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return FromFields(y, mo, d, h, mi, s);
}

std::string ToText(ZonedTime t) {
    const int32_t off = t.utcOffset;
    const int64_t minutes = (off < 0 ? -int64_t{off} : int64_t{off}) / 60;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", off < 0 ? '-' : '+',
                  static_cast<int>(minutes / 60 % 100), static_cast<int>(minutes % 60));
    return ToText(t.local) + zone;
}

std::optional<ZonedTime> ParseZonedTime(std::string_view text) {
    if (text.size() < 20) return std::nullopt;
    auto local = ParseLocalTime(text.substr(0, 19));
    if (!local) return std::nullopt;
    const std::string_view zone = text.substr(19);
    if (zone == "Z") return ZonedTime{*local, 0};
    int h, m;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' ||
        !Digits(zone, 1, 2, h) || !Digits(zone, 4, 2, m) || h > 23 || m > 59)
        return std::nullopt;
    const int32_t offset = h * 3600 + m * 60;
    return ZonedTime{*local, zone[0] == '-' ? -offset : offset};
}

namespace {

LocalTime FromTm(const std::tm& t) {
    // A leap second reads as the second before it: the text form has no 60th second.
    return FromFields(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                      std::min(t.tm_sec, 59));
}

}  // namespace

LocalTime SystemClock::Now() const {
    return NowZoned().local;
}

// The offset is the local calendar's lead over UTC's at the same instant, which the C library
// reports on every platform (tm_gmtoff is not everywhere).
ZonedTime SystemClock::NowZoned() const {
    std::time_t now = std::time(nullptr);
    std::tm local{}, utc{};
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    const LocalTime l = FromTm(local);
    return {l, static_cast<int32_t>(l.seconds - FromTm(utc).seconds)};
}

}  // namespace engine

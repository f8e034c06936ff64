#include "worldmap/GemTrip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gem_trip {

namespace {

std::string TwoDigits(long v) {
    char text[24];
    std::snprintf(text, sizeof text, "%02ld", v);
    return text;
}

}  // namespace

int StopCity(int stop, const OwnedCities& owned) {
    for (int city = 1, k = 0; city < GameData::kCities; ++city)
        if (owned[static_cast<size_t>(city)] == 1 && k++ == stop) return city;
    return -1;
}

int CityStop(int city, const OwnedCities& owned) {
    if (city < 1 || city >= GameData::kCities || owned[static_cast<size_t>(city)] != 1) return -1;
    return static_cast<int>(std::count(owned.begin() + 1, owned.begin() + city, 1));
}

std::string Clock(float seconds) {
    // Whole seconds counted up: a new trip reads its full length, the last second 00:00:01. A
    // countdown from a damaged save (any float, up to infinity) shows as a year at most, which
    // keeps the cast defined.
    constexpr float kLongest = 365 * 24 * 3600.0f;
    const long s = seconds > 0 ? static_cast<long>(std::ceil(std::min(seconds, kLongest))) : 0;
    // The minutes are not reduced by the hours: a trip never reaches an hour.
    const long hours = s / 3600, minutes = s / 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(s - 60 * minutes);
}

std::string CountdownText(float secondsLeft) {
    return "Next stop in: " + Clock(secondsLeft);
}

std::string HoursAndMinutes(float minutes) {
    const long hours = static_cast<long>(std::floor(minutes / 60));
    const long rest = static_cast<long>(std::floor(minutes - 60.0f * static_cast<float>(hours)));
    return TwoDigits(hours) + ":" + TwoDigits(rest) + ":00";
}

}  // namespace gem_trip

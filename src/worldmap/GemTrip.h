#pragma once
// The gem train's timetable: how long the trip to a stop lasts, what the stop yields, which stop
// comes next, and the texts of its countdown and its totals.
#include <algorithm>
#include <array>
#include <string>

#include "economy/GameData.h"

namespace gem_trip {

// Stops beyond this many owned cities do not exist: one stop per city beyond the first.
inline constexpr int kMaxStops = GameData::kCities - 1;

// D(k): 15 minutes, and a minute more per stop number.
inline float TripSeconds(int stop) {
    return 900.0f + 60.0f * static_cast<float>(stop);
}
// G(k): 10 gems, and 2 more per stop number. A stop number that no trip reaches (an edited
// store) yields like the nearest stop that exists, rather than overflowing (or tripling to) a
// count past any int.
inline int StopGems(int stop) {
    return 10 + 2 * std::clamp(stop, 0, kMaxStops - 1);
}
// After stop k's gems are collected: k + 1 while that stop exists, else back to stop 0.
inline int NextStop(int stop, int stops) {
    return stop + 1 < stops ? stop + 1 : 0;
}

// Entry c is 1 when city c is owned.
using OwnedCities = std::array<int, GameData::kCities>;
// The stops are the owned cities beyond the first, in the map's order, whatever the order they
// were bought in: the city of stop `stop`, or -1 when fewer are owned.
int StopCity(int stop, const OwnedCities& owned);
// The stop number of `city`: -1 for the first city and for a city not owned.
int CityStop(int city, const OwnedCities& owned);

// "00:14:05" for 844.3 seconds left: the whole seconds left as hours, minutes and seconds.
std::string Clock(float seconds);
// "Next stop in: 00:14:05".
std::string CountdownText(float secondsLeft);
// The total trip time of `minutes` whole minutes: "03:40:00".
std::string HoursAndMinutes(float minutes);

}  // namespace gem_trip

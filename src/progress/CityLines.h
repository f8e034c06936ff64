#pragma once
// What the progression needs of the open city's lines without knowing them: each line's station
// count and road colour, and the steps that put a purchase or a prestige on a line. The city's
// set-up implements it.
#include "platform/Math.h"

class CityLines {
  public:
    virtual ~CityLines() = default;
    // The station points of line `track` (0 to 4); 0 for a line the city does not have.
    virtual int StationCount(int track) const = 0;
    // The colour of the road of line `track`.
    virtual engine::Color LineColor(int track) const = 0;
    // Opens the lines the stored track count asks for (a new line starts its trains).
    virtual void OpenStoredTracks() = 0;
    // A purchase on line `track`: one more train, the stations in service shown again.
    virtual void AddTrain(int track) = 0;
    virtual void ShowStations(int track) = 0;
    // The ticket-price burst over the stations in service of line `track`.
    virtual void TicketPriceEffect(int track) = 0;
    // A prestige: the line's trains (and their carriages) go, its trains start afresh.
    virtual void ResetLine(int track) = 0;
};

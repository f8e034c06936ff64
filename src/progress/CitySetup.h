#pragma once
// What the level keeper needs of a city's set-up without knowing the lines: which city it is,
// and the rebuild of its roads once the city has been created.
class CitySetup {
  public:
    virtual ~CitySetup() = default;
    virtual int CityId() const = 0;
    // Lays each line's road strip along its path again.
    virtual void RebuildRoads() = 0;
};

#pragma once
// How the things of the world map look: plain data on the map's objects, read only by the
// renderer (the landmarks wear the cities' BuildingLook, the gem train a TrainLook).
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

// On the map's root: the sea everywhere, the land over it, lakes and woods over the land (x
// across, z up the map).
class MapGroundLook : public engine::ComponentOf<MapGroundLook> {
  public:
    engine::Color sea, shallows, land, beach, forest;
    std::vector<std::vector<engine::Vec3>> landAreas, lakeAreas, forestAreas;
};

// On a road of the map: its colours (the path and the strip are on the same object).
class MapRoadLook : public engine::ComponentOf<MapRoadLook> {
  public:
    engine::Color fill, edge;
};

// On a city's place on the map: a few houses round a square in the city's own colours.
class MapCityLook : public engine::ComponentOf<MapCityLook> {
  public:
    engine::Color ground, building, roof, accent;
    float radius = 12;
    int seed = 0;  // turns the houses' pattern, so that no two cities look alike
};

// On a city's marker; its child "SelectionMark" rings the selected city.
class CityDotLook : public engine::ComponentOf<CityDotLook> {
  public:
    engine::Color color;
    float radius = 2.6f;
};

class SelectionMarkLook : public engine::ComponentOf<SelectionMarkLook> {
  public:
    engine::Color color;
    float radius = 15;
};

class TreeLook : public engine::ComponentOf<TreeLook> {
  public:
    engine::Color color;
    float size = 3;  // the crown's radius in units
    bool pine = false;
};

// The ship's bow points along its local -z.
class ShipLook : public engine::ComponentOf<ShipLook> {
  public:
    engine::Color hull, deck;
    float length = 9, width = 3.4f;
    bool sail = false;
};

// The bird flies along its local +z; it flaps at its own pace.
class BirdLook : public engine::ComponentOf<BirdLook> {
  public:
    engine::Color color;
    float span = 4;
};

#pragma once
// How things of the city look: plain data on scene objects, read only by the renderer.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

// On a train's or carriage's model: a body `length` long (along its forward axis) and `width`
// wide, in the line's colour.
class TrainLook : public engine::ComponentOf<TrainLook> {
  public:
    engine::Color color;
    float length = 6, width = 3;
    bool gold = false;
    bool carriage = false;
};

// On a station point: the marker in the line's colour; the shape tells the lines apart without
// colour (0 circle, 1 square, 2 diamond, 3 triangle, 4 hexagon).
class StationLook : public engine::ComponentOf<StationLook> {
  public:
    engine::Color color;
    int markerShape = 0;
};

// On a city's root: the ground and its water and park areas (x, z points of polygons).
class CityGround : public engine::ComponentOf<CityGround> {
  public:
    engine::Color ground, water, park, building, buildingTop, accent;
    std::vector<std::vector<engine::Vec3>> waterAreas, parkAreas;
};

// On a building: its footprint (w along x, d along z) about the object, its height,
// its colours and its kind ("Block", "Tower", "Stadium", ...).
class BuildingLook : public engine::ComponentOf<BuildingLook> {
  public:
    float w = 8, d = 8, height = 10;
    engine::Color wall, roof;
    std::string kind = "Block";
};

#pragma once
// The world map's content as plain data: its land and sea, the twelve cities with their trees and
// landmarks, the roads between them, the sea routes and the camera's reach, read from
// content/map.json with errors that name the file and the bad field.
#include <filesystem>
#include <string>
#include <vector>

#include "economy/GameData.h"
#include "scenes/CityContent.h"

// The rules the map file keeps; the loader enforces them.
inline constexpr int kMapRoads = GameData::kCities - 1;  // road k joins city k to city k + 1
inline constexpr int kMinSeaRoutes = 3;                  // a batch of ships takes up to three
inline constexpr int kMinTreesPerCity = 4, kMaxTreesPerCity = 16;
inline constexpr int kMaxLandmarksPerCity = 8;
// A road's ends lie this close to its cities' markers.
inline constexpr float kRoadEndSlack = 0.5f;
// A map file past this is no map (the map is some 30 KB): it is refused, not read.
inline constexpr std::size_t kMaxMapFileBytes = 1 << 20;

// The map's extent on the ground: x across, z up the map.
struct MapBounds {
    float left = 0, right = 0, near = 0, far = 0;
    bool Contains(GroundPoint p) const {
        return p.x >= left && p.x <= right && p.z >= near && p.z <= far;
    }
};

struct MapPalette {
    ContentColor sea, shallows, land, beach, forest, road, roadEdge, tree, pine;
};

struct MapTree {
    GroundPoint at;
    float size = 1;     // crown radius in units
    bool pine = false;  // a pointed fir rather than a round crown
};

struct MapLandmark {
    std::string name;
    std::string kind;  // one of BuildingKinds() other than "Block"
    GroundPoint at;
    float width = 0, depth = 0, height = 0;
};

struct MapCity {
    int id = 0;
    GroundPoint at;                      // the city's marker
    GroundPoint button;                  // where the city's button stands, from the marker
    std::vector<MapTree> trees;          // popped in this order when the city is bought
    std::vector<MapLandmark> landmarks;  // in the order the city reveals them
};

struct MapRoad {
    int from = 0, to = 0;
    std::vector<GroundPoint> points;  // from city `from`'s marker to city `to`'s
};

struct WorldMapContent {
    MapBounds bounds;
    MapPalette palette;
    float cameraMaxDepth = 0;                       // the farthest the camera may glide up the map
    float flightHeight = 0;                         // the birds' height above the ground
    std::vector<std::vector<GroundPoint>> land;     // drawn over the sea
    std::vector<std::vector<GroundPoint>> lakes;    // drawn over the land
    std::vector<std::vector<GroundPoint>> forests;  // drawn over the land
    std::vector<MapCity> cities;                    // twelve, by id
    std::vector<MapRoad> roads;                     // eleven, road k from city k to city k + 1
    std::vector<std::vector<GroundPoint>> seaRoutes;
};

// Reads the map file; throws ContentError naming the file and the bad field.
WorldMapContent LoadWorldMap(const std::filesystem::path& file);

// Every city's landmark group must hold at least as many landmarks as the city can reveal (its
// attraction buildings). Throws ContentError naming the map file and the city's landmarks.
void CheckLandmarksCoverAttractions(const WorldMapContent& map, const std::string& mapFile,
                                    const std::vector<CityContent>& cities);

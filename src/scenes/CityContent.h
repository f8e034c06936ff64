#pragma once
// The content of the twelve cities as plain data: names, colours, lines, buildings and areas,
// read from content/cities/cityNN.json with errors that name the file and the bad field.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "scenes/ContentError.h"

// The rules every city file keeps; the loader enforces them.
inline constexpr int kMinStationsPerLine = 4;
inline constexpr int kMaxStationsPerLine = 10;
inline constexpr int kMinBuildingsPerCity = 10;
inline constexpr int kMinAttractionsPerCity = 2;
inline constexpr int kMaxAttractionsPerCity = 4;
// A lap at the base train speed of 15 lasts 20 to 40 s.
inline constexpr float kMinLineLength = 300;
inline constexpr float kMaxLineLength = 600;
// How finely the control points are smoothed, here and wherever a line is drawn or run.
inline constexpr int kLineSamplesPerSegment = 8;
// The city's ground: every point and footprint lies within this many units of the centre on
// both axes. The camera shows about 130 x 230 units; water and parks may reach past the edges.
inline constexpr float kCityHalfExtent = 200;
// Sizes past these would draw a building or a tap target over the whole city.
inline constexpr float kMaxBuildingSide = 40;
inline constexpr float kMaxBuildingHeight = 100;
inline constexpr float kMaxTapTargetHalfSize = 20;
// Counts that keep a city file small to load and quick to draw.
inline constexpr int kMaxPointsPerLine = 64;
inline constexpr int kMaxTapTargetsPerLine = 32;
inline constexpr int kMaxPolygons = 32;  // of water, and of parks
inline constexpr int kMaxPolygonPoints = 256;
inline constexpr int kMaxBuildingsPerCity = 200;
inline constexpr int kMaxNameChars = 64;
inline constexpr std::size_t kMaxCityFileBytes = 1 << 20;

// A point on the ground: x across, z up the screen.
struct GroundPoint {
    float x = 0, z = 0;
    friend bool operator==(GroundPoint, GroundPoint) = default;
};

struct ContentColor {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(ContentColor, ContentColor) = default;
};

struct CityPalette {
    ContentColor ground, water, park, building, buildingTop, accent;
};

// An axis-aligned box on the ground that a tap on the line can hit.
struct TapTargetContent {
    float x = 0, z = 0, halfWidth = 0, halfDepth = 0;
};

// One closed metro line. Its smoothed curve passes through every control point, so a station is
// the index of the control point it stands on; the stations come into service in list order.
struct LineContent {
    std::string name;
    ContentColor color;
    std::vector<GroundPoint> points;  // control points of the loop; the last joins the first
    bool reversed = false;            // trains run against the order of the points
    std::vector<int> stations;        // control point indices, increasing
    std::vector<TapTargetContent> tapTargets;

    GroundPoint StationPoint(int station) const { return points[stations[station]]; }
};

// Building kinds the renderer draws; every attraction names one other than "Block".
inline const std::vector<std::string>& BuildingKinds() {
    static const std::vector<std::string> kinds = {
        "Block", "Tower", "Stadium", "Dome", "Wheel", "Lighthouse", "Castle", "Arch", "Spire"};
    return kinds;
}

struct BuildingContent {
    float x = 0, z = 0;          // centre of the footprint
    float width = 0, depth = 0;  // extent along x and along z
    float height = 0;
    bool attraction = false;  // tagged "Attraction": counted for the world map
    std::string kind = "Block";
    std::string name;  // the attraction's name; may be empty for other buildings
};

struct CityContent {
    int id = 0;
    std::string name;
    CityPalette palette;
    std::vector<std::vector<GroundPoint>> water;  // polygons drawn under everything
    std::vector<std::vector<GroundPoint>> parks;  // polygons drawn over the water
    std::vector<LineContent> lines;               // exactly five, by track
    std::vector<BuildingContent> buildings;       // in the order they appear as the city grows
};

// The uniform Catmull-Rom curve through every control point of a closed loop: samplesPerSegment
// points per control point, the first of each being the control point itself.
std::vector<GroundPoint> SmoothClosedPath(const std::vector<GroundPoint>& control,
                                          int samplesPerSegment = kLineSamplesPerSegment);
// The length of a closed polyline, the closing segment included.
float ClosedPathLength(const std::vector<GroundPoint>& loop);

// Parses "#RRGGBB"; false when the text is not of that form.
bool ParseContentColor(const std::string& text, ContentColor& out);

// Reads one city file; throws ContentError naming the file and the bad field.
CityContent LoadCity(const std::filesystem::path& file);
// Reads city00.json .. city11.json from the folder, each of whose id must match its number.
std::vector<CityContent> LoadAllCities(const std::filesystem::path& folder);

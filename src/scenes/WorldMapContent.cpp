/*
 * Turns the map's JSON file into plain structs and refuses it at the first broken rule with a
 * ContentError. LoadWorldMap reads and parses the text, then MapReader walks the tree, with each
 * helper given a node and the path that names it in errors. Bounds are read before the camera and
 * cities that are checked against them, and cities before the roads that must end at their
 * markers. Since a failure throws, a caller never receives a half-filled map.
 * CheckLandmarksCoverAttractions is a separate step that compares a loaded map with the city
 * content.
 */
#include "scenes/WorldMapContent.h"
#include "economy/GameData.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/SmallFile.h"

namespace {

using nlohmann::json;

// Extends a field path by a key: "cities[3]" and "at" give "cities[3].at". The root's path is
// empty, so its keys get no leading dot.
std::string Member(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Extends a field path by a list index, counted from 0 as in the file's own order: "land" and 2
// give "land[2]".
std::string Item(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Formats a limit for an error message with one decimal. The widest limits used here, a million
// either way, fit the buffer easily, and snprintf would cut a longer text short rather than
// overrun.
std::string Units(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// "(12.0, -3.5)".
std::string Place(GroundPoint p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.z);
    return text;
}

// Reads the map file's JSON into the content structs; every check throws with the field's path.
class MapReader {
  public:
    // The name is kept for error messages alone; the reader opens nothing itself.
    explicit MapReader(std::string file) : file_(std::move(file)) {}

    // Builds the whole map from the parsed root. The order of the steps matters where a later one
    // takes an earlier result as an argument.
    WorldMapContent Read(const json& root) {
        // Must come first: indexing a const json object with an absent key is undefined, so the
        // lookups below rely on the required keys being proved present. Lakes and forests are
        // missing from the second list, which makes them optional.
        Fields(root, "",
               {"bounds", "palette", "camera", "flightHeight", "land", "lakes", "forests", "cities",
                "roads", "seaRoutes"},
               {"bounds", "palette", "camera", "flightHeight", "land", "cities", "roads",
                "seaRoutes"});
        WorldMapContent map;
        map.bounds = Bounds(root["bounds"], "bounds");
        map.palette = Palette(root["palette"], "palette");
        map.cameraMaxDepth = Camera(root["camera"], "camera", map.bounds);
        map.flightHeight = Number(root["flightHeight"], "flightHeight", 0, 1000);
        map.land = Polygons(root["land"], "land", true);
        // An absent list leaves the vector empty, the same result as an empty list in the file.
        if (root.contains("lakes")) map.lakes = Polygons(root["lakes"], "lakes", false);
        if (root.contains("forests")) map.forests = Polygons(root["forests"], "forests", false);
        map.cities = Cities(root["cities"], "cities", map.bounds);
        // Needs the finished cities, whose markers the road ends are measured against.
        map.roads = Roads(root["roads"], "roads", map.cities);
        map.seaRoutes = SeaRoutes(root["seaRoutes"], "seaRoutes");
        return map;
    }

    // Being noreturn, it lets the checks carry on after a call without an else or a dummy return.
    // It is public because LoadWorldMap also reports read and parse errors through it.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw ContentError(file_, field, problem);
    }

  private:
    // The node must be an object holding every required key and no key outside the allowed.
    void Fields(const json& node, const std::string& path,
                std::initializer_list<const char*> allowed,
                std::initializer_list<const char*> required) const {
        if (!node.is_object()) Fail(path, "expected an object");
        // Missing keys are reported before unknown ones, so "palete" written for "palette" fails
        // as a missing "palette", not as an unknown field.
        for (const char* key : required)
            if (!node.contains(key)) Fail(Member(path, key), "missing");
        for (const auto& [key, value] : node.items()) {
            bool known = false;
            // The key is a std::string, so this compares the characters and not the pointers.
            for (const char* a : allowed) known = known || key == a;
            if (!known) Fail(Member(path, key), "unknown field");
        }
    }

    // Hands back the same node, so that a caller can check the type and ask for the size in one
    // expression.
    const json& List(const json& node, const std::string& path) const {
        if (!node.is_array()) Fail(path, "expected a list");
        return node;
    }

    // A finite number within [lo, hi], checked as a double before it becomes a float.
    float Number(const json& node, const std::string& path, double lo = -1e6,
                 double hi = 1e6) const {
        if (!node.is_number()) Fail(path, "expected a number");
        const double v = node.get<double>();
        // Tested before the range because a NaN compares false with both limits and would slip
        // through.
        if (!std::isfinite(v)) Fail(path, "expected a finite number");
        // Both limits are allowed values: with 0.5 to 20, a size of exactly 20 passes.
        if (v < lo || v > hi) Fail(path, "expected " + Units(lo) + " to " + Units(hi));
        return static_cast<float>(v);
    }

    // A whole number within [lo, hi], checked before it is narrowed to an int.
    int Integer(const json& node, const std::string& path, int lo, int hi) const {
        // A number written with a fraction or exponent, such as 3.0, is stored as a float and
        // refused here even though its value is whole.
        if (!node.is_number_integer()) Fail(path, "expected a whole number");
        // An unsigned value is compared at its full width, because reading a huge one as signed
        // would wrap it. That branch tests just the upper limit, which is enough while lo is 0, as
        // in the calls below; a positive lo would need its own test there.
        const bool inRange = node.is_number_unsigned()
                                 ? node.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                 : node.get<std::int64_t>() >= lo && node.get<std::int64_t>() <= hi;
        if (!inRange) Fail(path, "expected " + std::to_string(lo) + " to " + std::to_string(hi));
        return static_cast<int>(node.get<std::int64_t>());
    }

    // An empty string is refused just like a wrong type; a text of blanks passes.
    std::string Text(const json& node, const std::string& path) const {
        if (!node.is_string() || node.get<std::string>().empty()) Fail(path, "expected a text");
        return node.get<std::string>();
    }

    bool Flag(const json& node, const std::string& path) const {
        if (!node.is_boolean()) Fail(path, "expected true or false");
        return node.get<bool>();
    }

    ContentColor Color(const json& node, const std::string& path) const {
        ContentColor c;
        // The type test comes first because get<std::string> on another type throws the JSON
        // library's own exception, which would carry no field path.
        if (!node.is_string() || !ParseContentColor(node.get<std::string>(), c))
            Fail(path, "expected a colour \"#RRGGBB\"");
        return c;
    }

    GroundPoint Point(const json& node, const std::string& path) const {
        // The size is checked before indexing, and a third number is an error rather than ignored.
        if (!node.is_array() || node.size() != 2) Fail(path, "expected [x, z] numbers");
        return {Number(node[0], Item(path, 0)), Number(node[1], Item(path, 1))};
    }

    // Points on the edge count as inside. Markers, trees and landmarks go through here; polygons,
    // roads and sea routes use plain Points and may leave the bounds.
    GroundPoint PointWithin(const json& node, const std::string& path, const MapBounds& b) const {
        GroundPoint p = Point(node, path);
        if (!b.Contains(p)) Fail(path, Place(p) + " lies outside the map's bounds");
        return p;
    }

    // Reads a list of points with a caller's minimum: 3 for an area, 2 for a road or sea route.
    // Repeated points are not refused here.
    std::vector<GroundPoint> Points(const json& node, const std::string& path,
                                    size_t minimum) const {
        List(node, path);
        if (node.size() < minimum)
            Fail(path, "expected at least " + std::to_string(minimum) + " points");
        std::vector<GroundPoint> points;
        for (size_t i = 0; i < node.size(); ++i) points.push_back(Point(node[i], Item(path, i)));
        return points;
    }

    MapBounds Bounds(const json& node, const std::string& path) const {
        Fields(node, path, {"left", "right", "near", "far"}, {"left", "right", "near", "far"});
        MapBounds b;
        b.left = Number(node["left"], Member(path, "left"));
        b.right = Number(node["right"], Member(path, "right"));
        b.near = Number(node["near"], Member(path, "near"));
        b.far = Number(node["far"], Member(path, "far"));
        // Equal edges fail too, so a loaded map has a width and a depth above zero.
        if (b.right <= b.left) Fail(Member(path, "right"), "expected more than left");
        if (b.far <= b.near) Fail(Member(path, "far"), "expected more than near");
        return b;
    }

    // All nine colours are required. A new one has to go in both lists as well as in a read below,
    // or the file is refused or the colour never checked for.
    MapPalette Palette(const json& node, const std::string& path) const {
        Fields(node, path,
               {"sea", "shallows", "land", "beach", "forest", "road", "roadEdge", "tree", "pine"},
               {"sea", "shallows", "land", "beach", "forest", "road", "roadEdge", "tree", "pine"});
        MapPalette p;
        p.sea = Color(node["sea"], Member(path, "sea"));
        p.shallows = Color(node["shallows"], Member(path, "shallows"));
        p.land = Color(node["land"], Member(path, "land"));
        p.beach = Color(node["beach"], Member(path, "beach"));
        p.forest = Color(node["forest"], Member(path, "forest"));
        p.road = Color(node["road"], Member(path, "road"));
        p.roadEdge = Color(node["roadEdge"], Member(path, "roadEdge"));
        p.tree = Color(node["tree"], Member(path, "tree"));
        p.pine = Color(node["pine"], Member(path, "pine"));
        return p;
    }

    float Camera(const json& node, const std::string& path, const MapBounds& b) const {
        Fields(node, path, {"maxDepth"}, {"maxDepth"});
        // The depth runs from 0 to the far edge. If far were -5, no number could satisfy both
        // limits, so a usable map has its far edge at 0 or beyond.
        return Number(node["maxDepth"], Member(path, "maxDepth"), 0, b.far);
    }

    // Areas may reach past the bounds: a coast runs on beyond the edge of the screen.
    std::vector<std::vector<GroundPoint>> Polygons(const json& node, const std::string& path,
                                                   bool needOne) const {
        List(node, path);
        // Asked for the land alone; empty lists of lakes or forests are fine.
        if (needOne && node.empty()) Fail(path, "expected at least one polygon");
        std::vector<std::vector<GroundPoint>> out;
        for (size_t i = 0; i < node.size(); ++i) out.push_back(Points(node[i], Item(path, i), 3));
        return out;
    }

    std::vector<MapCity> Cities(const json& node, const std::string& path,
                                const MapBounds& b) const {
        // The count is exact. Later code can therefore index the cities with any id from 0 to
        // kCities - 1.
        if (List(node, path).size() != size_t(GameData::kCities))
            Fail(path, "expected " + std::to_string(GameData::kCities) + " cities, found " +
                           std::to_string(node.size()));
        std::vector<MapCity> cities;
        for (size_t i = 0; i < node.size(); ++i) {
            std::string at = Item(path, i);
            cities.push_back(City(node[i], at, b));
            // Position and id must agree, which rules out gaps and duplicates and makes cities[id]
            // a valid lookup. If cities 3 and 4 are swapped, the error names cities[3].id and
            // expects 3.
            if (cities.back().id != static_cast<int>(i))
                Fail(Member(at, "id"),
                     "expected " + std::to_string(i) + ": the cities go in order");
        }
        return cities;
    }

    // Reads one city. The id is checked for range here and for its place in the list by Cities.
    MapCity City(const json& node, const std::string& path, const MapBounds& b) const {
        Fields(node, path, {"id", "at", "button", "trees", "landmarks"},
               {"id", "at", "button", "trees", "landmarks"});
        MapCity city;
        city.id = Integer(node["id"], Member(path, "id"), 0, GameData::kCities - 1);
        city.at = PointWithin(node["at"], Member(path, "at"), b);
        const std::string buttonAt = Member(path, "button");
        // Not read with Point, because this is an offset from the marker with the tighter limits
        // of 100 either way. It is not tested against the bounds.
        if (!node["button"].is_array() || node["button"].size() != 2)
            Fail(buttonAt, "expected [x, z] numbers");
        city.button = {Number(node["button"][0], Item(buttonAt, 0), -100, 100),
                       Number(node["button"][1], Item(buttonAt, 1), -100, 100)};
        city.trees = Trees(node["trees"], Member(path, "trees"), b);
        city.landmarks = Landmarks(node["landmarks"], Member(path, "landmarks"), b);
        return city;
    }

    std::vector<MapTree> Trees(const json& node, const std::string& path,
                               const MapBounds& b) const {
        const size_t n = List(node, path).size();
        // Both ends are allowed, so 4 trees pass and 3 fail.
        if (n < size_t(kMinTreesPerCity) || n > size_t(kMaxTreesPerCity))
            Fail(path, "expected " + std::to_string(kMinTreesPerCity) + " to " +
                           std::to_string(kMaxTreesPerCity) + " trees, found " + std::to_string(n));
        std::vector<MapTree> trees;
        for (size_t i = 0; i < n; ++i) {
            std::string at = Item(path, i);
            Fields(node[i], at, {"at", "size", "pine"}, {"at", "size"});
            MapTree t;
            t.at = PointWithin(node[i]["at"], Member(at, "at"), b);
            t.size = Number(node[i]["size"], Member(at, "size"), 0.5, 20);
            // Without the field the tree keeps the struct's default and is a round crown.
            if (node[i].contains("pine")) t.pine = Flag(node[i]["pine"], Member(at, "pine"));
            trees.push_back(t);
        }
        return trees;
    }

    std::vector<MapLandmark> Landmarks(const json& node, const std::string& path,
                                       const MapBounds& b) const {
        const size_t n = List(node, path).size();
        // At least one landmark is needed in any city; CheckLandmarksCoverAttractions may ask for
        // more.
        if (n < 1 || n > size_t(kMaxLandmarksPerCity))
            Fail(path, "expected 1 to " + std::to_string(kMaxLandmarksPerCity) +
                           " landmarks, found " + std::to_string(n));
        std::vector<MapLandmark> out;
        for (size_t i = 0; i < n; ++i) {
            std::string at = Item(path, i);
            Fields(node[i], at, {"name", "kind", "at", "size", "height"},
                   {"name", "kind", "at", "size", "height"});
            MapLandmark m;
            m.name = Text(node[i]["name"], Member(at, "name"));
            m.kind = Text(node[i]["kind"], Member(at, "kind"));
            bool known = false;
            // "Block" is turned down even when it is among the building kinds, since a landmark
            // may not use it.
            for (const auto& k : BuildingKinds()) known = known || (k == m.kind && k != "Block");
            if (!known)
                Fail(Member(at, "kind"), "expected a landmark kind, not \"" + m.kind + "\"");
            m.at = PointWithin(node[i]["at"], Member(at, "at"), b);
            // The pair is width then depth: [12, 8] is 12 across and 8 up the map. The bounds test
            // above covers the landmark's point, not its footprint.
            const json& size = node[i]["size"];
            const std::string sizeAt = Member(at, "size");
            if (!size.is_array() || size.size() != 2) Fail(sizeAt, "expected [width, depth]");
            m.width = Number(size[0], Item(sizeAt, 0), 0.5, 100);
            m.depth = Number(size[1], Item(sizeAt, 1), 0.5, 100);
            m.height = Number(node[i]["height"], Member(at, "height"), 0.5, 200);
            out.push_back(m);
        }
        return out;
    }

    std::vector<MapRoad> Roads(const json& node, const std::string& path,
                               const std::vector<MapCity>& cities) const {
        // One road fewer than there are cities, as the roads form a single chain.
        if (List(node, path).size() != size_t(kMapRoads))
            Fail(path, "expected " + std::to_string(kMapRoads) + " roads, found " +
                           std::to_string(node.size()));
        std::vector<MapRoad> roads;
        for (size_t k = 0; k < node.size(); ++k) {
            std::string at = Item(path, k);
            Fields(node[k], at, {"from", "to", "points"}, {"from", "to", "points"});
            MapRoad r;
            r.from = Integer(node[k]["from"], Member(at, "from"), 0, GameData::kCities - 1);
            r.to = Integer(node[k]["to"], Member(at, "to"), 0, GameData::kCities - 1);
            // The trip to stop k runs along road k, from city k to the next.
            if (r.from != static_cast<int>(k) || r.to != static_cast<int>(k) + 1)
                Fail(at, "road " + std::to_string(k) + " must run from city " + std::to_string(k) +
                             " to city " + std::to_string(k + 1));
            const std::string pointsAt = Member(at, "points");
            r.points = Points(node[k]["points"], pointsAt, 2);
            // The minimum of two points makes front and back distinct entries. The city lookups
            // are in range because Cities has already enforced the count and the order.
            EndsAt(r.points.front(), cities[r.from].at, Item(pointsAt, 0), r.from);
            EndsAt(r.points.back(), cities[r.to].at, Item(pointsAt, r.points.size() - 1), r.to);
            roads.push_back(std::move(r));
        }
        return roads;
    }

    void EndsAt(GroundPoint end, GroundPoint marker, const std::string& path, int city) const {
        // Measures the straight distance, and exactly the slack is accepted. For a marker at (10,
        // 20), an end at (10.3, 20.2) is about 0.36 away and passes; (10.5, 20.5) is about 0.71
        // away and fails.
        if (std::hypot(end.x - marker.x, end.z - marker.z) > kRoadEndSlack)
            Fail(path,
                 "expected the marker of city " + std::to_string(city) + " at " + Place(marker));
    }

    std::vector<std::vector<GroundPoint>> SeaRoutes(const json& node,
                                                    const std::string& path) const {
        if (List(node, path).size() < size_t(kMinSeaRoutes))
            Fail(path, "expected at least " + std::to_string(kMinSeaRoutes) +
                           " routes (a batch of ships takes up to three), found " +
                           std::to_string(node.size()));
        std::vector<std::vector<GroundPoint>> routes;
        for (size_t i = 0; i < node.size(); ++i) {
            std::string at = Item(path, i);
            routes.push_back(Points(node[i], at, 2));
            // Adds up the segments, so a route through (0, 0), (0, 0.4) and (0, 0.9) is 0.9 long
            // and refused. A route that returns to its start passes if the way round is long
            // enough.
            float length = 0;
            for (size_t j = 1; j < routes.back().size(); ++j)
                length += std::hypot(routes.back()[j].x - routes.back()[j - 1].x,
                                     routes.back()[j].z - routes.back()[j - 1].z);
            if (length < 1) Fail(at, "a route must lead somewhere");
        }
        return routes;
    }

    std::string file_;
};

}  // namespace

WorldMapContent LoadWorldMap(const std::filesystem::path& file) {
    // Made before the file is read so that a failed read can be reported in the same form as a bad
    // field.
    MapReader reader(file.string());
    std::string text;
    try {
        // The limit is 1048576 bytes; the read error is turned into a ContentError with an empty
        // field, as it concerns the whole file.
        text = engine::ReadWholeSmallFile(file, kMaxMapFileBytes);
    } catch (const engine::FileReadError& e) {
        reader.Fail("", std::string("cannot be read: ") + e.what());
    }
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        std::string what = e.what();
        // The library's messages start with a bracketed id such as
        // "[json.exception.parse_error.101] ". The cut keeps what follows the first "] ", and the
        // whole text stays if there is none.
        auto at = what.find("] ");
        reader.Fail("",
                    "not valid JSON: " + (at == std::string::npos ? what : what.substr(at + 2)));
    }
    // Outside the try blocks, so that a ContentError about a field leaves unchanged.
    return reader.Read(root);
}

void CheckLandmarksCoverAttractions(const WorldMapContent& map, const std::string& mapFile,
                                    const std::vector<CityContent>& cities) {
    for (const CityContent& city : cities) {
        // Content for a city the map does not hold is skipped, not treated as an error.
        if (city.id < 0 || city.id >= static_cast<int>(map.cities.size())) continue;
        int attractions = 0;
        // Sums the buildings' attraction values: three that add 1 and five that add 0 call for
        // three landmarks.
        for (const BuildingContent& b : city.buildings) attractions += b.attraction;
        // Looking up by id relies on the order LoadWorldMap enforces.
        const auto& landmarks = map.cities[city.id].landmarks;
        // Spare landmarks are allowed. The first city that falls short ends the check.
        if (static_cast<int>(landmarks.size()) < attractions)
            throw ContentError(mapFile, "cities[" + std::to_string(city.id) + "].landmarks",
                               "expected at least " + std::to_string(attractions) + " landmarks: " +
                                   city.name + " reveals " + std::to_string(attractions) +
                                   " attractions, found " + std::to_string(landmarks.size()));
    }
}

// The map file: the real one loads and keeps the rules the map relies on (every city's landmarks
// are its attractions, nothing stands in the sea or on a road), a spoilt copy names the file and
// the field at fault, and the generator writes the file as it is committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "scenes/WorldMapContent.h"
#include "support/OddFiles.h"
#include "support/TestSupport.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The committed map file. The tests only read it; spoilt or odd versions are written under a
// temporary folder instead.
fs::path MapFile() {
    return testing_support::ContentDir() / "map.json";
}

// Parsing throws on a missing or malformed file, so a test that needs the real map stops there
// instead of going on with an empty value.
json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// Even-odd test: a ray from p towards greater x flips the answer at each edge it crosses. In the
// square (0,0) (10,0) (10,10) (0,10), the point (5,5) has two edges spanning its z, at x 10 and x
// 0; only the one at 10 lies ahead, so one flip gives true.
bool Inside(GroundPoint p, const std::vector<GroundPoint>& poly) {
    bool in = false;
    // j trails i by one and starts at the last vertex, so the closing edge is tested too. With no
    // vertices its start value wraps, but the body never runs. An edge passes the first condition
    // only if its ends differ in z, which keeps the division below from being by zero.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].z > p.z) != (poly[j].z > p.z) &&
            p.x < poly[i].x + (p.z - poly[i].z) * (poly[j].x - poly[i].x) / (poly[j].z - poly[i].z))
            in = !in;
    return in;
}

// Each polygon is tested by itself and one hit is enough, so a point where two of them overlap
// still counts as land; one parity shared by all would cancel it out.
bool OnLand(const WorldMapContent& map, GroundPoint p) {
    for (const auto& land : map.land)
        if (Inside(p, land)) return true;
    return false;
}

TEST(WorldMapFile, LoadsWithEveryCityOnLandAndItsAttractionsAsLandmarks) {
    const WorldMapContent map = LoadWorldMap(MapFile());
    const std::vector<CityContent> cities = LoadAllCities(testing_support::ContentDir() / "cities");
    EXPECT_NO_THROW(CheckLandmarksCoverAttractions(map, MapFile().string(), cities));
    // Fatal, unlike the checks after it: back() at the end of this test needs a city to be there.
    ASSERT_EQ(map.cities.size(), 12u);
    // The roads form a chain, road i running from city i to city i + 1, so 12 cities take 11.
    EXPECT_EQ(map.roads.size(), 11u);
    EXPECT_GE(map.seaRoutes.size(), 3u);
    for (const MapCity& c : map.cities) {
        SCOPED_TRACE(cities[c.id].name);
        EXPECT_TRUE(OnLand(map, c.at));
        // The landmarks are the city's own attractions, in the order the city reveals them.
        std::vector<const BuildingContent*> attractions;
        // The pointers lead into `cities`, which is const and outlives them.
        for (const BuildingContent& b : cities[c.id].buildings)
            if (b.attraction) attractions.push_back(&b);
        // Must stop the test on a mismatch, as the loop below reads both lists with one index.
        ASSERT_EQ(c.landmarks.size(), attractions.size());
        for (size_t i = 0; i < attractions.size(); ++i) {
            EXPECT_EQ(c.landmarks[i].name, attractions[i]->name);
            EXPECT_EQ(c.landmarks[i].kind, attractions[i]->kind);
            EXPECT_TRUE(OnLand(map, c.landmarks[i].at)) << c.landmarks[i].name;
        }
        // Stricter than the loader, which takes 4 to 16 trees.
        EXPECT_EQ(c.trees.size(), 8u) << "a bought city's trees pop for about 1.2 s";
        for (const MapTree& t : c.trees) EXPECT_TRUE(OnLand(map, t.at));
    }
    // The camera reaches every city: the last one can stand at the screen's middle.
    EXPECT_GE(map.cameraMaxDepth, map.cities.back().at.z - 172.8f);
}

TEST(WorldMapFile, TheGeneratorWritesTheCommittedFile) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    testing_support::TempDir out;
    const fs::path script = fs::path(LOOPLINE_TESTS_DIR) / ".." / "scripts" / "make_map.py";
    // The quotes keep a path with spaces in one piece. Only the standard output is dropped, so the
    // script's error messages still show.
    const std::string command = "python3 '" + script.string() + "' '" + out.str() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream a(out.path() / "map.json"), b(MapFile());
    std::stringstream made, committed;
    made << a.rdbuf();
    committed << b.rdbuf();
    // The texts are compared, not the parsed values, so a change of spacing, key order or number
    // format fails as well.
    EXPECT_EQ(made.str(), committed.str()) << "run scripts/make_map.py content";
    EXPECT_EQ(fs::directory_iterator(out.path())->path().filename(), "map.json")
        << "it writes only the map file";
}

// Spoilt copies of the real file: each names the file and the field at fault.
TEST(WorldMapFile, ASpoiltFileNamesTheFieldAtFault) {
    const json real = ReadJson(MapFile());
    const struct {
        const char* name;
        // Gets a fresh copy of the real map and makes one fault in it, leaving the rest valid so
        // that no other rule is broken first.
        std::function<void(json&)> spoil;
        // The whole path the error must give, with indexes from 0, while `says` need only occur
        // somewhere in its message.
        const char* field;
        const char* says;
    } cases[] = {
        {"no cities", [](json& j) { j.erase("cities"); }, "cities", "missing"},
        {"an unknown field", [](json& j) { j["colour"] = 1; }, "colour", "unknown field"},
        {"eleven cities", [](json& j) { j["cities"].erase(11); }, "cities", "expected 12 cities"},
        {"cities out of order", [](json& j) { j["cities"][3]["id"] = 4; }, "cities[3].id",
         "expected 3"},
        {"an id past any int", [](json& j) { j["cities"][3]["id"] = 1LL << 40; }, "cities[3].id",
         "expected 0 to 11"},
        {"a negative id", [](json& j) { j["cities"][0]["id"] = -1; }, "cities[0].id",
         "expected 0 to 11"},
        {"an id as text", [](json& j) { j["cities"][2]["id"] = "2"; }, "cities[2].id",
         "expected a whole number"},
        {"a city off the map",
         [](json& j) {
             j["cities"][5]["at"] = {400, 600};
         },
         "cities[5].at", "outside the map's bounds"},
        {"too few trees",
         [](json& j) { j["cities"][1]["trees"] = json::array({j["cities"][1]["trees"][0]}); },
         "cities[1].trees", "expected 4 to 16 trees"},
        {"a tree past the float range", [](json& j) { j["cities"][1]["trees"][2]["size"] = 1e300; },
         "cities[1].trees[2].size", "expected 0.5 to 20.0"},
        {"a plain block as a landmark",
         [](json& j) { j["cities"][4]["landmarks"][0]["kind"] = "Block"; },
         "cities[4].landmarks[0].kind", "a landmark kind"},
        {"a landmark without a name", [](json& j) { j["cities"][4]["landmarks"][1].erase("name"); },
         "cities[4].landmarks[1].name", "missing"},
        {"ten roads", [](json& j) { j["roads"].erase(10); }, "roads", "expected 11 roads"},
        {"a road to the wrong city", [](json& j) { j["roads"][2]["to"] = 5; }, "roads[2]",
         "must run from city 2 to city 3"},
        {"a road that misses its city",
         [](json& j) {
             j["roads"][6]["points"][0] = {0, 0};
         },
         "roads[6].points[0]", "expected the marker of city 6"},
        {"two sea routes",
         [](json& j) {
             // Leaves exactly two routes however many the file has: from five, this takes one and
             // the loop two more. It needs at least three to start with, since erasing an index
             // out of range throws.
             j["seaRoutes"].erase(2);
             while (j["seaRoutes"].size() > 2) j["seaRoutes"].erase(0);
         },
         "seaRoutes", "expected at least 3 routes"},
        {"a route going nowhere",
         [](json& j) {
             // Two equal points: the route has enough of them to be a line but no length.
             j["seaRoutes"][0] = {{5, 5}, {5, 5}};
         },
         "seaRoutes[0]", "lead somewhere"},
        {"a bad colour", [](json& j) { j["palette"]["sea"] = "#12345"; }, "palette.sea", "#RRGGBB"},
        {"a camera past the map", [](json& j) { j["camera"]["maxDepth"] = 1e5; }, "camera.maxDepth",
         "expected 0.0 to"},
        {"a map with no width", [](json& j) { j["bounds"]["right"] = j["bounds"]["left"]; },
         "bounds.right", "more than left"},
        {"no land", [](json& j) { j["land"] = json::array(); }, "land", "at least one polygon"},
    };
    testing_support::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied for each case, so that faults do not pile up from one case to the next.
        json spoilt = real;
        c.spoil(spoilt);
        const fs::path file = dir.path() / "map.json";
        // The unnamed stream closes at the end of this statement, so the text is on the disk
        // before the load. Opening it also empties what the previous case wrote.
        std::ofstream(file) << spoilt.dump();
        try {
            LoadWorldMap(file);
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler below and fails the test too.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), file.string());
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(WorldMapFile, AMapShortOfACitysAttractionsIsRefused) {
    WorldMapContent map = LoadWorldMap(MapFile());
    const std::vector<CityContent> cities = LoadAllCities(testing_support::ContentDir() / "cities");
    // Shortened in memory after a good load, so the refusal can come only from the check against
    // the cities, not from reading the file.
    map.cities[5].landmarks.pop_back();
    try {
        CheckLandmarksCoverAttractions(map, "map.json", cities);
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field(), "cities[5].landmarks");
        EXPECT_NE(std::string(e.what()).find(cities[5].name), std::string::npos) << e.what();
    }
}

TEST(WorldMapFile, AFileThatIsNotJsonOrNotThereSaysSo) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "map.json";
    // The folder is still empty here, so this is the case of a file that is not there; the next
    // line creates it, cut off after a key.
    EXPECT_THROW(LoadWorldMap(file), ContentError);
    std::ofstream(file) << "{ \"bounds\": ";
    try {
        LoadWorldMap(file);
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        // No field can be named when the text itself does not parse.
        EXPECT_EQ(e.field(), "");
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos) << e.what();
    }
}

// A pipe would wait for a writer forever and a device would fill the memory: each is refused at
// once, by the file's name and what it is.
TEST(WorldMapFile, AnOddFileInTheMapsPlaceIsRefusedAtOnce) {
    for (const testing_support::OddFile& odd : testing_support::OddFiles(kMaxMapFileBytes)) {
        SCOPED_TRACE(odd.what);
        testing_support::TempDir dir;
        const fs::path file = dir.path() / "map.json";
        // The real map stands there first, so each odd file takes the place of one that would have
        // loaded.
        fs::copy_file(testing_support::ContentDir() / "map.json", file);
        odd.make(file);
        try {
            LoadWorldMap(file);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), file.string());
            EXPECT_NE(std::string(e.what()).find(std::string("cannot be read: ") + odd.fault),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace

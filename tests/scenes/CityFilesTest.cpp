// The twelve city files load, keep the rules the game relies on, and a broken file names the
// file and the field at fault.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "economy/GameData.h"
#include "scenes/CityContent.h"
#include "support/TestSupport.h"

namespace {

// Ground units per second. The lap limits of 20 to 40 s below thus mean loops of 300 to 600 units.
constexpr float kBaseSpeed = 15;

TEST(CityFiles, AllTwelveLoadAndKeepTheRules) {
    std::vector<CityContent> cities = LoadAllCities(testing_support::ContentDir() / "cities");
    ASSERT_EQ(cities.size(), static_cast<size_t>(GameData::kCities));
    std::set<std::string> names;
    for (const CityContent& city : cities) {
        SCOPED_TRACE(city.name);
        names.insert(city.name);
        ASSERT_EQ(city.lines.size(), static_cast<size_t>(GameData::kTracksPerCity));
        // A set drops repeats, so it ends up as large as the number of lines only if no two lines
        // have equally many stations: counts of 4, 5, 5, 6 and 7 would leave four entries.
        std::set<size_t> stationCounts;
        int reversed = 0;
        for (const LineContent& line : city.lines) {
            // Measured along the smoothed curve rather than the straight lines between control
            // points. A curve of 450 units gives a lap of 30 s.
            float lap = ClosedPathLength(SmoothClosedPath(line.points)) / kBaseSpeed;
            EXPECT_GE(lap, 20) << line.name;
            EXPECT_LE(lap, 40) << line.name;
            EXPECT_GE(line.stations.size(), 4u);
            EXPECT_LE(line.stations.size(), 10u);
            stationCounts.insert(line.stations.size());
            EXPECT_FALSE(line.tapTargets.empty());
            // The flag adds 1 for each reversed line; at least one per city is required below.
            reversed += line.reversed;
        }
        EXPECT_EQ(stationCounts.size(), city.lines.size()) << "station counts differ by line";
        EXPECT_GE(reversed, 1);
        int attractions = 0;
        for (const BuildingContent& b : city.buildings) attractions += b.attraction;
        EXPECT_GE(city.buildings.size(), size_t(kMinBuildingsPerCity));
        EXPECT_GE(attractions, 2);
        EXPECT_LE(attractions, 4);
    }
    EXPECT_EQ(names.size(), cities.size()) << "every city has its own name";
}

// City 0 with one field spoilt, written to a folder of the test's own.
class BrokenCity : public ::testing::Test {
  protected:
    // Reads the real city anew on each call, so a case never sees the fault of the one before. The
    // file is closed before the path is returned, ready for the loader.
    std::string Write(const std::function<void(nlohmann::json&)>& spoil) {
        std::ifstream in(testing_support::ContentDir() / "cities" / "city00.json");
        nlohmann::json city = nlohmann::json::parse(in);
        spoil(city);
        std::string path = dir.str() + "/city00.json";
        std::ofstream(path) << city.dump();
        return path;
    }
    testing_support::TempDir dir;
};

TEST_F(BrokenCity, TheErrorNamesTheFileAndTheField) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* field;
    };
    const Case cases[] = {
        {"four lines", [](nlohmann::json& c) { c["lines"].erase(4); }, "lines"},
        {"a colour", [](nlohmann::json& c) { c["lines"][2]["color"] = "red"; }, "lines[2].color"},
        {"a point", [](nlohmann::json& c) { c["lines"][1]["points"][3] = "x"; },
         "lines[1].points[3]"},
        {"a station index", [](nlohmann::json& c) { c["lines"][0]["stations"][1] = 99; },
         "lines[0].stations[1]"},
        {"a short loop",
         [](nlohmann::json& c) {
             // A quarter of each coordinate gives a quarter of the length. Even the longest
             // allowed loop, 600 units, shrinks to 150, a lap of 10 s.
             for (auto& p : c["lines"][3]["points"])
                 p = {p[0].get<float>() / 4, p[1].get<float>() / 4};
         },
         "lines[3].points"},
        {"too few buildings",
         [](nlohmann::json& c) {
             // Each erase moves the rest down, so five calls drop the first five buildings. City 0
             // must have fewer than five to spare above the minimum for this to be an error.
             c["buildings"].erase(0);
             c["buildings"].erase(0);
             c["buildings"].erase(0);
             c["buildings"].erase(0);
             c["buildings"].erase(0);
         },
         "buildings"},
        {"a height", [](nlohmann::json& c) { c["buildings"][5]["height"] = -2; },
         "buildings[5].height"},
        {"the palette", [](nlohmann::json& c) { c["palette"].erase("ground"); }, "palette.ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = Write(c.spoil);
        try {
            LoadCity(path);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            // The colons on both sides demand the whole path: "lines" is not satisfied by a
            // message about "lines[2].color".
            EXPECT_NE(message.find(std::string(": ") + c.field + ":"), std::string::npos)
                << message;
        }
    }
}

TEST_F(BrokenCity, ANonJsonFileIsAnErrorNotACrash) {
    std::string path = dir.str() + "/city00.json";
    std::ofstream(path) << "{ \"id\": 0, \"name\": ";
    // The loader has to turn the parser's failure into its own error type; the JSON library's
    // exception escaping would fail this check.
    EXPECT_THROW(LoadCity(path), ContentError);
}

}  // namespace

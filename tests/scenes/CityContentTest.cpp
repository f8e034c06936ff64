// The city loader: the smoothing the lines are measured with, colours, every field read as the
// file writes it, and the file and field named for each kind of broken file or folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/GameData.h"
#include "scenes/CityContent.h"
#include "support/TestSupport.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The real city files. The tests here only read from this folder and make each change to a copy in
// a temporary folder.
const fs::path kCities = testing_support::ContentDir() / "cities";

// Pads the id to two digits, so 7 gives "city07.json" and 11 gives "city11.json".
std::string CityFileName(int id) {
    // Sixteen bytes hold an id of up to six digits with the ending zero; snprintf would cut a
    // longer name short rather than overrun.
    char name[16];
    std::snprintf(name, sizeof name, "city%02d.json", id);
    return name;
}

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The stream is a temporary, closed at the end of the statement, so the whole text is in the file
// before a loader opens it. Content already there is replaced.
void WriteJson(const fs::path& file, const json& value) {
    std::ofstream(file) << value.dump(1);
}

// Corner i lies at the angle 2*pi*i/corners, starting from (radius, 0). The first corner is not
// repeated at the end, because the functions under test close the path themselves.
std::vector<GroundPoint> RegularPolygon(int corners, float radius) {
    std::vector<GroundPoint> points;
    for (int i = 0; i < corners; ++i) {
        float a = 2 * 3.14159265f * i / corners;
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// The curve through the corners of a regular polygon hugs its circle, so its length is close to
// the circumference; the samples start at each control point in turn.
TEST(SmoothClosedPath, PassesThroughEveryControlPointAndHugsACircle) {
    struct Case {
        int corners;
        float radius;
        int samples;
        float tolerance;  // relative to the circumference
    };
    // The fewer the corners, the wider the tolerance: 12 corners at radius 55 may miss the
    // circumference of about 345.6 by 1.4 units, 6 corners at radius 60 may miss 377 by 11.3.
    const Case cases[] = {{8, 40, 8, 0.01f},
                          {12, 55, 8, 0.004f},
                          {14, 30, 8, 0.003f},
                          {12, 55, 16, 0.004f},
                          {6, 60, 8, 0.03f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.corners << " corners, " << c.samples << " samples");
        auto control = RegularPolygon(c.corners, c.radius);
        auto curve = SmoothClosedPath(control, c.samples);
        // Each control point yields as many curve points as there are samples: 8 corners at 8
        // samples make 64. A wrong size ends the test here, since the loop below indexes the curve
        // by it.
        ASSERT_EQ(curve.size(), control.size() * c.samples);
        for (size_t i = 0; i < control.size(); ++i) {
            // Sample i * samples is where the stretch after control point i begins, so with 8
            // samples corner 3 is expected at index 24.
            EXPECT_NEAR(curve[i * c.samples].x, control[i].x, 1e-4f);
            EXPECT_NEAR(curve[i * c.samples].z, control[i].z, 1e-4f);
        }
        float circumference = 2 * 3.14159265f * c.radius;
        EXPECT_NEAR(ClosedPathLength(curve), circumference, circumference * c.tolerance);
    }
}

TEST(ContentColors, ParseOnlyHashAndSixHexDigits) {
    struct Case {
        const char* text;
        bool ok;
        ContentColor color;
    };
    // Hex digits count in either case, and the length must be exactly seven characters. "#-12345"
    // has the right length, but a general number parser such as strtoul would accept its sign, so
    // each character has to be judged as a digit.
    const Case cases[] = {
        {"#000000", true, {0, 0, 0}},
        {"#FFFFFF", true, {255, 255, 255}},
        {"#1e88E5", true, {0x1E, 0x88, 0xE5}},
        {"#D32F2F", true, {0xD3, 0x2F, 0x2F}},
        {"D32F2F", false, {}},
        {"#D32F2", false, {}},
        {"#D32F2F0", false, {}},
        {"#G32F2F", false, {}},
        {"", false, {}},
        {"#-12345", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at a colour no case expects, so that a parser which returned true without writing
        // would fail even on "#000000". For refused texts only the return value is checked.
        ContentColor out{1, 2, 3};
        EXPECT_EQ(ParseContentColor(c.text, out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.color);
        }
    }
}

// A second conversion, independent of ParseContentColor, to compare the loader with. It skips the
// '#' and lets the casts keep the low byte: 0x1E88E5 shifted by 16 gives 0x1E, shifted by 8 gives
// 0x1E88 and so 0x88. The text must already be well formed.
ContentColor HexColor(const std::string& text) {
    unsigned v = std::stoul(text.substr(1), nullptr, 16);
    return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

// Every value of every city file lands in the field the scene builder reads it from.
TEST(CityFileFields, EveryValueIsReadAsTheFileWritesIt) {
    for (int id = 0; id < GameData::kCities; ++id) {
        const fs::path file = kCities / CityFileName(id);
        SCOPED_TRACE(file.string());
        // The file is parsed a second time without the loader, as the source of the expected
        // values. Fields read with [] must be present, since the json is const and cannot add a
        // missing key; optional ones go through value() with a default.
        const json raw = ReadJson(file);
        const CityContent city = LoadCity(file);
        EXPECT_EQ(city.id, raw["id"].get<int>());
        EXPECT_EQ(city.name, raw["name"].get<std::string>());
        EXPECT_EQ(city.palette.ground, HexColor(raw["palette"]["ground"]));
        EXPECT_EQ(city.palette.buildingTop, HexColor(raw["palette"]["buildingTop"]));
        EXPECT_EQ(city.palette.accent, HexColor(raw["palette"]["accent"]));
        // A city without water counts as one with an empty list. The loop then never runs, so the
        // missing key is not touched.
        ASSERT_EQ(city.water.size(), raw.value("water", json::array()).size());
        for (size_t w = 0; w < city.water.size(); ++w)
            EXPECT_EQ(city.water[w].size(), raw["water"][w].size());
        ASSERT_EQ(city.parks.size(), raw.value("parks", json::array()).size());

        ASSERT_EQ(city.lines.size(), raw["lines"].size());
        // The asserted sizes before this loop and the ones inside it keep the indexes valid for
        // both the loaded city and the raw json.
        for (size_t j = 0; j < city.lines.size(); ++j) {
            const LineContent& line = city.lines[j];
            const json& r = raw["lines"][j];
            EXPECT_EQ(line.name, r["name"].get<std::string>());
            EXPECT_EQ(line.color, HexColor(r["color"]));
            EXPECT_EQ(line.reversed, r["reversed"].get<bool>());
            ASSERT_EQ(line.points.size(), r["points"].size());
            for (size_t i = 0; i < line.points.size(); ++i) {
                EXPECT_FLOAT_EQ(line.points[i].x, r["points"][i][0].get<float>());
                EXPECT_FLOAT_EQ(line.points[i].z, r["points"][i][1].get<float>());
            }
            ASSERT_EQ(line.stations, r["stations"].get<std::vector<int>>());
            // A station is stored as an index into the line's control points: if stations[s] is 3,
            // the station stands on points[3].
            for (size_t s = 0; s < line.stations.size(); ++s)
                EXPECT_EQ(line.StationPoint(int(s)), line.points[line.stations[s]]);
            ASSERT_EQ(line.tapTargets.size(), r["tapTargets"].size());
            for (size_t t = 0; t < line.tapTargets.size(); ++t) {
                // A tap target is written as four numbers in the order x, z, half width, half
                // depth. A swap of two of them in the loader would show here.
                const json& box = r["tapTargets"][t];
                EXPECT_FLOAT_EQ(line.tapTargets[t].x, box[0].get<float>());
                EXPECT_FLOAT_EQ(line.tapTargets[t].z, box[1].get<float>());
                EXPECT_FLOAT_EQ(line.tapTargets[t].halfWidth, box[2].get<float>());
                EXPECT_FLOAT_EQ(line.tapTargets[t].halfDepth, box[3].get<float>());
            }
        }

        ASSERT_EQ(city.buildings.size(), raw["buildings"].size());
        for (size_t b = 0; b < city.buildings.size(); ++b) {
            const BuildingContent& building = city.buildings[b];
            const json& r = raw["buildings"][b];
            // The footprint's order is x, z, width, depth, with full sizes rather than the half
            // sizes of a tap target.
            EXPECT_FLOAT_EQ(building.x, r["footprint"][0].get<float>());
            EXPECT_FLOAT_EQ(building.z, r["footprint"][1].get<float>());
            EXPECT_FLOAT_EQ(building.width, r["footprint"][2].get<float>());
            EXPECT_FLOAT_EQ(building.depth, r["footprint"][3].get<float>());
            EXPECT_FLOAT_EQ(building.height, r["height"].get<float>());
            // The tag is reduced to a flag. A building without a tag is no attraction, one without
            // a kind is a "Block", and one without a name has an empty name.
            EXPECT_EQ(building.attraction, r.value("tag", "") == "Attraction");
            EXPECT_EQ(building.kind, r.value("kind", "Block"));
            EXPECT_EQ(building.name, r.value("name", ""));
        }
    }
}

// The index of the first building that is (or is not) an attraction.
int FirstBuilding(const json& city, bool attraction) {
    // Returns -1 when no building fits. The cases below use the result as an index straight away,
    // so city 0 has to list both an attraction and a plain building.
    for (size_t b = 0; b < city["buildings"].size(); ++b)
        if ((city["buildings"][b].value("tag", "") == "Attraction") == attraction) return int(b);
    return -1;
}

// City 0 spoilt in one place, written as a file of the test's own; the loader must name that
// file and the spoilt field. (The simplest spoilings are in CityFilesTest.)
class SpoiltCity : public ::testing::Test {
  protected:
    SpoiltCity() : city(ReadJson(kCities / "city00.json")) {}

    // The unspoilt city, parsed once for the test. Each case spoils its own copy, so the faults do
    // not add up.
    json city;
    testing_support::TempDir dir;
};

// Each case plants one fault, writes the result and loads it. The field returned by the spoiler
// has to match the error exactly, so the order in which the loader judges its rules matters
// wherever a fault breaks more than one.
TEST_F(SpoiltCity, TheErrorNamesTheFileTheFieldAndTheFault) {
    struct Case {
        const char* what;
        // Spoils the city and returns the path of the field at fault.
        std::function<std::string(json&)> spoil;
        const char* fault;  // a word of the message that says what is wrong
    };
    const Case cases[] = {
        {"a misspelt field",
         [](json& c) {
             // The right key stays beside the misspelt one, so the line lacks nothing and only the
             // unknown key can be at fault.
             c["lines"][0]["colour"] = c["lines"][0]["color"];
             return "lines[0].colour";
         },
         "unknown"},
        {"a number too big for the game",
         [](json& c) {
             // JSON and a double can hold 1e300, but it is beyond the largest float, about 3.4e38.
             c["lines"][1]["points"][3][0] = 1e300;
             return "lines[1].points[3][0]";
         },
         "finite"},
        {"a point with one number",
         [](json& c) {
             c["lines"][2]["points"][4] = json::array({1.0});
             return "lines[2].points[4]";
         },
         "[x, z]"},
        {"two lines of one colour",
         [](json& c) {
             c["lines"][3]["color"] = c["lines"][1]["color"];
             return "lines[3].color";
         },
         "same colour"},
        {"two lines of one name",
         [](json& c) {
             c["lines"][4]["name"] = c["lines"][0]["name"];
             return "lines[4].name";
         },
         "same name"},
        {"two lines with as many stations",
         [](json& c) {
             // Indexes 0, 1, 2 and so on are in increasing order, so the list breaks no rule but
             // the one that no two lines have equally many stations.
             json stations = json::array();
             for (size_t s = 0; s < c["lines"][0]["stations"].size(); ++s) stations.push_back(s);
             c["lines"][2]["stations"] = stations;
             return "lines[2].stations";
         },
         "as many stations"},
        {"three stations",
         [](json& c) {
             c["lines"][1]["stations"] = json::array({0, 1, 2});
             return "lines[1].stations";
         },
         "4 to 10"},
        {"stations out of order",
         [](json& c) {
             auto& s = c["lines"][0]["stations"];
             // The swap turns stations such as 2, 5, 9 into 2, 9, 5. Position 1 still exceeds
             // position 0, so the first break in the order is at position 2.
             std::swap(s[1], s[2]);
             return "lines[0].stations[2]";
         },
         "increase"},
        {"a station that is not a whole number",
         [](json& c) {
             c["lines"][3]["stations"][0] = 0.5;
             return "lines[3].stations[0]";
         },
         "whole number"},
        {"a direction that is not true or false",
         [](json& c) {
             c["lines"][4]["reversed"] = "yes";
             return "lines[4].reversed";
         },
         "true or false"},
        {"a loop too long for a 40 s lap",
         [](json& c) {
             // Scaling both coordinates by 2.5 scales the length by 2.5 too. A lap that took at
             // least 20 s now takes at least 50 s, over the limit of 40 whatever the line's length
             // was.
             for (auto& p : c["lines"][1]["points"])
                 p = {p[0].get<float>() * 2.5f, p[1].get<float>() * 2.5f};
             return "lines[1].points";
         },
         "units long"},
        {"a line without tap targets",
         [](json& c) {
             c["lines"][2]["tapTargets"] = json::array();
             return "lines[2].tapTargets";
         },
         "tap target"},
        {"a flat tap target",
         [](json& c) {
             // Index 3 is the half depth. A size of zero is reported against the whole box,
             // whereas a size over its limit, as in the case with 500 further down, is reported
             // against its own number.
             c["lines"][0]["tapTargets"][0][3] = 0;
             return "lines[0].tapTargets[0]";
         },
         "half sizes"},
        {"no attraction left",
         [](json& c) {
             // Erasing a key that a plain building does not have does nothing, so the loop needs
             // no check.
             for (auto& b : c["buildings"]) b.erase("tag");
             return "buildings";
         },
         "found 0"},
        {"five attractions",
         [](json& c) {
             int tagged = 0;
             for (const auto& b : c["buildings"]) tagged += b.contains("tag");
             // Tags plain buildings until five are attractions; with three to begin with, two are
             // added. Each also gets a kind and a name, because an attraction lacking either is an
             // error of its own and would be reported in place of the count.
             for (auto& b : c["buildings"]) {
                 if (tagged == 5) break;
                 if (b.contains("tag")) continue;
                 b["tag"] = "Attraction";
                 b["kind"] = "Tower";
                 b["name"] = "Extra Tower";
                 ++tagged;
             }
             return "buildings";
         },
         "found 5"},
        {"an unknown tag",
         [](json& c) {
             // A plain building is picked so that the number of attractions stays as it was.
             int b = FirstBuilding(c, false);
             c["buildings"][b]["tag"] = "Landmark";
             return "buildings[" + std::to_string(b) + "].tag";
         },
         "Attraction"},
        {"an unknown kind",
         [](json& c) {
             int b = FirstBuilding(c, true);
             c["buildings"][b]["kind"] = "Volcano";
             return "buildings[" + std::to_string(b) + "].kind";
         },
         "Volcano"},
        {"an attraction without a name",
         [](json& c) {
             int b = FirstBuilding(c, true);
             c["buildings"][b].erase("name");
             return "buildings[" + std::to_string(b) + "].name";
         },
         "needs a name"},
        {"an attraction that is a plain block",
         [](json& c) {
             int b = FirstBuilding(c, true);
             // "Block" is a known kind and fine for other buildings, so this is refused only
             // because the building is an attraction.
             c["buildings"][b]["kind"] = "Block";
             return "buildings[" + std::to_string(b) + "].kind";
         },
         "other than"},
        {"a footprint without depth",
         [](json& c) {
             c["buildings"][2]["footprint"][3] = 0;
             return "buildings[2].footprint";
         },
         "above 0"},
        {"a water area of two points",
         [](json& c) {
             // Builds [[[0,0],[5,5]]]: a list of areas holding one area, which holds two points.
             c["water"] = json::array({json::array({{0, 0}, {5, 5}})});
             return "water[0]";
         },
         "at least 3"},
        {"parks that are not a list",
         [](json& c) {
             c["parks"] = "green";
             return "parks";
         },
         "list"},
        {"an id in words",
         [](json& c) {
             c["id"] = "zero";
             return "id";
         },
         "whole number"},
        {"an id past the last city",
         [](json& c) {
             // The first id out of range: with twelve cities the last valid one is 11.
             c["id"] = GameData::kCities;
             return "id";
         },
         "0 to 11"},
        // Whole numbers are judged before they are narrowed to 32 bits.
        {"an id that wraps to 0 in 32 bits",
         [](json& c) {
             // This is 2 to the power 32, whose low 32 bits are all zero. Narrowed first, it would
             // pass as the valid id 0.
             c["id"] = 4294967296LL;
             return "id";
         },
         "found 4294967296"},
        {"an id past 64 signed bits",
         [](json& c) {
             // The largest unsigned 64-bit number, which reads as -1 in signed 64 bits. The
             // message must show it as the file wrote it.
             c["id"] = 18446744073709551615ULL;
             return "id";
         },
         "found 18446744073709551615"},
        {"a station index past 32 bits",
         [](json& c) {
             // Cut to 32 bits this would be 1215752191, and the message would quote an index the
             // file does not contain.
             c["lines"][1]["stations"][2] = 99999999999LL;
             return "lines[1].stations[2]";
         },
         "control point 99999999999 does not exist"},
        {"a negative station index",
         [](json& c) {
             c["lines"][1]["stations"][0] = -1;
             return "lines[1].stations[0]";
         },
         "control point -1 does not exist"},
        // Sizes and places within the city's ground.
        {"a building 3e38 wide",
         [](json& c) {
             // 3e38 still fits a float, so the check for finite numbers lets it through and the
             // size limit has to stop it.
             c["buildings"][3]["footprint"][2] = 3e38;
             return "buildings[3].footprint[2]";
         },
         "at most 40"},
        {"a building as high as a mountain",
         [](json& c) {
             c["buildings"][1]["height"] = 5000;
             return "buildings[1].height";
         },
         "at most 100"},
        {"a footprint reaching past the edge",
         [](json& c) {
             // The width of 20 is below the limit of 40; it is the position and the size together
             // that pass the edge. The field is therefore the whole footprint and not one of its
             // numbers.
             c["buildings"][0]["footprint"] = {195.0, 0.0, 20.0, 4.0};
             return "buildings[0].footprint";
         },
         "reaches past"},
        {"a control point off the ground",
         [](json& c) {
             c["lines"][0]["points"][2][1] = 250.0;
             return "lines[0].points[2][1]";
         },
         "city's ground"},
        {"a water corner a million units away",
         [](json& c) {
             // Relies on the first water area of city 0 having at least twelve corners. Writing
             // past the end of a json array pads it with nulls, and the error could then name one
             // of those.
             c["water"][0][11][1] = -1e6;
             return "water[0][11][1]";
         },
         "city's ground"},
        {"a tap target larger than the city",
         [](json& c) {
             c["lines"][0]["tapTargets"][0][2] = 500.0;
             return "lines[0].tapTargets[0][2]";
         },
         "at most 20"},
        {"a tap target far away",
         [](json& c) {
             c["lines"][3]["tapTargets"][1][0] = 1e30;
             return "lines[3].tapTargets[1][0]";
         },
         "city's ground"},
        // Counts within limits.
        {"a line of 65 control points",
         [](json& c) {
             // One point over the limit. The loop these points make is only about 128 units long,
             // which is too short as well, so the expected message needs the count to be judged
             // before the length.
             json points = json::array();
             for (int i = 0; i < 65; ++i) points.push_back({i, 0});
             c["lines"][0]["points"] = points;
             return "lines[0].points";
         },
         "at most 64 points"},
        {"201 buildings",
         [](json& c) {
             while (c["buildings"].size() < 201) c["buildings"].push_back(c["buildings"][0]);
             return "buildings";
         },
         "at most 200 buildings"},
        {"a park of 10000 corners",
         [](json& c) {
             json corners = json::array();
             for (int i = 0; i < 10000; ++i) corners.push_back({0, 0});
             c["parks"][0] = corners;
             return "parks[0]";
         },
         "at most 256 points"},
        {"a name of 10000 characters",
         [](json& c) {
             c["lines"][2]["name"] = std::string(10000, 'N');
             return "lines[2].name";
         },
         "at most 64 characters"},
        {"a misspelt field 200 KB long",
         [](json& c) {
             // The unknown key itself becomes part of the field path, so the loader cuts it to 80
             // characters and an ellipsis. This keeps the message within the size limit checked
             // below.
             c["lines"][0][std::string(200000, 'k')] = 1;
             return "lines[0]." + std::string(80, 'k') + "\u2026";
         },
         "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, while the file written from it is the same one overwritten
        // every time.
        json spoilt = city;
        const std::string field = c.spoil(spoilt);
        const fs::path file = dir.path() / "city00.json";
        WriteJson(file, spoilt);
        // Loading without an error is recorded as a failure and the remaining cases still run. An
        // exception of another type is not caught here and fails the test.
        try {
            LoadCity(file);
            ADD_FAILURE() << "the spoilt file loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), file.string());
            EXPECT_EQ(e.field(), field);
            const std::string message = e.what();
            // Searching backwards from position 0 can only match at the very start, so this checks
            // that the message begins with the file, then the field.
            EXPECT_EQ(message.rfind(file.string() + ": " + field + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
            // Whatever the file holds, the message quotes little of it.
            EXPECT_LT(message.size(), file.string().size() + 400) << message.substr(0, 400);
        }
    }
}

// A folder of the twelve real files with one of them changed: the folder load names that file.
class SpoiltFolder : public ::testing::Test {
  protected:
    // The temporary folder is a member, so it exists before this body copies the twelve files into
    // it.
    SpoiltFolder() {
        for (int id = 0; id < GameData::kCities; ++id)
            fs::copy_file(kCities / CityFileName(id), dir.path() / CityFileName(id));
    }
    testing_support::TempDir dir;
};

// Each case damages one file, loads the whole folder, then puts the file back, so every load meets
// exactly one fault.
TEST_F(SpoiltFolder, TheLoadNamesTheFileAtFault) {
    struct Case {
        const char* what;
        int city;
        std::function<void(const fs::path&)> spoil;
        // Empty when the fault lies with the file as a whole and no field can be named.
        const char* field;
        const char* fault;
    };
    const Case cases[] = {
        {"a missing city", 7, [](const fs::path& f) { fs::remove(f); }, "", "cannot be read"},
        {"an id that is not its number", 5,
         [](const fs::path& f) {
             json c = ReadJson(f);
             // 4 is a valid id in itself. Only the folder load, which knows that this file is
             // number 5, can tell that it is wrong.
             c["id"] = 4;
             WriteJson(f, c);
         },
         "id", "expected 5"},
        {"a name taken by an earlier city", 9,
         [](const fs::path& f) {
             json c = ReadJson(f);
             // Takes the name from city 2 in the same folder. The file loaded later, number 9, is
             // the one at fault, and the message points back to the earlier city.
             c["name"] = ReadJson(f.parent_path() / "city02.json")["name"];
             WriteJson(f, c);
         },
         "name", "city 2"},
        {"a file cut short", 11,
         [](const fs::path& f) { std::ofstream(f) << "{ \"id\": 11, \"name\": "; }, "",
         "not valid JSON"},
        {"a string that never ends", 10,
         [](const fs::path& f) {
             // About 500 KB is under the size limit, so the text does reach the JSON parser. The
             // error must still not quote the endless string, as the length check below makes
             // sure.
             std::ofstream(f) << "{ \"id\": 10, \"name\": \"" << std::string(500000, 'a');
         },
         "", "not valid JSON"},
        {"a folder in the file's place", 3,
         [](const fs::path& f) {
             // The file has to go first, because a folder cannot be created under a name already
             // taken by a file.
             fs::remove(f);
             fs::create_directory(f);
         },
         "", "is a folder"},
        {"a device in the file's place", 4,
         [](const fs::path& f) {
             fs::remove(f);
             // /dev/zero yields zeros without end, so the loader has to look at what the path
             // leads to before it reads. The error still names the link's own path.
             fs::create_symlink("/dev/zero", f);
         },
         "", "is a device"},
        {"a file of two megabytes", 6,
         [](const fs::path& f) {
             json c = ReadJson(f);
             // 2 << 20 is 2097152 spaces, twice the allowed file size. The expected field is
             // empty, so the size must be judged before the overlong name is.
             c["name"] = std::string(2 << 20, ' ');
             WriteJson(f, c);
         },
         "", "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.path() / CityFileName(c.city);
        const fs::path kept = dir.path() / "kept.json";
        // kept.json is left over from the case before, hence the overwrite. It lies among the city
        // files during each load, so the folder load must not mind an extra file.
        fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
        c.spoil(file);
        try {
            LoadAllCities(dir.path());
            ADD_FAILURE() << "the spoilt folder loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), file.string());
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
            EXPECT_LT(std::string(e.what()).size(), file.string().size() + 400);
        }
        // remove_all copes with whatever the case left: nothing, a file, a folder, or a link, of
        // which it removes only the link. The path must be free, since the plain copy below
        // refuses to overwrite.
        fs::remove_all(file);
        fs::copy_file(kept, file);
    }
    // Shows that each case was undone, so that none of the errors above came from the damage of an
    // earlier one.
    EXPECT_EQ(LoadAllCities(dir.path()).size(), size_t(GameData::kCities))
        << "the folder is whole again";
}

}  // namespace

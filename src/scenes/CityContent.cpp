/*
 * Turns city JSON files into CityContent structs and refuses whatever breaks the content rules
 * with a ContentError naming the file, the field and the problem. LoadAllCities calls LoadCity for
 * each city number in turn; LoadCity reads the bytes, parses them and hands the tree to a
 * CityReader, whose methods walk down it and extend the field's path as they go. The first failed
 * check throws, so a caller gets a whole city or none. SmoothClosedPath and ClosedPathLength
 * supply the geometry by which a line's length is judged.
 */
#include "scenes/CityContent.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "economy/GameData.h"
#include "platform/Excerpt.h"
#include "platform/SmallFile.h"

namespace {

using nlohmann::json;

// An empty path stands for the root, whose fields take no leading dot: "" and "lines" give
// "lines", while "lines[2]" and "name" give "lines[2].name".
std::string Member(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Counts from 0 as the code does, so the third line of a city is "lines[2]".
std::string Item(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// One decimal place, for the lengths in messages: 12.34 reads "12.3".
std::string Units(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// A number as an error quotes it: short whatever its size.
std::string Shown(double v) {
    // %g keeps six significant digits and turns to an exponent for large values, so 1234567 reads
    // "1.23457e+06" and the result fits the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// The UTF-8 characters of a text.
size_t Chars(const std::string& s) {
    // Bytes of the form 10xxxxxx continue a character and are not counted: "é" is the two bytes C3
    // A9, and only C3 adds one.
    size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Reads one file's JSON into the content structs; every check throws with the field's path.
class CityReader {
  public:
    // The name is kept for the error messages alone; the reader itself opens nothing.
    explicit CityReader(std::string file) : file_(std::move(file)) {}

    // Fields must run before the lookups: operator[] on a const json object needs the key to
    // exist. The two optional keys, water and parks, are therefore asked for with contains first,
    // and a city without them keeps the struct's default.
    CityContent Read(const json& root) {
        Fields(root, "", {"id", "name", "palette", "water", "parks", "lines", "buildings"},
               {"id", "name", "palette", "lines", "buildings"});
        CityContent city;
        city.id = static_cast<int>(Integer(root["id"], "id", 0, GameData::kCities - 1));
        city.name = Text(root["name"], "name");
        city.palette = Palette(root["palette"], "palette");
        if (root.contains("water")) city.water = Polygons(root["water"], "water");
        if (root.contains("parks")) city.parks = Polygons(root["parks"], "parks");
        city.lines = Lines(root["lines"], "lines");
        city.buildings = Buildings(root["buildings"], "buildings");
        return city;
    }

    // Being noreturn, it ends the reading at once, so the code after a failed check may count on
    // what was checked. An empty field means that the problem concerns the file as a whole.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw ContentError(file_, field, problem);
    }

  private:
    // The node must be an object holding every required key and no key outside the allowed.
    void Fields(const json& node, const std::string& path,
                std::initializer_list<const char*> allowed,
                std::initializer_list<const char*> required) const {
        // The object test comes first, as both loops need named members. Missing keys are reported
        // before unknown ones, so a misspelt required key such as "nmae" shows up as "name"
        // missing.
        if (!node.is_object()) Fail(path, "expected an object");
        for (const char* key : required)
            if (!node.contains(key)) Fail(Member(path, key), "missing");
        for (const auto& [key, value] : node.items()) {
            bool known = false;
            // key is a std::string, so this compares the texts and not the pointers.
            for (const char* a : allowed) known = known || key == a;
            if (!known) Fail(Member(path, engine::Excerpt(key)), "unknown field");
        }
    }

    // Returns the node it was given, by reference, so that a caller can check and use it in one
    // expression without copying the list.
    const json& List(const json& node, const std::string& path) const {
        if (!node.is_array()) Fail(path, "expected a list");
        return node;
    }

    float Number(const json& node, const std::string& path) const {
        if (!node.is_number()) Fail(path, "expected a number");
        // Checked as a double: a value past the float range would not survive the conversion.
        double v = node.get<double>();
        // isfinite is needed beside the limit because a NaN compares false with everything and
        // would pass. 1e39 is an ordinary double but lies past the largest float, about 3.4e38,
        // and is refused here.
        if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max())
            Fail(path, "expected a finite number");
        return float(v);
    }

    // A number from lo to hi; `what` says what the range is for.
    float Within(const json& node, const std::string& path, float lo, float hi,
                 const char* what) const {
        float v = Number(node, path);
        // Both ends belong to the range.
        if (v < lo || v > hi)
            Fail(path, "expected " + Shown(lo) + " to " + Shown(hi) + " (" + what + "), found " +
                           Shown(v));
        return v;
    }

    float Coordinate(const json& node, const std::string& path) const {
        return Within(node, path, -kCityHalfExtent, kCityHalfExtent, "the city's ground");
    }

    // A size above 0 and at most `most`.
    float Size(const json& node, const std::string& path, float most, const char* what) const {
        // Zero and negative sizes get a message of their own, so the upper limit is mentioned only
        // to somebody who went past it.
        float v = Number(node, path);
        if (v <= 0) Fail(path, "expected a number above 0");
        if (v > most)
            Fail(path, "expected at most " + Shown(most) + " (" + what + "), found " + Shown(v));
        return v;
    }

    // A whole number, checked against lo and hi before it is narrowed: 4294967296 must not
    // wrap round to 0. The error quotes the number exactly as the file writes it.
    long long Integer(const json& node, const std::string& path, long long lo, long long hi) const {
        // The parser stores 5.0 and 1e3 as floating-point numbers, so they are refused here
        // although their values are whole.
        if (!node.is_number_integer()) Fail(path, "expected a whole number");
        // The parser keeps a number past the signed 64 bits only as unsigned.
        const unsigned long long u = node.get<unsigned long long>();
        // The parser stores a number without a minus sign as unsigned, so the two kinds are
        // compared apart. Each bound's sign is looked at before its cast, since a negative bound
        // would become a huge unsigned one. 18446744073709551615 is thus compared as it stands;
        // read as a long long it would be -1.
        const bool inRange = node.is_number_unsigned()
                                 ? hi >= 0 && u <= static_cast<unsigned long long>(hi) &&
                                       (lo <= 0 || u >= static_cast<unsigned long long>(lo))
                                 : node.get<long long>() >= lo && node.get<long long>() <= hi;
        if (!inRange)
            Fail(path, "expected a whole number from " + std::to_string(lo) + " to " +
                           std::to_string(hi) + ", found " + node.dump());
        // The value lies between two long long bounds by now, so this conversion keeps it even
        // when it was stored as unsigned.
        return node.get<long long>();
    }

    std::string Text(const json& node, const std::string& path) const {
        // The type is tested first, since get would throw the library's own error, without the
        // field's path, on another kind of node. Refusing empty texts lets Building take an empty
        // name to mean that the field was left out.
        if (!node.is_string() || node.get<std::string>().empty()) Fail(path, "expected a text");
        const std::string& text = node.get_ref<const std::string&>();
        // The limit counts characters, not bytes, so a name in accented or non-Latin letters may
        // be as long as an English one.
        if (Chars(text) > size_t(kMaxNameChars))
            Fail(path, "expected a text of at most " + std::to_string(kMaxNameChars) +
                           " characters, found " + std::to_string(Chars(text)) + ": \"" +
                           engine::Excerpt(text) + "\"");
        return text;
    }

    // A list of at most `most` entries.
    const json& Bounded(const json& node, const std::string& path, size_t most,
                        const char* entries) const {
        // List has to check the type before the size means anything: size() is 1 for a plain
        // number and the member count for an object.
        if (List(node, path).size() > most)
            Fail(path, "expected at most " + std::to_string(most) + " " + entries + ", found " +
                           std::to_string(node.size()));
        return node;
    }

    bool Flag(const json& node, const std::string& path) const {
        if (!node.is_boolean()) Fail(path, "expected true or false");
        return node.get<bool>();
    }

    ContentColor Color(const json& node, const std::string& path) const {
        ContentColor c;
        // On failure c may be left unset, but Fail throws before it could be returned.
        if (!node.is_string() || !ParseContentColor(node.get<std::string>(), c))
            Fail(path, "expected a colour \"#RRGGBB\"");
        return c;
    }

    // A fixed-size list of numbers, such as [x, z] or [x, z, width, depth]; each is then read
    // by the caller with its own range.
    const json& Numbers(const json& node, const std::string& path, size_t count,
                        const char* shape) const {
        if (!node.is_array() || node.size() != count) Fail(path, std::string("expected ") + shape);
        // Once this passes, a caller may index the node from 0 to count - 1 and knows that it
        // finds numbers there.
        for (size_t i = 0; i < count; ++i)
            if (!node[i].is_number()) Fail(path, std::string("expected ") + shape);
        return node;
    }

    GroundPoint Point(const json& node, const std::string& path) const {
        const json& v = Numbers(node, path, 2, "[x, z] numbers");
        // A braced list is evaluated from left to right, so a point with two bad coordinates is
        // always reported for x, its item 0.
        return {Coordinate(v[0], Item(path, 0)), Coordinate(v[1], Item(path, 1))};
    }

    std::vector<GroundPoint> Points(const json& node, const std::string& path, size_t minimum,
                                    size_t maximum) const {
        // Bounded also proves that the node is a list, which the minimum test and the loop rely
        // on.
        Bounded(node, path, maximum, "points");
        if (node.size() < minimum)
            Fail(path, "expected at least " + std::to_string(minimum) + " points");
        std::vector<GroundPoint> points;
        for (size_t i = 0; i < node.size(); ++i) points.push_back(Point(node[i], Item(path, i)));
        return points;
    }

    std::vector<std::vector<GroundPoint>> Polygons(const json& node,
                                                   const std::string& path) const {
        std::vector<std::vector<GroundPoint>> out;
        // Bounded stands in the loop's condition, so the type and the limit are checked before the
        // first area is read, and for an empty list too, which gives no areas. Repeating it
        // changes nothing, as the node is const. Three points are the fewest that enclose an area.
        for (size_t i = 0; i < Bounded(node, path, kMaxPolygons, "areas").size(); ++i)
            out.push_back(Points(node[i], Item(path, i), 3, kMaxPolygonPoints));
        return out;
    }

    CityPalette Palette(const json& node, const std::string& path) const {
        // Allowed and required are the same six keys: a palette is given in full or refused.
        Fields(node, path, {"ground", "water", "park", "building", "buildingTop", "accent"},
               {"ground", "water", "park", "building", "buildingTop", "accent"});
        CityPalette p;
        p.ground = Color(node["ground"], Member(path, "ground"));
        p.water = Color(node["water"], Member(path, "water"));
        p.park = Color(node["park"], Member(path, "park"));
        p.building = Color(node["building"], Member(path, "building"));
        p.buildingTop = Color(node["buildingTop"], Member(path, "buildingTop"));
        p.accent = Color(node["accent"], Member(path, "accent"));
        return p;
    }

    std::vector<LineContent> Lines(const json& node, const std::string& path) const {
        // The count is exact, neither more nor fewer, unlike the ranges used for stations and
        // buildings.
        if (List(node, path).size() != size_t(GameData::kTracksPerCity))
            Fail(path, "expected " + std::to_string(GameData::kTracksPerCity) + " lines, found " +
                           std::to_string(node.size()));
        std::vector<LineContent> lines;
        for (size_t j = 0; j < node.size(); ++j) {
            std::string at = Item(path, j);
            // One line is pushed per pass, so lines[j] below is the line just read.
            lines.push_back(Line(node[j], at));
            // Lines of a city tell apart by name and colour, and differ in station count.
            for (size_t k = 0; k < j; ++k) {
                if (lines[k].name == lines[j].name)
                    Fail(Member(at, "name"), "the same name as " + Item(path, k));
                if (lines[k].color == lines[j].color)
                    Fail(Member(at, "color"), "the same colour as " + Item(path, k));
                if (lines[k].stations.size() == lines[j].stations.size())
                    Fail(Member(at, "stations"), "as many stations as " + Item(path, k) +
                                                     "; the lines of a city differ in count");
            }
        }
        return lines;
    }

    LineContent Line(const json& node, const std::string& path) const {
        Fields(node, path, {"name", "color", "reversed", "points", "stations", "tapTargets"},
               {"name", "color", "reversed", "points", "stations", "tapTargets"});
        LineContent line;
        line.name = Text(node["name"], Member(path, "name"));
        line.color = Color(node["color"], Member(path, "color"));
        line.reversed = Flag(node["reversed"], Member(path, "reversed"));
        std::string pointsAt = Member(path, "points");
        line.points = Points(node["points"], pointsAt, 4, kMaxPointsPerLine);
        // The length is taken along the smoothed curve, not along the straight sides between the
        // control points, because the two differ and the limits are meant for the curve.
        float length = ClosedPathLength(SmoothClosedPath(line.points));
        if (length < kMinLineLength || length > kMaxLineLength)
            Fail(pointsAt, "the smoothed loop is " + Units(length) + " units long; a line is " +
                               Units(kMinLineLength) + " to " + Units(kMaxLineLength));
        // Needs line.points to be read already: stations are indices into the control points, and
        // their number is the bound.
        line.stations = Stations(node["stations"], Member(path, "stations"), line.points.size());
        line.tapTargets = TapTargets(node["tapTargets"], Member(path, "tapTargets"));
        return line;
    }

    std::vector<int> Stations(const json& node, const std::string& path, size_t points) const {
        size_t n = List(node, path).size();
        if (n < size_t(kMinStationsPerLine) || n > size_t(kMaxStationsPerLine))
            Fail(path, "expected " + std::to_string(kMinStationsPerLine) + " to " +
                           std::to_string(kMaxStationsPerLine) + " stations, found " +
                           std::to_string(n));
        std::vector<int> stations;
        for (size_t i = 0; i < n; ++i) {
            std::string at = Item(path, i);
            if (!node[i].is_number_integer()) Fail(at, "expected a whole number");
            // Compared before narrowing, and quoted as written: 99999999999 is not 1215752191.
            bool exists =
                node[i].is_number_unsigned()
                    ? node[i].get<unsigned long long>() < points
                    : node[i].get<long long>() >= 0 &&
                          static_cast<unsigned long long>(node[i].get<long long>()) < points;
            if (!exists)
                Fail(at, "control point " + node[i].dump() + " does not exist (the line has " +
                             std::to_string(points) + ")");
            int index = static_cast<int>(node[i].get<long long>());
            // Equal indices are refused as well, so no control point holds two stations: [0, 3, 3]
            // fails at its item 2. Since the order is strict, a list cannot run past the loop's
            // end and start again at 0.
            if (!stations.empty() && index <= stations.back())
                Fail(at, "station indices must increase along the line");
            stations.push_back(index);
        }
        return stations;
    }

    std::vector<TapTargetContent> TapTargets(const json& node, const std::string& path) const {
        if (Bounded(node, path, kMaxTapTargetsPerLine, "tap targets").empty())
            Fail(path, "expected at least one tap target");
        std::vector<TapTargetContent> out;
        for (size_t i = 0; i < node.size(); ++i) {
            std::string at = Item(path, i);
            const json& v = Numbers(node[i], at, 4, "[x, z, halfWidth, halfDepth] numbers");
            // Items 2 and 3 are the half sizes. They are tested before the coordinates, and the
            // error names the whole target: [500, 0, 0, 4] is reported for its zero half width
            // first, whatever its x. Size then has only the upper limit left to refuse.
            for (size_t k : {2u, 3u})
                if (Number(v[k], Item(at, k)) <= 0) Fail(at, "the half sizes must be above 0");
            out.push_back({Coordinate(v[0], Item(at, 0)), Coordinate(v[1], Item(at, 1)),
                           Size(v[2], Item(at, 2), kMaxTapTargetHalfSize, "a tap target's half"),
                           Size(v[3], Item(at, 3), kMaxTapTargetHalfSize, "a tap target's half")});
        }
        return out;
    }

    std::vector<BuildingContent> Buildings(const json& node, const std::string& path) const {
        if (Bounded(node, path, kMaxBuildingsPerCity, "buildings").size() <
            size_t(kMinBuildingsPerCity))
            Fail(path, "expected at least " + std::to_string(kMinBuildingsPerCity) +
                           " buildings, found " + std::to_string(node.size()));
        std::vector<BuildingContent> out;
        int attractions = 0;
        for (size_t i = 0; i < node.size(); ++i) {
            out.push_back(Building(node[i], Item(path, i)));
            // The flag adds 1 or 0, so this counts the attractions.
            attractions += out.back().attraction;
        }
        if (attractions < kMinAttractionsPerCity || attractions > kMaxAttractionsPerCity)
            Fail(path, "expected " + std::to_string(kMinAttractionsPerCity) + " to " +
                           std::to_string(kMaxAttractionsPerCity) + " attractions, found " +
                           std::to_string(attractions));
        return out;
    }

    BuildingContent Building(const json& node, const std::string& path) const {
        Fields(node, path, {"footprint", "height", "tag", "kind", "name"}, {"footprint", "height"});
        BuildingContent b;
        std::string at = Member(path, "footprint");
        const json& v = Numbers(node["footprint"], at, 4, "[x, z, width, depth] numbers");
        // The same order as for tap targets: a width or depth of 0 is reported before a coordinate
        // out of range.
        for (size_t k : {2u, 3u})
            if (Number(v[k], Item(at, k)) <= 0) Fail(at, "the width and depth must be above 0");
        b.x = Coordinate(v[0], Item(at, 0));
        b.z = Coordinate(v[1], Item(at, 1));
        b.width = Size(v[2], Item(at, 2), kMaxBuildingSide, "a building's side");
        b.depth = Size(v[3], Item(at, 3), kMaxBuildingSide, "a building's side");
        // x and z are the footprint's centre, so a centre within the ground is not enough. A
        // building at x -90 with width 30 reaches 90 + 15 = 105 units out; taking abs of the
        // centre covers both sides with one test.
        if (std::abs(b.x) + b.width / 2 > kCityHalfExtent ||
            std::abs(b.z) + b.depth / 2 > kCityHalfExtent)
            Fail(at, "the footprint reaches past the city's ground (" + Shown(kCityHalfExtent) +
                         " units from the centre)");
        b.height =
            Size(node["height"], Member(path, "height"), kMaxBuildingHeight, "a building's height");
        // A tag that is present must be exactly "Attraction"; leaving it out is how an ordinary
        // building is written.
        if (node.contains("tag")) {
            if (Text(node["tag"], Member(path, "tag")) != "Attraction")
                Fail(Member(path, "tag"), "the only tag is \"Attraction\"");
            b.attraction = true;
        }
        if (node.contains("kind")) {
            b.kind = Text(node["kind"], Member(path, "kind"));
            bool known = false;
            // The kind is looked up in BuildingKinds() only when the file gives one; otherwise the
            // struct's default stays.
            for (const auto& k : BuildingKinds()) known = known || k == b.kind;
            if (!known)
                Fail(Member(path, "kind"),
                     "unknown building kind \"" + engine::Excerpt(b.kind) + "\"");
        }
        if (node.contains("name")) b.name = Text(node["name"], Member(path, "name"));
        // The attraction rules come last, when tag, kind and name have all been read. They test
        // the struct and not the node, so a default kind left by a missing field is judged too.
        if (b.attraction && b.kind == "Block")
            Fail(Member(path, "kind"), "an attraction needs a kind other than \"Block\"");
        if (b.attraction && b.name.empty())
            Fail(Member(path, "name"), "an attraction needs a name");
        return b;
    }

    std::string file_;
};

// The parser's message without its error number, and with the text it last read (which may
// be most of the file) cut short.
std::string ParserMessage(std::string what) {
    auto at = what.find("] ");
    if (at != std::string::npos) what = what.substr(at + 2);
    const std::string mark = "last read: '";
    size_t begin = what.find(mark);
    // Without a quoted text there is nothing long to cut, so the message goes out as it is.
    if (begin == std::string::npos) return what;
    begin += mark.size();
    // Searched from the back, because the quoted part comes from the file and could itself contain
    // these characters.
    size_t end = what.rfind("'; expected ");
    // When no expectation follows, the closing quote should be the last character of the message.
    if (end == std::string::npos || end < begin) end = what.size() - 1;
    // With no closing quote where one should be, the parts cannot be told apart, and the whole
    // message is shortened instead. end < begin covers a message that stops right after the
    // opening quote.
    if (end < begin || what[end] != '\'') return engine::Excerpt(what);
    // begin is the first quoted character and end the closing quote, so both quotes and the
    // "expected" part survive and only the text between them is shortened.
    return what.substr(0, begin) + engine::Excerpt(what.substr(begin, end - begin)) +
           what.substr(end);
}

// Takes either case, so 'b' and 'B' both give 11; -1 marks a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ParseContentColor(const std::string& text, ContentColor& out) {
    // The exact length makes the reads of text[1] to text[6] below valid, and rules out short
    // forms such as "#FFF".
    if (text.size() != 7 || text[0] != '#') return false;
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = HexDigit(text[i + 1])) < 0) return false;
    // Reached only with six good digits, so out keeps its old value on failure. Each pair makes a
    // byte: "#1A2B3C" gives 1 * 16 + 10 = 26, then 43 and 60.
    out = {std::uint8_t(v[0] * 16 + v[1]), std::uint8_t(v[2] * 16 + v[3]),
           std::uint8_t(v[4] * 16 + v[5])};
    return true;
}

// Lays a uniform Catmull-Rom spline through the control points as a closed loop. The curve passes
// through each of them: control point i is the sample at index i * samplesPerSegment, so 4 points
// with 8 samples each give 32 points, with control point 2 at index 16.
std::vector<GroundPoint> SmoothClosedPath(const std::vector<GroundPoint>& control,
                                          int samplesPerSegment) {
    const size_t n = control.size();
    // Fewer than three points make no loop to smooth and come back unchanged. The test also keeps
    // n from being 0 in the modulo below, and samplesPerSegment positive for the reserve.
    if (n < 3 || samplesPerSegment < 1) return control;
    std::vector<GroundPoint> out;
    out.reserve(n * samplesPerSegment);
    auto at = [&](size_t i) { return control[i % n]; };
    for (size_t i = 0; i < n; ++i) {
        // The segment runs from p1 to p2; p0 and p3 shape its ends, the slope at p1 being (p2 -
        // p0) / 2. Adding n before taking 1 keeps the unsigned index from going below 0: with n 4
        // and i 0, p0 is control point 3.
        GroundPoint p0 = at(i + n - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // t stops short of 1, because the segment's end is the next segment's first sample. With 4
        // samples t is 0, 0.25, 0.5 and 0.75, and no point comes twice.
        for (int k = 0; k < samplesPerSegment; ++k) {
            float t = float(k) / samplesPerSegment, t2 = t * t, t3 = t2 * t;
            // At t 0 this is b itself. Halfway the weights are -1/16, 9/16, 9/16 and -1/16, so 0,
            // 10, 10, 0 gives 11.25: the curve can bulge past its control points.
            auto blend = [&](float a, float b, float c, float d) {
                return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                               (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.z, p1.z, p2.z, p3.z)});
        }
    }
    return out;
}

// The modulo adds the side from the last point back to the first, so a square of side 10 measures
// 40. An empty loop or a single point gives 0.
float ClosedPathLength(const std::vector<GroundPoint>& loop) {
    float length = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        GroundPoint a = loop[i], b = loop[(i + 1) % loop.size()];
        length += std::hypot(b.x - a.x, b.z - a.z);
    }
    return length;
}

CityContent LoadCity(const std::filesystem::path& file) {
    // Made before the file is read, so that reading and parsing errors go through Fail too and
    // carry the file's name.
    CityReader reader(file.string());
    engine::SmallFile text;
    try {
        text = engine::ReadSmallFile(file, kMaxCityFileBytes);
    } catch (const engine::FileReadError& e) {
        reader.Fail("", std::string("cannot be read: ") + e.what());
    }
    // Tested before parsing: a text cut at the limit would otherwise be reported as broken JSON,
    // hiding the real cause.
    if (!text.complete)
        reader.Fail("", "cannot be read: it is larger than " + std::to_string(kMaxCityFileBytes) +
                            " bytes, far more than a city needs");
    json root;
    try {
        // The catch takes the library's base exception because not every failure is a syntax
        // error: a number too large for a double, such as 1e999, is thrown as an out-of-range
        // error.
        root = json::parse(text.bytes);
    } catch (const json::exception& e) {
        reader.Fail("", "not valid JSON: " + ParserMessage(e.what()));
    }
    return reader.Read(root);
}

// One bad file ends the whole load with its error. On success city i stands at index i and has id
// i, so the id can serve as the index.
std::vector<CityContent> LoadAllCities(const std::filesystem::path& folder) {
    std::vector<CityContent> cities;
    for (int i = 0; i < GameData::kCities; ++i) {
        char name[16];
        // The number is padded to two digits: city 3 is read from "city03.json".
        std::snprintf(name, sizeof name, "city%02d.json", i);
        std::filesystem::path file = folder / name;
        cities.push_back(LoadCity(file));
        if (cities.back().id != i)
            throw ContentError(file.string(), "id",
                               "expected " + std::to_string(i) + " to match the file name");
        // Only cities loaded earlier are compared, so a repeated name is reported against the
        // later file.
        for (int k = 0; k < i; ++k)
            if (cities[k].name == cities[i].name)
                throw ContentError(file.string(), "name",
                                   "the same name as city " + std::to_string(k));
    }
    return cities;
}

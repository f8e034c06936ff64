// The real game on a save holding values it never writes. Every key of the key table takes each
// kind of bad value, put straight into a real prefs.sqlite by a connection of the test's own:
// ints out of range, numbers of another type or as text, NaN and infinities, a 10 MB text, a
// blob, a type name of another version. The game then starts on the file, plays a few hundred
// frames with its main buttons pressed, visits the world map and comes back. It must quit with
// exit 0 and nothing on standard error (where a crash or a sanitizer speaks), and leave the save
// where it was: one odd value is no reason to set the player's game aside.
//
// `make test` runs a seeded sample: per kind, one index of every row of the key table. The
// environment changes it: LOOPLINE_FAULT_SEED=N draws other indices and values (default 1),
// LOOPLINE_FAULTS=all runs every key (`make fuzz`), LOOPLINE_FAULT_JOBS=N runs that many games at
// a time, LOOPLINE_FAULT_KEY=K runs key K alone. Each kind also draws one picture into
// tampered-store/ of the working folder (the build folder under ctest), to be looked at.
#include <cairo.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LooplineProcess.h"
#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using app_tests::Finished;
using app_tests::LooplineProcess;
using testing_support::TempDir;
using Rng = std::mt19937_64;
using KeyType = PrefKeys::Type;

// A game that has not quit by then hangs: a sanitized run takes a few seconds at most.
constexpr int kSafetySeconds = 60;
constexpr int kShotWidth = 540, kShotHeight = 960;
const char* const kClock = "2026-01-15T12:00:00";

// One value as the file holds it: the type column, and the value column in its SQL type.
struct Stored {
    enum class Sql { Null, Integer, Real, Text, Blob };
    std::string type;
    Sql sql = Sql::Null;
    int64_t integer = 0;
    double real = 0;
    std::string bytes;  // text or blob
};

Stored Integer(std::string type, int64_t v) {
    return {std::move(type), Stored::Sql::Integer, v, 0, {}};
}
Stored Real(std::string type, double v) {
    return {std::move(type), Stored::Sql::Real, 0, v, {}};
}
Stored Text(std::string type, std::string v) {
    return {std::move(type), Stored::Sql::Text, 0, 0, std::move(v)};
}
Stored Blob(std::string type, std::string v) {
    return {std::move(type), Stored::Sql::Blob, 0, 0, std::move(v)};
}

std::string Describe(const Stored& v) {
    std::ostringstream s;
    s << "type '" << v.type << "', ";
    switch (v.sql) {
        case Stored::Sql::Null:
            s << "NULL";
            break;
        case Stored::Sql::Integer:
            s << "integer " << v.integer;
            break;
        case Stored::Sql::Real:
            s << "real " << v.real << (std::isnan(v.real) ? " (SQLite keeps it as NULL)" : "");
            break;
        case Stored::Sql::Text:
            if (v.bytes.size() <= 40)
                s << "text '" << v.bytes << "'";
            else
                s << "text of " << v.bytes.size() << " bytes";
            break;
        case Stored::Sql::Blob:
            s << "blob of " << v.bytes.size() << " bytes";
            break;
    }
    return s.str();
}

const char* Own(KeyType t) {
    switch (t) {
        case KeyType::Int:
            return "int";
        case KeyType::Float:
            return "float";
        case KeyType::String:
            return "string";
    }
    return "int";
}

template <typename T>
T Pick(Rng& rng, std::initializer_list<T> from) {
    return *(from.begin() + rng() % from.size());
}

std::string Digits(Rng& rng, size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = static_cast<char>('0' + rng() % 10);
    if (n > 0 && s[0] == '0') s[0] = '7';
    return s;
}

// One kind of bad value, made for a key of the given type.
struct Kind {
    const char* name;
    const char* pictureRow;  // a row of the key table where the value shows on the city screen
    Stored (*make)(KeyType, Rng&);
};

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

const Kind kKinds[] = {
    {"Negative", "Money",
     [](KeyType t, Rng& r) {
         const int n = Pick(r, {-1, -2, -3, -5, -12, -49, -60, -1000, -65536});
         if (t == KeyType::Int) return Integer("int", n);
         if (t == KeyType::Float) return Real("float", n - 0.25);
         return Text("string", std::to_string(n));
     }},
    {"Zero", "Level",
     [](KeyType t, Rng& r) {
         if (t == KeyType::Int) return Integer("int", 0);
         if (t == KeyType::Float) return Real("float", Pick(r, {0.0, -0.0}));
         return Text("string", "");
     }},
    {"Huge", "TicketPriceCoefficient",
     [](KeyType t, Rng& r) {
         if (t == KeyType::Int) return Integer("int", 1000000 + r() % (INT_MAX - 1000000));
         if (t == KeyType::Float) return Real("float", std::ldexp(1.0, 40 + r() % 87));
         return Text("string", Digits(r, 1000));
     }},
    {"IntMin", "TrainSpeedUpgradeCoefficients",
     [](KeyType t, Rng&) {
         if (t == KeyType::Int) return Integer("int", INT_MIN);
         if (t == KeyType::Float) return Real("float", -kFloatMax);
         return Text("string", std::to_string(INT_MIN));
     }},
    {"IntMax", "TracksAmountInCity",
     [](KeyType t, Rng&) {
         if (t == KeyType::Int) return Integer("int", INT_MAX);
         if (t == KeyType::Float) return Real("float", kFloatMax);
         return Text("string", std::to_string(INT_MAX));
     }},
    // Numbers no int or float of the game can hold: another program or version wrote them.
    {"PastItsType", "StationsAmount",
     [](KeyType t, Rng& r) {
         if (t == KeyType::Float)
             return Real("float", Pick(r, {1.0, -1.0}) * std::ldexp(1.0, 129 + r() % 890));
         const int64_t wide = Pick<int64_t>(r, {int64_t{1} << 32, (int64_t{1} << 31) + 7,
                                                -(int64_t{1} << 40) - 1, INT64_MAX, INT64_MIN});
         return Integer(Own(t), wide);
     }},
    // The key written by the game as another of its types.
    {"OtherTypeNumber", "TrainsAmount",
     [](KeyType t, Rng& r) {
         if (t == KeyType::Float) return Integer("int", static_cast<int64_t>(r() % 100));
         return Real("float", 0.5 + static_cast<double>(r() % 100));
     }},
    {"OtherTypeText", "XP",
     [](KeyType t, Rng& r) {
         if (t == KeyType::String) return Integer("int", static_cast<int64_t>(r() % 100));
         return Text("string", Digits(r, 1 + r() % 3));
     }},
    // The right type name over a value of another SQL type, as a hand edit leaves it.
    {"SqlRealInRow", "Gems",
     [](KeyType t, Rng& r) {
         if (t == KeyType::Float) return Integer("float", static_cast<int64_t>(r() % 100));
         return Real(Own(t), 2.75 + static_cast<double>(r() % 50));
     }},
    {"SqlTextInRow", "PrestigeLevel",
     [](KeyType t, Rng& r) {
         using std::string_literals::operator""s;
         if (t == KeyType::String) return Text("string", "\xff\xfe not a time \0 at all"s);
         return Text(Own(t), Digits(r, 2) + Pick(r, {"abc", ".5e3", " ", "e999"}));
     }},
    {"NaN", "MoneyCoefficient",
     [](KeyType t, Rng&) { return Real(Own(t), std::numeric_limits<double>::quiet_NaN()); }},
    {"PlusInfinity", "TrainSpeedUpgradeCoefficients",
     [](KeyType t, Rng&) { return Real(Own(t), kInf); }},
    {"MinusInfinity", "DoubleElapsedSeconds", [](KeyType t, Rng&) { return Real(Own(t), -kInf); }},
    {"TenMegabyteText", "LastSession",
     [](KeyType t, Rng& r) { return Text(Own(t), Digits(r, 10 << 20)); }},
    {"Blob", "CurrentValues",
     [](KeyType t, Rng& r) {
         std::string bytes(1 + r() % 64, '\0');
         for (char& c : bytes) c = static_cast<char>(r() % 4 == 0 ? 0 : r());
         return Blob(Own(t), bytes);
     }},
    {"UnknownTypeName", "SelectedCity",
     [](KeyType t, Rng& r) {
         return Integer(Pick(r, {"integer", "double", "Int", "", "text"}),
                        t == KeyType::Int ? 7 : 1);
     }},
};

// Every key of the table with its type, row by row.
struct Row {
    std::string name;
    KeyType type;
    std::vector<std::string> keys;
};

std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const PrefKeys::Entry& e : PrefKeys::Table()) {
        Row row{std::string(e.name), e.type, {}};
        if (e.last < 0)
            row.keys.push_back(row.name);
        else
            for (int i = e.first; i <= e.last; ++i)
                row.keys.push_back(PrefKeys::Indexed(e.name, i));
        rows.push_back(std::move(row));
    }
    return rows;
}

// A draw that depends only on the seed and the words given, so that a case repeats alone and
// whatever else runs beside it.
Rng CaseRng(uint64_t seed, const std::string& a, const std::string& b) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : a + '\n' + b) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                      static_cast<uint32_t>(h), static_cast<uint32_t>(h >> 32)};
    return Rng(seq);
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

uint64_t Seed() {
    const std::string text = Env("LOOPLINE_FAULT_SEED");
    return text.empty() ? 1 : std::stoull(text);
}

struct Case {
    std::string key;
    KeyType type;
    bool picture = false;
};

// How many of a row's first keys the screen of the first city shows: its own city's, its lines,
// the lowest digit groups of an amount.
size_t ShownKeys(const Row& row) {
    const size_t n = row.keys.size();
    if (n == GameData::kCities) return 1;
    if (n == GameData::kLines) return GameData::kLines / GameData::kCities;
    if (n == PrefKeys::kDigitGroups) return 4;
    return n;
}

std::vector<Case> Cases(const Kind& kind, uint64_t seed) {
    const bool all = Env("LOOPLINE_FAULTS") == "all";
    const std::string only = Env("LOOPLINE_FAULT_KEY");
    std::vector<Case> cases;
    for (const Row& row : Rows()) {
        Rng rng = CaseRng(seed, row.name, kind.name);
        const bool picture = row.name == kind.pictureRow;
        const size_t pick = rng() % (picture ? ShownKeys(row) : row.keys.size());
        for (size_t i = 0; i < row.keys.size(); ++i) {
            // One key asked for by name runs whether the sample holds it or not.
            if (only.empty() ? !all && i != pick : row.keys[i] != only) continue;
            cases.push_back({row.keys[i], row.type, picture && i == pick});
        }
    }
    return cases;
}

// Where the main controls of the city screen are, read from the real scene on a fresh store:
// on a damaged save some are hidden, which a press by name would stop the script for, while a
// tap there is what a player's finger does.
struct Layout {
    std::vector<std::pair<std::string, engine::Vec2>> points;
    std::string TapAt(const std::string& name) const {
        for (const auto& [n, p] : points)
            if (n == name)
                return "# " + name + "\ntap " + std::to_string(std::lround(p.x)) + " " +
                       std::to_string(std::lround(p.y)) + "\n";
        ADD_FAILURE() << name << " was not measured";
        return "";
    }
};

Layout MeasureLayout() {
    ResetGameWideState();
    Layout layout;
    {
        testing_support::TestWorld w;
        RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
        w.engine().LoadScene("Game");
        do w.RunFrames(1);
        while (w.engine().loadPending() || w.engine().sceneFrames() < 1);
        auto measure = [&](const std::string& name) {
            engine::GameObject& o = w.scene().Lookup(name);
            const engine::Rect r = o.GetComponent<engine::UiRect>()->CanvasRect();
            layout.points.push_back({name, {r.x + r.w / 2, r.y + r.h / 2}});
        };
        for (const char* name : {"TrackUpgButt0", "LevelUpButton", "TakeLevelUpBut",
                                 "MissionsWindow/MissionPanel0/ClaimBut",
                                 "MissionsWindow/MissionPanel1/SkipBut", "SponsorCloseBut"})
            measure(name);
        w.scene().Lookup("TrackUpgButt0").GetComponent<engine::Button>()->Click();
        w.RunFrames(1);
        for (const char* name : {"StationsAmountUpgBut", "TrainsAmountUpgBut", "PrestigeUpgBut",
                                 "TrackUpgPanelCloseBut"})
            measure(name);
    }
    ResetGameWideState();
    return layout;
}

std::string PlayScript(const Layout& at) {
    std::string s = "# The city screen's main controls, the world map and back.\n";
    s += "frames 120\n";
    s += "press TicketPriceUpgBut\npress TrainSpeedUpgBut\npress TracksAmountUpgBut\n";
    // The first line's panel: its upgrades, or its prestige once the line is full.
    s += at.TapAt("TrackUpgButt0") + "frames 10\n";
    s += at.TapAt("StationsAmountUpgBut") + at.TapAt("TrainsAmountUpgBut");
    s += at.TapAt("PrestigeUpgBut") + at.TapAt("TrackUpgPanelCloseBut") + "frames 10\n";
    // The level-up, where the bar is full.
    s += at.TapAt("LevelUpButton") + at.TapAt("TakeLevelUpBut");
    // A claim where the mission is done; a skip asks for the sponsor card, which can be closed
    // once its five seconds have run.
    s += "press MissionsBut\n" + at.TapAt("MissionsWindow/MissionPanel0/ClaimBut");
    s += at.TapAt("MissionsWindow/MissionPanel1/SkipBut") + "wait 6\n";
    s += at.TapAt("SponsorCloseBut") + "press MissionsWindowCloseBut\n";
    // A million, a level-up whatever the bar shows, and a tap on the city.
    s += "key N\nkey F12\npress QuickProgressBut\npress DevPanelCloseBut\n";
    s += "tap 540 800\nframes 120\n";
    s += "press WorldMapBut\nframes 60\ndrag 540 900 200 900\nframes 60\n";
    s += "press HomeBut\nframes 60\n";
    return s;
}

void WriteStored(const fs::path& file, const std::string& key, const Stored& v) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                                 "value = excluded.value",
                                 -1, &s, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, v.type.data(), static_cast<int>(v.type.size()), SQLITE_STATIC);
    switch (v.sql) {
        case Stored::Sql::Null:
            sqlite3_bind_null(s, 3);
            break;
        case Stored::Sql::Integer:
            sqlite3_bind_int64(s, 3, v.integer);
            break;
        case Stored::Sql::Real:
            sqlite3_bind_double(s, 3, v.real);
            break;
        case Stored::Sql::Text:
            sqlite3_bind_text(s, 3, v.bytes.data(), static_cast<int>(v.bytes.size()),
                              SQLITE_STATIC);
            break;
        case Stored::Sql::Blob:
            sqlite3_bind_blob(s, 3, v.bytes.data(), static_cast<int>(v.bytes.size()),
                              SQLITE_STATIC);
            break;
    }
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(s);
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

// What is wrong with a picture the game drew, or "".
std::string CheckPicture(const fs::path& png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    std::string wrong;
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        wrong = "no picture: " + std::string(cairo_status_to_string(cairo_surface_status(s)));
    } else if (cairo_image_surface_get_width(s) != kShotWidth ||
               cairo_image_surface_get_height(s) != kShotHeight) {
        wrong = "the picture is " + std::to_string(cairo_image_surface_get_width(s)) + "x" +
                std::to_string(cairo_image_surface_get_height(s));
    } else {
        // A drawn screen has its map, its roads, its panels and their texts: many colours.
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        std::set<uint32_t> colours;
        for (int y = 0; y < kShotHeight; y += 7)
            for (int x = 0; x < kShotWidth; x += 7)
                colours.insert(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4));
        if (colours.size() < 50)
            wrong = "the picture holds only " + std::to_string(colours.size()) + " colours";
    }
    cairo_surface_destroy(s);
    return wrong;
}

// The files a store set aside as damaged.
int MovedAside(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        n += e.path().filename().string().starts_with("prefs.sqlite.broken-");
    return n;
}

class TamperedStoreTest : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() {
        files_ = new TempDir;
        script_ = files_->str() + "/play.script";
        app_tests::WriteFile(script_, PlayScript(MeasureLayout()));
        app_tests::WriteFile("/tmp/fs-play.script", PlayScript(MeasureLayout()));
        // The save of a game under way, with cash for the presses to spend.
        const std::string start = files_->str() + "/start.script";
        app_tests::WriteFile(start, "set Money2 int 5\nframes 30\n");
        baseline_ = files_->path() / "baseline";
        fs::create_directories(baseline_);
        Finished f = app_tests::RunLoopline(
            {"--headless", "--script", start, "--data-dir", baseline_.string(), "--clock", kClock});
        ASSERT_EQ(f.exitCode, 0) << f.err;
    }
    static void TearDownTestSuite() {
        delete files_;
        files_ = nullptr;
    }

    // One game on the baseline save with `key` tampered with.
    struct Run {
        Case c;
        Stored value;
        std::unique_ptr<TempDir> dir;
        std::unique_ptr<LooplineProcess> game;
        fs::path picture;
    };

    std::unique_ptr<Run> Start(const Case& c, const Kind& kind, uint64_t seed) {
        auto run = std::make_unique<Run>();
        run->c = c;
        Rng rng = CaseRng(seed, c.key, kind.name);
        run->value = kind.make(c.type, rng);
        run->dir = std::make_unique<TempDir>();
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
            if (fs::exists(baseline_ / name))
                fs::copy_file(baseline_ / name, run->dir->path() / name);
        WriteStored(run->dir->path() / "prefs.sqlite", c.key, run->value);
        std::vector<std::string> args = {"--headless",         "--script",      script_,
                                         "--data-dir",         run->dir->str(), "--seed",
                                         std::to_string(seed), "--clock",       kClock};
        if (c.picture) {
            const fs::path folder = fs::current_path() / "tampered-store";
            fs::create_directories(folder);
            run->picture = folder / (std::string(kind.name) + "-" + c.key + ".png");
            fs::remove(run->picture);
            args.insert(args.end(),
                        {"--screenshot", run->picture.string(), "--size",
                         std::to_string(kShotWidth) + "x" + std::to_string(kShotHeight)});
        }
        run->game = std::make_unique<LooplineProcess>(args);
        return run;
    }

    // What went wrong with a run, or "".
    static std::string Finish(Run& run) {
        Finished f = run.game->Wait(kSafetySeconds);
        std::string wrong;
        if (f.signal != 0)
            wrong += "ended by signal " + std::to_string(f.signal) +
                     (f.signal == 9 ? " (still running after the safety bound: a hang)" : "") +
                     "; ";
        else if (f.exitCode != 0)
            wrong += "exit code " + std::to_string(f.exitCode) + "; ";
        if (!f.err.empty()) wrong += "standard error: " + f.err.substr(0, 3000) + "; ";
        if (MovedAside(run.dir->path()) != 0) wrong += "the save was set aside as damaged; ";
        if (wrong.empty() && !run.picture.empty()) {
            const std::string picture = CheckPicture(run.picture);
            if (!picture.empty()) wrong += picture + " in " + run.picture.string() + "; ";
        }
        return wrong;
    }

    static TempDir* files_;
    static std::string script_;
    static fs::path baseline_;
};

TempDir* TamperedStoreTest::files_ = nullptr;
std::string TamperedStoreTest::script_;
fs::path TamperedStoreTest::baseline_;

TEST_P(TamperedStoreTest, TheGameStartsPlaysAndQuitsCleanly) {
    const Kind& kind = kKinds[GetParam()];
    const uint64_t seed = Seed();
    const std::vector<Case> cases = Cases(kind, seed);
    if (Env("LOOPLINE_FAULT_KEY").empty()) {
        const auto pictures =
            std::count_if(cases.begin(), cases.end(), [](const Case& c) { return c.picture; });
        EXPECT_EQ(pictures, 1) << kind.pictureRow << " is no row of the key table";
    }
    const std::string jobsText = Env("LOOPLINE_FAULT_JOBS");
    const size_t jobs = jobsText.empty() ? 1 : std::max(1, std::stoi(jobsText));
    // A few games at a time: started together, waited for in order.
    std::deque<std::unique_ptr<Run>> running;
    size_t next = 0;
    while (next < cases.size() || !running.empty()) {
        while (next < cases.size() && running.size() < jobs)
            running.push_back(Start(cases[next++], kind, seed));
        std::unique_ptr<Run> run = std::move(running.front());
        running.pop_front();
        const std::string wrong = Finish(*run);
        if (!wrong.empty())
            ADD_FAILURE() << "key " << run->c.key << ", kind " << kind.name << ", seed " << seed
                          << " (stored " << Describe(run->value) << "): " << wrong
                          << "\nagain alone: LOOPLINE_FAULT_SEED=" << seed
                          << " LOOPLINE_FAULT_KEY=" << run->c.key
                          << " test_app --gtest_filter='*TamperedStore*/" << kind.name << "'";
    }
}

// Saves of several keys at their extremes together, so that the values meet where the game
// multiplies, adds and indexes with them: the map badge's count, the gem train's yield, the
// fares of a line, the cash. The game plays to each of those places and back; no amount it
// shows may be negative.
struct ExtremeSave {
    const char* name;
    std::vector<std::pair<std::string, Stored>> keys;
};

const ExtremeSave kExtremeSaves[] = {
    {"GemsReadyAtIntMaxWithTheGemTrain",
     {{"GemTrainUnlocked", Integer("int", 1)},
      {"UnlockedCity1", Integer("int", 1)},
      {"GemsReady", Integer("int", INT_MAX)}}},
    {"StopNumberAtIntMinWithGemsWaiting",
     {{"GemTrainUnlocked", Integer("int", 1)},
      {"UnlockedCity1", Integer("int", 1)},
      {"GemsReady", Integer("int", 1)},
      {"StopNum", Integer("int", INT_MIN)}}},
    {"StopNumberAtIntMaxAndGemsAtIntMax",
     {{"GemTrainUnlocked", Integer("int", 1)},
      {"UnlockedCity1", Integer("int", 1)},
      {"GemsReady", Integer("int", 1)},
      {"StopNum", Integer("int", INT_MAX)},
      {"Gems", Integer("int", INT_MAX)}}},
    {"PrestigeLevelAtIntMinOnEveryLine",
     {{"TracksAmountInCity0", Integer("int", 5)},
      {"PrestigeLevel0", Integer("int", INT_MIN)},
      {"PrestigeLevel1", Integer("int", INT_MIN)},
      {"PrestigeLevel4", Integer("int", INT_MIN)}}},
    {"TheLargestCoefficientsOnAFullLine",
     {{"MoneyCoefficient", Real("float", kFloatMax)},
      {"Multiplier", Real("float", kFloatMax)},
      {"MultiplierSeconds", Real("float", kFloatMax)},
      {"PrestigeLevel0", Integer("int", INT_MAX)},
      {"TrainsAmount0", Integer("int", INT_MAX)},
      {"StationsAmount0", Integer("int", INT_MAX)},
      {"TicketPriceCoefficient0", Integer("int", INT_MAX)},
      {"TrainSpeedUpgradeCoefficients0", Real("float", kFloatMax)}}},
    {"EveryDigitGroupAtIntMax",
     {{"Money0", Integer("int", INT_MAX)},
      {"Money48", Integer("int", INT_MAX)},
      {"XP0", Integer("int", INT_MAX)},
      {"XP1", Integer("int", INT_MAX)},
      {"Level", Integer("int", INT_MAX)}}},
    {"EveryDigitGroupAtIntMin",
     {{"Money0", Integer("int", INT_MIN)},
      {"Money1", Integer("int", INT_MIN)},
      {"XP0", Integer("int", INT_MIN)},
      {"Level", Integer("int", INT_MIN)},
      {"Gems", Integer("int", INT_MIN)}}},
};

const char* const kExtremesScript =
    "scene Game\nframes 900\nprint MoneyText\nprint WorldMapCounterText\n"
    "press WorldMapBut\nframes 60\nprint MoneyText\n"
    "press HomeBut\nframes 240\nprint MoneyText\nprefs Money\nprefs Gems\n";
// Where the gems wait, the map's gem panel too.
const char* const kGemsScript =
    "scene Game\nframes 60\nprint WorldMapCounterText\npress WorldMapBut\nframes 60\n"
    "press CollectButton\nframes 10\npress GemsCollectBut\nframes 10\nprint MoneyText\n"
    "press HomeBut\nframes 60\nprint MoneyText\nprefs Money\nprefs Gems\n";

TEST_F(TamperedStoreTest, KeysAtTheirExtremesTogetherPlayWithNoAmountNegative) {
    struct Game {
        const ExtremeSave* save;
        std::unique_ptr<TempDir> dir;
        std::unique_ptr<LooplineProcess> process;
    };
    std::vector<Game> games;
    for (const ExtremeSave& save : kExtremeSaves) {
        Game g{&save, std::make_unique<TempDir>(), nullptr};
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
            if (fs::exists(baseline_ / name)) fs::copy_file(baseline_ / name, g.dir->path() / name);
        bool gems = false;
        for (const auto& [key, value] : save.keys) {
            WriteStored(g.dir->path() / "prefs.sqlite", key, value);
            gems = gems || key == "GemsReady";
        }
        const fs::path script = g.dir->path() / "play.script";
        app_tests::WriteFile(script.string(), gems ? kGemsScript : kExtremesScript);
        g.process = std::make_unique<LooplineProcess>(
            std::vector<std::string>{"--headless", "--script", script.string(), "--data-dir",
                                     g.dir->str(), "--clock", kClock});
        games.push_back(std::move(g));
    }
    for (Game& g : games) {
        SCOPED_TRACE(g.save->name);
        Finished f = g.process->Wait(kSafetySeconds);
        EXPECT_EQ(f.signal, 0);
        EXPECT_EQ(f.exitCode, 0);
        EXPECT_EQ(f.err, "");
        EXPECT_EQ(MovedAside(g.dir->path()), 0);
        std::istringstream lines(f.out);
        int amounts = 0;
        for (std::string line; std::getline(lines, line);) {
            // The amounts shown, and the cash and gems stored (`prefs`: key, type, value).
            const bool shown =
                line.starts_with("MoneyText: ") || line.starts_with("WorldMapCounterText: ");
            const bool stored = line.starts_with("Money") || line.starts_with("Gems\t");
            if (!shown && !stored) continue;
            ++amounts;
            EXPECT_EQ(line.find('-'), std::string::npos) << line;
        }
        EXPECT_GE(amounts, 4) << f.out;
    }
}

INSTANTIATE_TEST_SUITE_P(TamperedStore, TamperedStoreTest,
                         ::testing::Range(0, static_cast<int>(std::size(kKinds))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kKinds[info.param].name);
                         });

}  // namespace

// The game in a real window on a virtual display of its own: it comes up and plays, and it
// quits cleanly, with the store on disk, when the window is closed or a stop signal arrives.
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "app/LooplineProcess.h"
#include "app/VirtualDisplay.h"
#include "app/WindowRunner.h"
#include "economy/CostsData.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "render/cairo/CairoCanvas.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using app_tests::Finished;
using app_tests::LooplineProcess;
using app_tests::VirtualDisplay;
using testing_support::TempDir;

constexpr const char* kClock = "2026-01-31T08:00:00";

// No healthy run comes near this: it only keeps a broken one from stalling the suite.
constexpr auto kSafety = std::chrono::seconds(60);

// One int of the store, read the way another program would while the game runs.
std::optional<long> StoredInt(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<long> found;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND type = 'int'", -1,
                               &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW) found = sqlite3_column_int64(q, 0);
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return found;
}

std::string LastLine(std::string s) {
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s.substr(s.rfind('\n') + 1);
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (VirtualDisplay::XvfbPath().empty()) GTEST_SKIP() << "Xvfb is not installed";
        display = std::make_unique<VirtualDisplay>();
        ASSERT_TRUE(display->ok()) << display->error();
    }

    std::unique_ptr<LooplineProcess> Play(const fs::path& data) {
        return std::make_unique<LooplineProcess>(
            std::vector<std::string>{"--data-dir", data.string(), "--ready-line", "--clock",
                                     kClock},
            std::map<std::string, std::string>{
                {"DISPLAY", display->name()}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}});
    }

    // Waits until the running game has committed `cash` in fares to disk: proof that it plays
    // and that a frame's changes reach the file while it runs.
    static bool WaitForFares(const fs::path& data, int cash) {
        auto giveUp = std::chrono::steady_clock::now() + kSafety;
        while (std::chrono::steady_clock::now() < giveUp) {
            if (StoredInt(data / "prefs.sqlite", "Money0").value_or(0) >= cash) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    TempDir dir;
    std::unique_ptr<VirtualDisplay> display;
};

// One way of closing the game; each runs as a test of its own, on its own display and data
// folder, so that they run side by side.
struct Closing {
    const char* name;
    int signal;  // 0: the window's close button
};

void PrintTo(const Closing& c, std::ostream* out) {
    *out << c.name;
}

class WindowClosingTest : public WindowTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(WindowClosingTest, QuitsCleanlyWithTheStoreCommitted) {
    const Closing& c = GetParam();
    fs::path data = dir.path() / "data";
    {
        // Line 0 with every station and three trains earns a few fares a second, and faster
        // trains bring the first fares within a second or two of real time.
        fs::create_directories(data);
        engine::PreferencesStore store(
            std::make_unique<engine::SqlitePrefsBackend>(data / "prefs.sqlite"));
        store.SetInt("StationsAmount0", 99);
        store.SetInt("TrainsAmount0", 3);
        store.Commit();
        // Four times the speed still moves a train less than a station's zone in the longest
        // frame the game takes (0.1 s), so no station is passed unseen.
        app_tests::WriteFile((data / "remote_config.json").string(), R"({"Train_Speed": 4})");
    }
    auto game = Play(data);
    ASSERT_TRUE(game->WaitForLine("ready")) << game->Wait().err;
    ASSERT_TRUE(WaitForFares(data, 3));
    if (c.signal)
        game->Signal(c.signal);
    else
        ASSERT_TRUE(display->CloseWindow("Loopline"));
    Finished f = game->Wait();
    EXPECT_EQ(f.exitCode, 0) << f.err;
    EXPECT_EQ(f.signal, 0);

    std::string last = LastLine(f.out);
    long frames = 0;
    double seconds = 0;
    int used = 0;
    ASSERT_EQ(std::sscanf(last.c_str(), "window: %ld frames, %lf s, %n", &frames, &seconds, &used),
              2)
        << f.out;
    // Each frame starts a whole frame period after the one before, whatever the display's
    // refresh: the game's real time holds at least that many periods.
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames - 1, seconds / WindowRunner::kFramePeriod * 1.001 + 1)
        << frames << " frames in " << seconds << " s";

    // What the game had when it quit is what the file holds.
    engine::PreferencesStore store(
        std::make_unique<engine::SqlitePrefsBackend>(data / "prefs.sqlite"));
    EXPECT_EQ(last.substr(static_cast<size_t>(used)),
              "scene Game, cash " + CostsData::GetMoneyString(store) + ", gems " +
                  std::to_string(store.GetInt("Gems", 0)) + ", level " +
                  std::to_string(store.GetInt("Level", 1)));
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowClosingTest,
                         ::testing::Values(Closing{"CloseButton", 0}, Closing{"Sigterm", SIGTERM},
                                           Closing{"Sigint", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// The share of the window's pixels within a small step of the same pixel of `shot` in every
// channel; 0 when the sizes differ.
double ShareAlike(const VirtualDisplay::Picture& window, const CairoCanvas& shot) {
    if (window.width != shot.width() || window.height != shot.height() || window.rgb.empty())
        return 0;
    size_t alike = 0;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const uint32_t w = window.rgb[static_cast<size_t>(y * window.width + x)];
            const Rgba8 s = shot.PixelAt(x, y);
            auto near = [](uint32_t a, uint8_t b) { return std::abs(int(a & 0xFF) - b) <= 12; };
            alike += near(w >> 16, s.r) && near(w >> 8, s.g) && near(w, s.b);
        }
    return static_cast<double>(alike) / static_cast<double>(window.rgb.size());
}

TEST_F(WindowTest, TheWindowShowsTheFrameTheGameDrew) {
    // The window's picture reaches the screen whichever way it is presented (a GL texture, or
    // the window's own pixels where GL would run on the processor): it matches a screenshot of
    // the same game at the window's size, trains and their smoke aside.
    const fs::path data = dir.path() / "data", still = dir.path() / "still";
    fs::create_directories(data);
    fs::create_directories(still);
    const std::string png = (dir.path() / "shot.png").string();
    const std::string size = std::to_string(WindowRunner::kWindowWidth) + "x" +
                             std::to_string(WindowRunner::kWindowHeight);
    Finished headless =
        app_tests::RunLoopline({"--headless", "--data-dir", still.string(), "--clock", kClock,
                                "--frames", "60", "--screenshot", png, "--size", size});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    auto shot = CairoCanvas::ReadPng(png);
    ASSERT_NE(shot, nullptr);

    auto game = Play(data);
    ASSERT_TRUE(game->WaitForLine("ready")) << game->Wait().err;
    double best = 0;
    VirtualDisplay::Picture seen;
    auto giveUp = std::chrono::steady_clock::now() + kSafety;
    while (best < 0.9 && std::chrono::steady_clock::now() < giveUp) {
        seen = display->WindowPicture("Loopline");
        best = std::max(best, ShareAlike(seen, *shot));
        if (best < 0.9) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_GE(best, 0.9) << "at best " << best << " alike; window " << seen.width << "x"
                         << seen.height << ", screenshot " << shot->width() << "x"
                         << shot->height();
    game->Signal(SIGTERM);
    EXPECT_EQ(game->Wait().exitCode, 0);
}

TEST_F(WindowTest, WithoutADisplayPlayingIsOneLineAndExitOne) {
    // SDL would fall back to drawing off screen; the game says there is no display instead.
    Finished f = app_tests::RunLoopline(
        {"--data-dir", (dir.path() / "data").string()},
        {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", dir.str()}});
    EXPECT_EQ(f.exitCode, 1);
    EXPECT_EQ(f.err.find('\n'), f.err.size() - 1) << f.err;
    EXPECT_NE(f.err.find("no display"), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("--headless --screenshot"), std::string::npos) << f.err;
    EXPECT_FALSE(fs::exists(dir.path() / "data")) << "the store was opened without a window";
}

}  // namespace

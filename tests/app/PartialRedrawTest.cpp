// Drawing only what changed shows what drawing everything shows: the game is played by script
// while two renderers draw every frame onto canvases of their own, one putting down only the
// pixels that changed, the other the whole picture; the two canvases must agree byte for byte
// after every frame.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "economy/PrefKeys.h"
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#include "platform/GameWide.h"
#include "platform/Scene.h"
#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"
#include "support/TestSupport.h"

namespace {

// A game whose every frame is drawn both ways and compared.
class TwoWayHost : public ScriptHost {
  public:
    TwoWayHost(int w, int h) : partialCanvas_(w, h), wholeCanvas_(w, h) {
        HeadlessRunner::Settings settings;
        settings.dataDir = dir_.path();
        settings.clock = engine::LocalTime{1'800'000'000};
        runner_ = std::make_unique<HeadlessRunner>(settings, log_);
        whole_.SetPartial(false);
    }
    engine::Engine& engine() override { return runner_->engine(); }
    engine::PreferencesStore& prefs() override { return runner_->prefs(); }
    bool RunFrames(long n) override {
        // A frame that differs stops the run: the first difference is the one worth reading.
        for (long i = 0; i < n; ++i) {
            if (!runner_->RunFrames(1)) return false;
            if (drawing && !Compare()) return false;
        }
        return true;
    }

    // The first pixel that differs fails the test, naming the frame; false then.
    bool Compare() {
        const double t = engine().time().realtime;
        partial_.Draw(partialCanvas_, engine().scene(), t);
        whole_.Draw(wholeCanvas_, engine().scene(), t);
        ++drawn;
        if (!partial_.lastWhole()) {
            ++partialFrames;
            double px = 0;
            for (const PixelRect& r : partial_.lastRegion()) px += static_cast<double>(r.w) * r.h;
            redrawnShare +=
                px / (static_cast<double>(partialCanvas_.width()) * partialCanvas_.height());
        }
        const int w = partialCanvas_.width(), h = partialCanvas_.height();
        for (int y = 0; y < h; ++y) {
            const uint8_t* a =
                partialCanvas_.data() + static_cast<size_t>(y) * partialCanvas_.stride();
            const uint8_t* b = wholeCanvas_.data() + static_cast<size_t>(y) * wholeCanvas_.stride();
            if (std::memcmp(a, b, static_cast<size_t>(w) * 4) == 0) continue;
            int x = 0;
            while (std::memcmp(a + 4 * x, b + 4 * x, 4) == 0) ++x;
            const Rgba8 p = partialCanvas_.PixelAt(x, y), q = wholeCanvas_.PixelAt(x, y);
            ADD_FAILURE() << "frame " << engine().time().frameCount << " (drawn " << drawn
                          << "): pixel (" << x << ", " << y << ") is " << int(p.r) << ","
                          << int(p.g) << "," << int(p.b) << "," << int(p.a) << " drawn in part, "
                          << int(q.r) << "," << int(q.g) << "," << int(q.b) << "," << int(q.a)
                          << " drawn whole";
            return false;
        }
        return true;
    }

    void Run(const std::string& text) {
        std::istringstream in(text);
        ScriptRunner(*this, log_).Run(Script::Parse(in, "partial.script"));
    }

    bool drawing = false;
    long drawn = 0, partialFrames = 0;
    double redrawnShare = 0;  // summed over the frames drawn in part

  private:
    testing_support::TempDir dir_;
    std::ostringstream log_;
    std::unique_ptr<HeadlessRunner> runner_;
    SceneRenderer partial_, whole_;
    CairoCanvas partialCanvas_, wholeCanvas_;
};

// A full city: five lines of five trains each, every station, cash for anything.
std::string FullCity(const LevelController& city) {
    std::string s = "set TutorPassed int 1\nset TracksAmountInCity0 int 5\nset Money6 int 1\n";
    for (int line = 0; line < 5; ++line) {
        const auto stations = city.trainSpawners[static_cast<size_t>(line)]->TrackPoints.size();
        s += "set TrainsAmount" + std::to_string(line) + " int 5\n";
        s +=
            "set StationsAmount" + std::to_string(line) + " int " + std::to_string(stations) + "\n";
    }
    return s + "scene Game\nwait 40\n";
}

class PartialRedrawTest : public ::testing::Test {
  protected:
    PartialRedrawTest() { ResetGameWideState(); }
    ~PartialRedrawTest() override { ResetGameWideState(); }
};

TEST_F(PartialRedrawTest, EveryFrameMatchesTheWholePicture) {
    const struct {
        const char* name;
        const char* play;  // after the full city's set-up, drawn frame by frame
        long frames;       // at least this many are drawn
        double partly;     // at least this share of them in part (a pan moves everything)
    } cases[] = {
        {"a busy city, its trains tapped",
         "frames 200\ntap 540 900\ntap 300 700\ntap 800 1200\nframes 200\ntap 540 1100\n"
         "frames 200\n",
         600, 0.9},
        {"every panel opening and closing",
         "press TrackUpgButt0\nframes 30\npress TrackUpgPanelCloseBut\nframes 30\n"
         "press TrackUpgButt3\nframes 30\npress TrackUpgPanelCloseBut\nframes 30\n"
         "press MissionsBut\nframes 30\npress MissionsWindowCloseBut\nframes 30\n"
         "press ShopBut\nframes 30\npress ShopPanelCloseBut\nframes 30\n"
         "press SettingsBut\nframes 30\npress SettingsPanelCloseBut\nframes 30\n"
         "key F12\nframes 30\npress DevPanelCloseBut\nframes 30\n",
         360, 0.7},
        {"the world map while panning",
         "set Level int 60\nset UnlockedCity1 int 1\nscene WorldMap\nframes 30\n"
         "drag 540 400 540 1600\nframes 20\ndrag 540 1600 540 300\nframes 20\n"
         "drag 540 500 540 900\ndrag 540 900 540 1500\nframes 60\nscene Game\nframes 30\n",
         200, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameWideState();
        TwoWayHost game(540, 960);
        const auto* city = game.engine().scene().FindObjectOfType<LevelController>();
        ASSERT_NE(city, nullptr);
        game.Run(FullCity(*city));
        game.drawing = true;
        game.Run(c.play);
        EXPECT_GE(game.drawn, c.frames);
        // The point of it all: frames that put down a small part of the screen.
        EXPECT_GE(static_cast<double>(game.partialFrames),
                  c.partly * static_cast<double>(game.drawn));
        EXPECT_LT(game.redrawnShare / static_cast<double>(game.partialFrames), 0.5);
    }
}

}  // namespace

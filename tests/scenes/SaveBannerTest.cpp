// The save banner of the city scene, drawn by the real renderer while a real save fails: another
// connection holds the file's write lock, as a second copy of the game or a database tool would.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/desktop/DataDir.h"
#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/GameScenes.h"
#include "scenes/SaveBanner.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The banner's red, drawn over whatever lies below it.
bool BannerRed(Rgba8 p) {
    // All three limits must hold: (200, 40, 40) counts as red, (200, 90, 40) does not.
    return p.r > 140 && p.g < 70 && p.b < 70;
}
// The darkest channel decides, so a tinted pixel such as (255, 255, 200) is not white.
bool White(Rgba8 p) {
    return std::min({p.r, p.g, p.b}) >= 225;
}

// Tallies of sampled pixels. The tests compare red and white with fractions of all, so they don't
// depend on the banner's size.
struct Count {
    int red = 0, white = 0, all = 0;
};

// Samples every second pixel both ways, 2 pixels in from the edges. A 100 x 40 rectangle at the
// origin gives 48 x 18 = 864 samples. Canvas coordinates serve directly as pixel positions, which
// relies on the canvas size chosen in Shoot.
Count InRect(const CairoCanvas& c, const engine::Rect& r) {
    Count n;
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.h) - 2; y += 2)
        for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.w) - 2; x += 2) {
            Rgba8 p = c.PixelAt(x, y);
            n.red += BannerRed(p);
            n.white += White(p);
            ++n.all;
        }
    return n;
}

class SaveBannerTest : public ::testing::Test {
  protected:
    SaveBannerTest() {
        ResetGameWideState();
        log.sink = [this](const std::string& line) { lines.push_back(line); };
        // The store reads its time from seconds, which only Run advances, so the test steps
        // through the store's timing without real waiting.
        store = engine::OpenPreferences(dir.path(), log, [this] { return seconds; });
        engine::Services services;
        services.clock = std::make_unique<engine::ManualClock>(engine::LocalTime{1'800'000'000});
        game = std::make_unique<engine::Engine>(*store, std::move(services));
        RegisterGameScenes(*game, {testing_support::ContentDir()});
        game->LoadScene("Game");
    }
    ~SaveBannerTest() override {
        // The engine was built on *store, so it has to go before the store does.
        game.reset();
        store.reset();
        ResetGameWideState();
    }

    // Frames of the game, each with a write of its own as a running game makes.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The counter gives a new value each frame, so there is a fresh change to save all
            // through the run.
            store->SetInt("Frame", ++frame);
            game->Tick(engine::kFixedStep);
            seconds += engine::kFixedStep;
        }
    }
    std::unique_ptr<CairoCanvas> Shoot() {
        auto canvas = std::make_unique<CairoCanvas>(1080, 1920);
        renderer.Draw(*canvas, game->scene(), game->time().realtime);
        return canvas;
    }

    // Declared first and so destroyed last, after the members that work with files in it.
    testing_support::TempDir dir;
    std::vector<std::string> lines;
    engine::Log log;
    double seconds = 0;
    int frame = 0;
    std::unique_ptr<engine::PreferencesStore> store;
    std::unique_ptr<engine::Engine> game;
    SceneRenderer renderer;
};

TEST_F(SaveBannerTest, ShowsWhyTheGameCannotSaveAboveEverythingAndGoesOnceItSaves) {
    Run(60);
    engine::GameObject* banner = game->scene().FindByName("SaveBanner");
    ASSERT_NE(banner, nullptr);
    const auto* text = game->scene().FindByName("SaveBannerText")->GetComponent<engine::Text>();
    const engine::Rect area = banner->GetComponent<engine::UiRect>()->CanvasRect();
    EXPECT_FALSE(banner->activeInHierarchy()) << "saving works";
    EXPECT_LT(InRect(*Shoot(), area).red, InRect(*Shoot(), area).all / 4);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / engine::kPrefsFileName).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, and holds
    // it until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Run(30);
    ASSERT_TRUE(banner->activeInHierarchy());
    EXPECT_EQ(text->text, "Can't save: another program is using the save");
    EXPECT_GE(text->fontSize, 28) << "readable on the 1080 x 1920 screen";
    // On top of every other screen of the scene, the sponsor card included.
    const int own =
        game->scene().FindByName("SaveBannerCanvas")->GetComponent<engine::UiCanvas>()->sortOrder;
    // The banner's own canvas is skipped, since its order could not be less than itself. A tie
    // with another canvas fails too.
    for (const engine::GameObject* o : game->scene().objects())
        if (auto* c = o->GetComponent<engine::UiCanvas>(); c && o->name != "SaveBannerCanvas") {
            EXPECT_LT(c->sortOrder, own) << o->name;
        }
    // With 864 samples, more than 432 must be red and more than 17 white.
    const Count shown = InRect(*Shoot(), area);
    EXPECT_GT(shown.red, shown.all / 2) << "the banner is drawn";
    EXPECT_GT(shown.white, shown.all / 50) << "its words are drawn";
    // 60 frames before the lock and 30 during it: the failing save held none of them back.
    EXPECT_EQ(game->time().frameCount, 90) << "the game runs on";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Run(61);
    EXPECT_FALSE(banner->activeInHierarchy());
    EXPECT_FALSE(store->saveProblem());
    EXPECT_LT(InRect(*Shoot(), area).red, InRect(*Shoot(), area).all / 4);
    game->Quit();
    EXPECT_TRUE(store->FlushOnQuit());
    // Two log lines for the whole run of 151 frames, although each frame made a write: the failure
    // is not logged frame by frame.
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace

// A building that a purchase reveals pops in over the cached city: the cache is not drawn again
// while it grows and settles, the building shows over it all the while, and once it stands still
// it joins the cache in one partial redraw, after which the cache is what a fresh draw makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "economy/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "progress/GameProgress.h"
#include "progress/VisualProgress.h"
#include "render/WorldPainter.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"
#include "support/TestWorld.h"

namespace {

constexpr float kScale = 0.5f;  // a 540 x 960 picture: the same steps, a quarter of the pixels

struct Box {
    int x0, y0, x1, y1;
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Pixels whose colours differ by more than a quarter of the range, and how many of them lie
// outside `inside`.
struct Changed {
    long pixels = 0, outside = 0;
};

Changed Compare(const Canvas& a, const Canvas& b, Box inside) {
    const auto& ca = dynamic_cast<const CairoCanvas&>(a);
    const auto& cb = dynamic_cast<const CairoCanvas&>(b);
    Changed c;
    for (int y = 0; y < ca.height(); ++y) {
        const uint8_t* ra = ca.data() + static_cast<size_t>(y) * ca.stride();
        const uint8_t* rb = cb.data() + static_cast<size_t>(y) * cb.stride();
        for (int x = 0; x < ca.width(); ++x) {
            int most = 0;
            for (int k = 0; k < 4; ++k)
                most = std::max(most, std::abs(ra[x * 4 + k] - rb[x * 4 + k]));
            if (most <= 64) continue;
            ++c.pixels;
            c.outside += !inside.Contains(x, y);
        }
    }
    return c;
}

std::unique_ptr<Canvas> CopyOf(const Canvas& c) {
    auto copy = c.createLayer(c.width(), c.height());
    copy->drawLayer(c, 0, 0);
    return copy;
}

class PopInTest : public ::testing::Test {
  protected:
    PopInTest() {
        // The painter draws in canvas units: the picture is scaled to its pixels first.
        canvas.scale(kScale, kScale);
        ResetGameWideState();
        RegisterGameScenes(world.engine(), {testing_support::ContentDir()});
        // One purchase short of the first building, with cash for it.
        world.prefs().SetInt(PrefKeys::Indexed(PrefKeys::TotalUpgradesCount, 0), 3);
        world.prefs().SetInt(PrefKeys::MoneyGroup(3), 1);
        world.engine().LoadScene("Game");
        world.RunSeconds(1);
        // The roads drawn ahead into their own bitmaps, as in the first frames of a game.
        for (int f = 0; f < 10; ++f) Frame();
    }
    ~PopInTest() override { ResetGameWideState(); }

    void Frame() {
        world.RunFrames(1);
        painter.Draw(canvas, world.scene(), world.engine().time().realtime, kScale);
    }
    const StaticLayer& layer() const { return painter.staticLayer(); }
    engine::GameObject& FirstBuilding() {
        return *world.scene().FindObjectOfType<VisualProgress>()->Buildings.at(0);
    }
    // The building's picture on the canvas, generously: its footprint and its height above.
    Box Around(const engine::GameObject& b) {
        const auto& camera = *world.scene().FindObjectOfType<engine::Camera>();
        const engine::Vec2 p = camera.WorldToCanvas(b.position()) * kScale;
        const int reach = static_cast<int>(60 * kScale * 1.3f);
        return {static_cast<int>(p.x) - reach, static_cast<int>(p.y) - 3 * reach,
                static_cast<int>(p.x) + 2 * reach, static_cast<int>(p.y) + reach};
    }

    testing_support::TestWorld world;
    WorldPainter painter;
    CairoCanvas canvas{540, 960};
};

TEST_F(PopInTest, TheCacheIsNotDrawnWhileABuildingPopsInAndTakesItOnceItSettles) {
    engine::GameObject& building = FirstBuilding();
    ASSERT_FALSE(building.activeSelf());
    const auto before = CopyOf(*layer().bitmap());
    const int full = layer().fullBuilds(), partial = layer().partialBuilds();

    GameProgress::instance->TicketPriceUpgrade();
    ASSERT_TRUE(building.activeSelf());
    for (int f = 0; f < 25; ++f) {
        Frame();
        EXPECT_EQ(layer().partialBuilds(), partial) << "frame " << f;
    }
    // Mid-way (settling back from 130 %), the cache is still the city without it, and the
    // building stands over the cache in the picture.
    EXPECT_GT(building.localScale.x, 1.0f);
    EXPECT_EQ(Compare(*layer().bitmap(), *before, {0, 0, 0, 0}).pixels, 0);
    const auto withBuilding = CopyOf(canvas);
    building.SetActive(false);
    painter.Draw(canvas, world.scene(), world.engine().time().realtime, kScale);
    building.SetActive(true);
    const Changed drawn = Compare(*withBuilding, canvas, Around(building));
    EXPECT_GT(drawn.pixels, 50) << "the building shows";
    EXPECT_EQ(drawn.outside, 0) << "and nothing else changed";

    for (int f = 0; f < 20; ++f) Frame();
    EXPECT_FLOAT_EQ(building.localScale.x, 1);
    EXPECT_EQ(layer().fullBuilds(), full) << "the city is never drawn whole for it";
    EXPECT_EQ(layer().partialBuilds(), partial + 1) << "it joins the cache once";
    // Now the cache holds it, as a fresh draw of the same scene does.
    WorldPainter fresh;
    CairoCanvas freshCanvas{540, 960};
    freshCanvas.scale(kScale, kScale);
    fresh.Draw(freshCanvas, world.scene(), world.engine().time().realtime, kScale);
    EXPECT_LE(Compare(*layer().bitmap(), *fresh.staticLayer().bitmap(), {0, 0, 0, 0}).pixels, 20);
    EXPECT_GT(Compare(*layer().bitmap(), *before, Around(building)).pixels, 50);
}

}  // namespace

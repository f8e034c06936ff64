// The picture cache: what it draws matches drawing the picture directly, it reuses its bitmaps,
// and it keeps to its memory budget by letting the least recently drawn go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/SpriteCache.h"
#include "render/Sprites.h"
#include "render/cairo/CairoCanvas.h"

namespace {

using engine::Color;

// The largest difference of any channel over the whole image.
int LargestDifference(const CairoCanvas& a, const CairoCanvas& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Rgba8 p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            // Colour matters only where there is enough of it to see.
            int da = std::abs(p.a - q.a);
            int dc =
                std::min(p.a, q.a) < 16
                    ? 0
                    : std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            worst = std::max({worst, da, dc});
        }
    return worst;
}

TEST(SpriteCacheTest, DrawsWhatDrawingDirectlyDraws) {
    struct Case {
        std::string id;
        float x, y, w, h;
        Color tint;
        float fill, pixelScale;
    };
    const std::vector<Case> cases = {
        {"City4", 10, 20, 120, 120, {}, 1, 1},
        {"Button", 5, 40, 150, 60, {0.9f, 0.3f, 0.2f, 1}, 1, 1},
        {"BarFill", 12, 30, 140, 30, {}, 0.4f, 1},
        {"Panel", 0, 0, 160, 100, {1, 1, 1, 0.5f}, 1, 1},
        {"StarDone", 30, 30, 50, 50, {}, 1, 2},
        {"Gem", 20, 10, 60, 40, {0.5f, 1, 1, 0.7f}, 0.6f, 2},
    };
    for (const Case& k : cases) {
        CairoCanvas direct(170, 150), cached(170, 150);
        direct.scale(k.pixelScale, k.pixelScale);
        cached.scale(k.pixelScale, k.pixelScale);
        DrawSprite(direct, k.id, k.x, k.y, k.w, k.h, k.tint, k.fill);
        SpriteCache cache;
        cache.Draw(cached, k.id, k.x, k.y, k.w, k.h, k.tint, k.fill, k.pixelScale);
        EXPECT_LE(LargestDifference(direct, cached), 4) << k.id;
        EXPECT_EQ(cache.bytes(), static_cast<size_t>(k.w * k.pixelScale) *
                                     static_cast<size_t>(k.h * k.pixelScale) * 4)
            << k.id << ": one bitmap at device resolution";
    }
}

TEST(SpriteCacheTest, ReusesOneBitmapPerPictureSizeAndTint) {
    CairoCanvas c(200, 200);
    SpriteCache cache;
    for (int i = 0; i < 3; ++i) cache.Draw(c, "Coin", i * 40.0f, 0, 40, 40);
    cache.Draw(c, "Coin", 0, 50, 40, 40, {1, 1, 1, 0.3f}, 0.5f);  // alpha and fill reuse it too
    EXPECT_EQ(cache.misses(), 1u);
    cache.Draw(c, "Coin", 0, 100, 60, 60);
    cache.Draw(c, "Coin", 0, 100, 40, 40, {1, 0, 0, 1});
    cache.Draw(c, "Gem", 0, 100, 40, 40);
    cache.Draw(c, "Coin", 0, 100, 40, 40, {}, 1, 2);
    EXPECT_EQ(cache.misses(), 5u);
    EXPECT_EQ(cache.count(), 5u);
    // Unknown pictures are drawn, not kept.
    cache.Draw(c, "NoSuchPicture", 100, 100, 40, 40);
    EXPECT_EQ(cache.count(), 5u);
    EXPECT_GT(c.PixelAt(120, 110).r, 230);
    cache.Clear();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST(SpriteCacheTest, LetsTheLeastRecentlyDrawnGoWhenOverBudget) {
    CairoCanvas c(100, 100);
    const size_t one = 50 * 50 * 4;
    SpriteCache cache(2 * one);
    auto draw = [&](const char* id) { cache.Draw(c, id, 0, 0, 50, 50); };
    draw("Coin");
    draw("Gem");
    draw("Coin");
    draw("Lock");  // over budget: Gem is the least recently drawn
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_EQ(cache.bytes(), 2 * one);
    EXPECT_EQ(cache.misses(), 3u);
    draw("Coin");
    EXPECT_EQ(cache.misses(), 3u) << "Coin was drawn recently and should still be there";
    draw("Gem");
    EXPECT_EQ(cache.misses(), 4u) << "Gem should have been let go";

    SpriteCache tiny(10);
    tiny.Draw(c, "Panel", 0, 0, 100, 100);
    EXPECT_EQ(tiny.count(), 1u) << "the picture being drawn stays even over budget";
    EXPECT_GT(c.PixelAt(50, 50).a, 200);
}

}  // namespace

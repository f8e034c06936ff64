// The tiles a change touches: never one too few (a missed tile would leave a stale picture),
// and the clip rectangles made of them cover exactly the marked tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "render/TileMask.h"

namespace {

using engine::Vec2;

// Which tiles the rectangles cover, each at most once, and whether any reaches outside.
struct Cover {
    std::vector<int> times;
    bool outside = false;
};
Cover CoverOf(const std::vector<PixelRect>& rects, int w, int h, int tile) {
    const int cols = (w + tile - 1) / tile, rows = (h + tile - 1) / tile;
    Cover c{std::vector<int>(static_cast<size_t>(cols) * rows, 0)};
    for (const PixelRect& r : rects) {
        if (r.x < 0 || r.y < 0 || r.x + r.w > w || r.y + r.h > h || r.w <= 0 || r.h <= 0)
            c.outside = true;
        for (int y = r.y; y < r.y + r.h; y += tile)
            for (int x = r.x; x < r.x + r.w; x += tile)
                ++c.times[static_cast<size_t>(y / tile) * cols + x / tile];
    }
    return c;
}

bool Marked(const TileMask& m, float x, float y) {
    return m.Touches(x, y, x, y);
}

TEST(TileMaskTest, RectanglesCoverExactlyTheMarkedTilesOnce) {
    struct Case {
        const char* name;
        int w, h, tile;
        int boxes;  // random boxes marked
    };
    const Case cases[] = {
        {"nothing marked", 100, 80, 16, 0}, {"a few boxes", 1080, 1920, 32, 5},
        {"many boxes", 1080, 1920, 32, 60}, {"edge tiles cut short", 100, 70, 32, 8},
        {"one tile", 10, 10, 32, 3},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TileMask mask(c.w, c.h, c.tile);
        std::uniform_real_distribution<float> x(-20, c.w + 20.0f), y(-20, c.h + 20.0f);
        std::uniform_real_distribution<float> size(0, 200);
        for (int i = 0; i < c.boxes; ++i) {
            float x0 = x(rng), y0 = y(rng);
            mask.MarkBox(x0, y0, x0 + size(rng), y0 + size(rng));
        }
        Cover cover = CoverOf(mask.Rects(), c.w, c.h, c.tile);
        EXPECT_FALSE(cover.outside);
        const int cols = (c.w + c.tile - 1) / c.tile;
        int marked = 0;
        for (size_t i = 0; i < cover.times.size(); ++i) {
            float cx = static_cast<float>(i % cols) * c.tile + 0.5f;
            float cy = static_cast<float>(i / cols) * c.tile + 0.5f;
            bool want = Marked(mask, cx, cy);
            marked += want;
            EXPECT_EQ(cover.times[i], want ? 1 : 0) << "tile " << i;
        }
        EXPECT_EQ(marked, mask.markedTiles());
        EXPECT_EQ(mask.empty(), marked == 0);
    }
}

TEST(TileMaskTest, RectanglesJoinRunsAndRows) {
    TileMask mask(320, 320, 32);
    mask.MarkBox(32, 32, 127, 159);  // columns 1..3, rows 1..4: one rectangle
    mask.MarkBox(200, 0, 200, 0);    // column 6, row 0
    const std::vector<PixelRect> rects = mask.Rects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (PixelRect{192, 0, 32, 32}));
    EXPECT_EQ(rects[1], (PixelRect{32, 32, 96, 128}));
}

// Every point within reach of a segment lies in a marked tile, and a tile far from the
// segment stays unmarked.
TEST(TileMaskTest, ASegmentMarksEveryTileWithinReachAndNoFarOne) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-50, 1130), y(-50, 1970), unit(0, 1);
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        TileMask mask(1080, 1920, 32);
        Vec2 a{x(rng), y(rng)};
        Vec2 b = trial % 5 == 0 ? a : a + Vec2{unit(rng) * 160 - 80, unit(rng) * 160 - 80};
        const float reach = 2 + unit(rng) * 40;
        mask.MarkSegment(a, b, reach);
        for (int k = 0; k < 300; ++k) {
            float t = unit(rng), angle = unit(rng) * 2 * engine::kPi, r = unit(rng) * reach;
            Vec2 p = a + (b - a) * t + Vec2{std::cos(angle) * r, std::sin(angle) * r};
            if (p.x < 0 || p.y < 0 || p.x >= 1080 || p.y >= 1920) continue;
            ASSERT_TRUE(Marked(mask, p.x, p.y)) << p.x << "," << p.y;
        }
        // A tile whose every point is more than reach plus a tile's diagonal away.
        Vec2 far{a.x + reach + 200, a.y};
        if (std::hypot(far.x - b.x, far.y - b.y) > reach + 100 && far.x < 1080 && far.y >= 0 &&
            far.y < 1920) {
            EXPECT_FALSE(Marked(mask, far.x, far.y));
        }
    }
}

TEST(TileMaskTest, MarksOutsideThePictureAreIgnored) {
    TileMask mask(100, 100, 10);
    mask.MarkBox(-50, -50, -1, 40);
    mask.MarkBox(100, 0, 150, 50);
    mask.MarkSegment({-80, -80}, {-10, 200}, 5);
    EXPECT_TRUE(mask.empty());
    EXPECT_FALSE(mask.Touches(-100, -100, 1000, 1000));
    mask.MarkBox(-5, -5, 0, 0);
    EXPECT_EQ(mask.markedTiles(), 1);
    EXPECT_TRUE(mask.Touches(-100, -100, 1000, 1000));
    mask.MarkAll();
    EXPECT_EQ(mask.markedTiles(), mask.tileCount());
    mask.Clear();
    EXPECT_TRUE(mask.empty());
}

}  // namespace

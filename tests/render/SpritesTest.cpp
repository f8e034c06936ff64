// The picture set: every id the scenes use exists, stays inside its rectangle, stretches or keeps
// its shape as it should, follows tint and fill, and leaves the canvas as it found it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "render/Sprites.h"
#include "render/cairo/CairoCanvas.h"

namespace {

using engine::Color;

// A pixel rectangle on the test canvas; the right and bottom edges are exclusive, so x 20 with w
// 200 covers columns 20 to 219.
struct Area {
    int x, y, w, h;
};

// Ink is a pixel with any alpha at all. minX and maxX span the ink on the whole canvas, inside the
// rectangle or not. They start beyond either end, so a blank picture leaves minX above maxX.
struct InkCount {
    int inside = 0, outside = 0;
    int minX = 1 << 20, maxX = -1;
};

InkCount CountInk(const CairoCanvas& c, Area r) {
    InkCount n;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Even the faintest anti-aliased pixel counts, which makes an expected outside count
            // of 0 strict.
            if (c.PixelAt(x, y).a == 0) continue;
            bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            (in ? n.inside : n.outside)++;
            n.minX = std::min(n.minX, x);
            n.maxX = std::max(n.maxX, x);
        }
    return n;
}

// Draws one picture on a new, transparent 240 x 200 canvas, so all ink found is its own. Keep the
// rectangle clear of the canvas edges: what spills past the canvas has no pixels to be counted as
// outside.
InkCount DrawAlone(const std::string& id, Area r, Color tint = {}, float fill = 1) {
    CairoCanvas c(240, 200);
    DrawSprite(c, id, r.x, r.y, r.w, r.h, tint, fill);
    return CountInk(c, r);
}

// The ids other parts of the game refer to, and whether each stretches to its rectangle.
struct Expected {
    const char* id;
    bool stretches;
};
const std::vector<Expected> kPictures = {
    {"Panel", true},        {"PanelDark", true}, {"Button", true},    {"GreyUpdButton", true},
    {"YellowButton", true}, {"BarBack", true},   {"BarFill", true},   {"RoundButton", false},
    {"Gem", false},         {"Coin", false},     {"StarOpen", false}, {"StarDone", false},
    {"Check", false},       {"Close", false},    {"Badge", false},    {"LevelUp", false},
    {"Map", false},         {"Missions", false}, {"Train", false},    {"Lock", false},
    {"Shine", false},       {"City0", false},    {"City1", false},    {"City2", false},
    {"City3", false},       {"City4", false},    {"City5", false},    {"City6", false},
    {"City7", false},       {"City8", false},    {"City9", false},    {"City10", false},
    {"City11", false},
};

TEST(SpritesTest, EveryPictureTheScenesNameExists) {
    std::set<std::string> listed(SpriteIds().begin(), SpriteIds().end());
    for (const Expected& e : kPictures) {
        EXPECT_TRUE(HasSprite(e.id)) << e.id;
        EXPECT_TRUE(listed.count(e.id)) << e.id;
    }
    EXPECT_FALSE(HasSprite("NoSuchPicture"));
    EXPECT_FALSE(HasSprite(""));
}

TEST(SpritesTest, EveryPictureDrawsInsideItsRectangleOnly) {
    // Goes through the renderer's own list rather than kPictures, so a picture added there is
    // tested without a change here.
    for (const std::string& id : SpriteIds())
        for (Area r : {Area{40, 30, 120, 120}, Area{20, 60, 200, 80}, Area{50, 50, 37, 23}}) {
            InkCount n = DrawAlone(id, r);
            std::string where = id + " in " + std::to_string(r.w) + "x" + std::to_string(r.h);
            // An eighth is low enough for icons that keep their shape: in 200 x 80 it asks for
            // 2000 pixels, while a centred square of side 80 has 6400.
            EXPECT_GT(n.inside, r.w * r.h / 8) << where;
            EXPECT_EQ(n.outside, 0) << where;
        }
}

TEST(SpritesTest, CardsStretchAndIconsKeepTheirShape) {
    const Area wide{20, 60, 200, 80};
    for (const Expected& e : kPictures) {
        InkCount n = DrawAlone(e.id, wide);
        if (e.stretches) {
            // One column of slack at either end for soft edges: ink must start by column 21 and
            // reach at least 218 of the last column, 219.
            EXPECT_LE(n.minX, wide.x + 1) << e.id;
            EXPECT_GE(n.maxX, wide.x + wide.w - 2) << e.id;
        } else {
            // A square of side 80 centred in the 200 wide rectangle.
            EXPECT_GE(n.minX, wide.x + 60) << e.id;
            EXPECT_LE(n.maxX, wide.x + 140) << e.id;
            // Guards against an icon that stays in the square only by being drawn far too small.
            EXPECT_GT(n.maxX - n.minX, 40) << e.id;
        }
    }
}

TEST(SpritesTest, FillShowsOnlyTheLeftFraction) {
    const Area bar{20, 80, 200, 30};
    InkCount full = DrawAlone("BarFill", bar, {}, 1);
    InkCount half = DrawAlone("BarFill", bar, {}, 0.5f);
    EXPECT_GE(full.maxX, bar.x + bar.w - 2);
    // Half of 200 from x 20 ends at 120, so the last inked column must lie from 118 to 120.
    EXPECT_LE(half.maxX, bar.x + bar.w / 2);
    EXPECT_GE(half.maxX, bar.x + bar.w / 2 - 2);
    EXPECT_LE(half.minX, bar.x + 1);
    EXPECT_NEAR(half.inside, full.inside / 2, full.inside / 10);
    EXPECT_EQ(DrawAlone("BarFill", bar, {}, 0).inside, 0);
    // Fractions out of range act as the nearest end: -1 draws nothing, like 0, and 3 draws the
    // full bar.
    EXPECT_EQ(DrawAlone("BarFill", bar, {}, -1).inside, 0);
    EXPECT_EQ(DrawAlone("BarFill", bar, {}, 3).inside, full.inside);
}

TEST(SpritesTest, UnknownIdDrawsTheMagentaPlaceholder) {
    CairoCanvas c(240, 200);
    const Area r{40, 40, 100, 80};
    DrawSprite(c, "NoSuchPicture", r.x, r.y, r.w, r.h);
    Rgba8 p = c.PixelAt(r.x + r.w / 2, r.y + r.h / 4);
    EXPECT_GT(p.r, 230);
    EXPECT_LT(p.g, 30);
    EXPECT_GT(p.b, 230);
    InkCount n = CountInk(c, r);
    // The placeholder covers all 100 x 80 = 8000 pixels, with no rounded or soft corners.
    EXPECT_EQ(n.inside, r.w * r.h);
    EXPECT_EQ(n.outside, 0);
}

// Fills a 200 x 200 canvas with the picture and reads one pixel, dy below the centre.
Rgba8 CentreOf(const std::string& id, Color tint, int dy = 0) {
    CairoCanvas c(200, 200);
    DrawSprite(c, id, 0, 0, 200, 200, tint);
    return c.PixelAt(100, 100 + dy);
}

TEST(SpritesTest, TintColoursTheButtonFaceAndShadesEverythingElse) {
    // The button's face takes on the tint's own colour, whereas the coin below has its colours
    // multiplied by it.
    Rgba8 red = CentreOf("Button", {0.9f, 0.1f, 0.1f, 1}, 20);
    Rgba8 blue = CentreOf("Button", {0.1f, 0.2f, 0.9f, 1}, 20);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.b, 60);
    EXPECT_GT(blue.b, 200);
    EXPECT_LT(blue.r, 60);

    Rgba8 natural = CentreOf("Coin", {1, 1, 1, 1});
    Rgba8 shaded = CentreOf("Coin", {0.5f, 0.5f, 0.5f, 1});
    // Without a bright enough start, halving would be lost in the tolerance of 3.
    ASSERT_GT(natural.r, 100);
    EXPECT_NEAR(shaded.r, natural.r / 2, 3);
    EXPECT_NEAR(shaded.g, natural.g / 2, 3);
    EXPECT_EQ(shaded.a, 255);

    EXPECT_EQ(CentreOf("Panel", {1, 1, 1, 1}).a, 255);
    // Half of 255 is 127.5, hence 128 give or take rounding.
    EXPECT_NEAR(CentreOf("Panel", {1, 1, 1, 0.5f}).a, 128, 2);
    EXPECT_EQ(CentreOf("Panel", {1, 1, 1, 0}).a, 0);
}

TEST(SpritesTest, CitiesAreTwelveDifferentPictures) {
    // All twelve canvases are kept so that each pair can be compared, 66 pairs in all.
    std::vector<std::unique_ptr<CairoCanvas>> cities;
    for (int i = 0; i < 12; ++i) {
        cities.push_back(std::make_unique<CairoCanvas>(100, 100));
        DrawSprite(*cities.back(), "City" + std::to_string(i), 0, 0, 100, 100);
    }
    for (int a = 0; a < 12; ++a)
        for (int b = a + 1; b < 12; ++b) {
            int differing = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) {
                    Rgba8 p = cities[a]->PixelAt(x, y), q = cities[b]->PixelAt(x, y);
                    // The three channel differences are summed, so small shifts of shade don't
                    // count; a pair must differ in over 15% of its 10000 pixels.
                    if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60)
                        ++differing;
                }
            EXPECT_GT(differing, 1500) << "City" << a << " and City" << b << " look alike";
        }
}

TEST(SpritesTest, DrawingLeavesTheCanvasStateAsFound) {
    CairoCanvas c(100, 100);
    // The shift makes a lost transform visible in the pixel checks below.
    c.translate(10, 0);
    // A faded, quarter-filled bar needs both an alpha and a clip, the state most likely to leak
    // into later drawing.
    DrawSprite(c, "BarFill", 0, 0, 80, 20, {1, 1, 1, 0.3f}, 0.25f);
    DrawSprite(c, "Gem", 0, 20, 40, 30);
    DrawSprite(c, "NoSuchPicture", 40, 20, 40, 30);
    EXPECT_FLOAT_EQ(c.globalAlpha(), 1);
    c.fillRect(70, 70, 10, 10, {0, 0, 1, 1});  // outside the bar's fill clip, shifted by 10
    // The square at x 70 lands on columns 80 to 89. Blue at 85 and nothing at 75 shows the shift
    // survived; full blue also rules out a leftover clip or fade.
    EXPECT_EQ(c.PixelAt(85, 75), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(c.PixelAt(75, 75).a, 0);
    // The path is empty again: a fill after drawing adds nothing.
    size_t before = CountInk(c, {0, 0, 100, 100}).inside;
    // A path left behind by a picture would be painted here and could ink bare pixels, raising the
    // count.
    c.fill({1, 0, 0, 1});
    EXPECT_EQ(CountInk(c, {0, 0, 100, 100}).inside, static_cast<int>(before));
}

}  // namespace

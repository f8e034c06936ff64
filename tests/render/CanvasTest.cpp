// The cairo canvas: paths, transforms, clip, alpha, text, layers and PNG files, read back
// from the real pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

#include "render/cairo/CairoCanvas.h"
#include "support/TestSupport.h"

namespace {

using engine::Color;
using engine::kPi;

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kWhite{1, 1, 1, 1};
const Color kBlack{0, 0, 0, 1};

struct Point {
    int x, y;
};

// Any alpha above 200 counts as covered, so a slightly blended pixel passes, while Blank wants
// exactly 0. An edge pixel with an alpha of 1 to 200 satisfies neither, so test points should stay
// clear of antialiased edges.
bool Inked(const CairoCanvas& c, Point p) {
    return c.PixelAt(p.x, p.y).a > 200;
}
bool Blank(const CairoCanvas& c, Point p) {
    return c.PixelAt(p.x, p.y).a == 0;
}

std::string Where(Point p) {
    std::string s = std::to_string(p.x);
    s += ',';
    s += std::to_string(p.y);
    return s;
}

// The points in inside and outside are surface pixels, whatever transform draw leaves set. Outside
// points are most useful where a plausible mistake would put ink.
struct ShapeCase {
    const char* name;
    std::function<void(Canvas&)> draw;
    std::vector<Point> inside, outside;
};

// Each case gets its own canvas, so a path, transform or clip left by one drawing can't reach the
// next. The Blank checks rely on a new canvas starting out transparent.
void ExpectShape(const ShapeCase& sc) {
    CairoCanvas c(100, 100);
    sc.draw(c);
    for (Point p : sc.inside) EXPECT_TRUE(Inked(c, p)) << sc.name << " should cover " << Where(p);
    for (Point p : sc.outside) EXPECT_TRUE(Blank(c, p)) << sc.name << " should leave " << Where(p);
}

TEST(CairoCanvasTest, PathsFillAndStrokeExactlyTheirShape) {
    const std::vector<ShapeCase> cases = {
        {"fillRect",
         [](Canvas& c) { c.fillRect(10, 10, 30, 20, kRed); },
         {{11, 11}, {38, 28}},
         {{8, 8}, {42, 15}, {20, 32}}},
        {"triangle",
         [](Canvas& c) {
             c.beginPath();
             c.moveTo(10, 10);
             c.lineTo(90, 10);
             c.lineTo(10, 90);
             c.closePath();
             c.fill(kRed);
         },
         {{20, 20}, {45, 12}},
         {{80, 80}, {55, 55}}},
        {"clockwise half arc covers the lower half",
         [](Canvas& c) {
             c.beginPath();
             // With y growing downwards, a rising angle runs clockwise on screen: from (90, 50)
             // through (50, 90) to (10, 50). The fill closes the open arc along y = 50.
             c.arc(50, 50, 40, 0, kPi);
             c.fill(kRed);
         },
         {{50, 70}},
         {{50, 30}}},
        {"counter-clockwise half arc covers the upper half",
         [](Canvas& c) {
             c.beginPath();
             // The last argument reverses the direction, so the same two angles now pass through
             // (50, 10).
             c.arc(50, 50, 40, 0, kPi, true);
             c.fill(kRed);
         },
         {{50, 30}},
         {{50, 70}}},
        {"quadratic curve peaks half way to its control point",
         [](Canvas& c) {
             c.beginPath();
             c.moveTo(0, 90);
             // At t = 0.5 the curve's y is 0.25 * 90 + 0.5 * -10 + 0.25 * 90 = 40. The two test
             // points lie 4 pixels below and above that peak.
             c.quadraticCurveTo(50, -10, 100, 90);
             c.closePath();
             c.fill(kRed);
         },
         {{50, 44}},
         {{50, 36}}},
        {"cubic curve",
         [](Canvas& c) {
             c.beginPath();
             c.moveTo(10, 90);
             // At t = 0.5 the curve's y is (90 + 3 * 10 + 3 * 10 + 90) / 8 = 30, between the test
             // points at 34 and 26.
             c.bezierCurveTo(10, 10, 90, 10, 90, 90);
             c.closePath();
             c.fill(kRed);
         },
         {{50, 34}},
         {{50, 26}}},
        {"round rect cuts its corners",
         [](Canvas& c) {
             c.beginPath();
             // The top left corner is rounded about (30, 30). Point (12, 12) is about 25 away,
             // beyond the radius of 20, and so stays blank, while (28, 28) is well inside.
             c.roundRect(10, 10, 80, 80, 20);
             c.fill(kRed);
         },
         {{50, 50}, {12, 50}, {50, 88}, {28, 28}},
         {{12, 12}, {88, 88}, {88, 12}, {12, 88}}},
        {"round rect with too large a radius becomes a pill",
         [](Canvas& c) {
             c.beginPath();
             // A radius of 100 can't fit in a height of 40. The expected shape uses 20, half the
             // shorter side, which makes both ends half circles about (30, 30) and (70, 30).
             c.roundRect(10, 10, 80, 40, 100);
             c.fill(kRed);
         },
         {{50, 11}, {11, 30}, {88, 30}, {50, 48}},
         {{11, 11}, {89, 49}, {50, 52}}},
        {"circle",
         [](Canvas& c) {
             c.beginPath();
             // Point (34, 34) lies within the circle's bounding box but about 22 from its centre,
             // so a filled box would fail here.
             c.circle(50, 50, 20);
             c.fill(kRed);
         },
         {{50, 50}, {50, 32}, {68, 50}},
         {{34, 34}, {50, 72}}},
        {"butt-capped stroke ends at its points",
         [](Canvas& c) {
             c.beginPath();
             c.moveTo(10, 50);
             c.lineTo(90, 50);
             // A width of 10 covers y 45 to 55, and a butt cap adds nothing along the line, so x =
             // 7 must stay blank.
             c.stroke(kRed, 10, CanvasLineCap::Butt);
         },
         {{50, 53}, {11, 50}},
         {{50, 57}, {7, 50}}},
        {"round-capped stroke reaches past its points",
         [](Canvas& c) {
             c.beginPath();
             c.moveTo(10, 50);
             c.lineTo(90, 50);
             // Each round cap adds half the line width, 5 pixels, so the ink runs from x 5 to 95:
             // 7 and 93 are covered, 3 is not.
             c.stroke(kRed, 10, CanvasLineCap::Round);
         },
         {{7, 50}, {93, 50}},
         {{50, 57}, {3, 50}}},
        {"two subpaths in one path",
         [](Canvas& c) {
             c.beginPath();
             c.rect(0, 0, 20, 20);
             // The second rect must start a subpath of its own; a line joining it to the first
             // could put ink near (40, 40).
             c.rect(60, 60, 20, 20);
             c.fill(kRed);
         },
         {{10, 10}, {70, 70}},
         {{40, 40}}},
    };
    for (const ShapeCase& sc : cases) ExpectShape(sc);
}

TEST(CairoCanvasTest, FillKeepsThePathForTheOutline) {
    CairoCanvas c(100, 100);
    c.beginPath();
    c.rect(30, 30, 40, 40);
    c.fill(kRed);
    // The stroke is centred on the path, so its 8 pixels span x 26 to 34 at the left edge. That
    // makes 27, outside the filled square, blue as well as 30, and leaves the middle red.
    c.stroke(kBlue, 8);
    Rgba8 edge = c.PixelAt(30, 50), middle = c.PixelAt(50, 50), outer = c.PixelAt(27, 50);
    EXPECT_EQ(edge.b, 255);
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(outer.b, 255);
    // beginPath forgets it: a later fill draws nothing new.
    c.beginPath();
    c.fill(kBlue);
    EXPECT_EQ(c.PixelAt(50, 50).r, 255);
}

TEST(CairoCanvasTest, TransformsMoveWhatIsDrawn) {
    const std::vector<ShapeCase> cases = {
        {"translate",
         [](Canvas& c) {
             c.translate(20, 30);
             c.fillRect(0, 0, 10, 10, kRed);
         },
         {{25, 35}},
         {{5, 5}}},
        {"scale",
         [](Canvas& c) {
             c.scale(2, 3);
             // The rectangle lands on x 20 to 40 and y 30 to 60. Point (15, 15) would be inked if
             // the scale were ignored, and (35, 65) if y were scaled by more than 3.
             c.fillRect(10, 10, 10, 10, kRed);
         },
         {{35, 55}, {21, 31}},
         {{15, 15}, {45, 55}, {35, 65}}},
        {"a quarter turn is clockwise on screen",
         [](Canvas& c) {
             // A quarter turn takes (x, y) to (-y, x), which is why the rectangle below starts at
             // a negative y: unturned it would lie above the canvas.
             c.rotate(kPi / 2);
             c.fillRect(10, -40, 30, 20, kRed);  // lands on x 20..40, y 10..40
         },
         {{30, 25}},
         {{30, 5}, {10, 25}}},
        {"turning about a point",
         [](Canvas& c) {
             // Points pass through these calls in reverse order: shifted by -50, turned, shifted
             // back. Corner (0, 0) becomes (-50, -50), then (50, 50), then (100, 100), so the
             // square lands on 80 to 100 both ways.
             c.translate(50, 50);
             c.rotate(kPi);
             c.translate(-50, -50);
             c.fillRect(0, 0, 20, 20, kRed);
         },
         {{90, 90}},
         {{10, 10}}},
        {"resetTransform returns to pixels",
         [](Canvas& c) {
             c.translate(40, 40);
             c.scale(3, 3);
             c.resetTransform();
             c.fillRect(0, 0, 10, 10, kRed);
         },
         {{5, 5}},
         {{45, 45}}},
        {"restore undoes the transform since save",
         [](Canvas& c) {
             c.translate(10, 0);
             c.save();
             c.translate(50, 50);
             // Only the inner translate goes. The outer one still puts the square on x 10 to 20,
             // so (5, 5) is blank; (65, 55) would be inked if the inner one had stayed.
             c.restore();
             c.fillRect(0, 0, 10, 10, kRed);
         },
         {{15, 5}},
         {{5, 5}, {65, 55}}},
    };
    for (const ShapeCase& sc : cases) ExpectShape(sc);
}

TEST(CairoCanvasTest, ClipLimitsDrawingUntilRestored) {
    CairoCanvas c(100, 100);
    c.save();
    c.beginPath();
    c.rect(0, 0, 50, 100);
    c.clip();
    c.beginPath();
    c.rect(0, 40, 100, 60);
    c.clip();  // clips intersect: x < 50 and y >= 40
    c.fillRect(0, 0, 100, 100, kRed);
    EXPECT_TRUE(Inked(c, {25, 60}));
    EXPECT_TRUE(Blank(c, {75, 60}));
    EXPECT_TRUE(Blank(c, {25, 20}));
    // Both clips were set after the save, so this one restore drops both. Point (75, 20) lies
    // outside each of them and can only be inked once neither is left.
    c.restore();
    c.fillRect(60, 0, 40, 100, kBlue);
    EXPECT_TRUE(Inked(c, {75, 20}));
}

TEST(CairoCanvasTest, GlobalAlphaBlendsEverythingDrawn) {
    struct AlphaCase {
        const char* name;
        std::function<void(CairoCanvas&)> draw;  // draws black over white
        // Black of effective alpha a over white gives 255 * (1 - a): 0.5 gives about 128, and 0.5
        // * 0.5 = 0.25 gives about 191. The check allows 3 either way for rounding.
        int expectedGrey;
    };
    const std::vector<AlphaCase> cases = {
        {"fill", [](CairoCanvas& c) { c.fillRect(0, 0, 20, 20, kBlack); }, 128},
        {"colour alpha times global alpha",
         [](CairoCanvas& c) {
             c.fillRect(0, 0, 20, 20, {0, 0, 0, 0.5f});
         },
         191},
        {"stroke",
         [](CairoCanvas& c) {
             c.beginPath();
             c.moveTo(0, 10);
             c.lineTo(20, 10);
             // Twenty wide along y = 10, the stroke covers the whole canvas, so the pixel read at
             // (10, 10) is fully inside it.
             c.stroke(kBlack, 20, CanvasLineCap::Butt);
         },
         128},
        {"gradient",
         [](CairoCanvas& c) {
             c.beginPath();
             c.rect(0, 0, 20, 20);
             // Both ends are black, so the colour is the same all along and only the alpha can
             // change the result.
             c.fillLinearGradient(0, 0, kBlack, 20, 0, kBlack);
         },
         128},
        {"layer",
         [](CairoCanvas& c) {
             // The layer is created while the canvas's alpha is 0.5 but must not take it over. The
             // fade belongs to drawLayer alone; applied twice it would give 191 instead of 128.
             auto layer = c.createLayer(20, 20);
             layer->fillRect(0, 0, 20, 20, kBlack);
             c.drawLayer(*layer, 0, 0);
         },
         128},
    };
    for (const AlphaCase& ac : cases) {
        CairoCanvas c(20, 20);
        c.fillRect(0, 0, 20, 20, kWhite);
        c.save();
        c.setGlobalAlpha(0.5f);
        ac.draw(c);
        c.restore();
        Rgba8 p = c.PixelAt(10, 10);
        EXPECT_NEAR(p.r, ac.expectedGrey, 3) << ac.name;
        EXPECT_EQ(p.a, 255) << ac.name;
        EXPECT_FLOAT_EQ(c.globalAlpha(), 1.0f) << ac.name << ": restore brings alpha back";
    }
}

TEST(CairoCanvasTest, LayerFadesOverlappingShapesAsOnePicture) {
    auto drawTwoSquares = [](Canvas& c) {
        c.fillRect(0, 0, 20, 20, kBlack);
        c.fillRect(10, 0, 20, 20, kBlack);  // overlaps the first on x 10..20
    };
    CairoCanvas c(30, 40);
    c.fillRect(0, 0, 30, 40, kWhite);
    c.setGlobalAlpha(0.5f);
    // Each square halves what is under it: 255 becomes 128, and on the overlap 128 becomes 64.
    drawTwoSquares(c);  // without a layer the overlap is darker
    // Moves the second picture to rows 20 to 40, so both can be read from the same canvas.
    c.translate(0, 20);
    // The alpha of 0.5 is held back here and applied once by endLayer to the finished picture.
    // Inside the layer it reads 1, so the second square simply covers the first and the overlap
    // stays 128.
    c.beginLayer();
    EXPECT_FLOAT_EQ(c.globalAlpha(), 1.0f);
    c.save();
    c.translate(100, 100);  // left open on purpose: endLayer closes it
    c.restore();
    // This save has no restore of its own, so endLayer has to unwind it before it can return to
    // the state from before beginLayer.
    c.save();
    drawTwoSquares(c);
    c.endLayer();
    EXPECT_FLOAT_EQ(c.globalAlpha(), 0.5f);
    EXPECT_NEAR(c.PixelAt(5, 10).r, 128, 3);
    EXPECT_NEAR(c.PixelAt(15, 10).r, 64, 3);
    EXPECT_NEAR(c.PixelAt(5, 30).r, 128, 3);
    EXPECT_NEAR(c.PixelAt(15, 30).r, 128, 3);
    EXPECT_NEAR(c.PixelAt(25, 30).r, 128, 3);
    // The transform is back to the one before beginLayer.
    c.setGlobalAlpha(1);
    // Still moved down by 20, this square lands on rows 20 and 21, which is why the pixel read is
    // (1, 21).
    c.fillRect(0, 0, 2, 2, kRed);
    EXPECT_EQ(c.PixelAt(1, 21), (Rgba8{255, 0, 0, 255}));
}

TEST(CairoCanvasTest, GradientRunsFromFirstColourToSecond) {
    CairoCanvas c(100, 10);
    c.beginPath();
    c.rect(0, 0, 100, 10);
    // The colours change only between x 10 and 90; beyond those points the end colours carry on,
    // so 2 is pure red and 97 pure blue. At 50 the share is (50 - 10) / 80 = 0.5, hence 128 of
    // each.
    c.fillLinearGradient(10, 0, kRed, 90, 0, kBlue);
    Rgba8 left = c.PixelAt(2, 5), mid = c.PixelAt(50, 5), right = c.PixelAt(97, 5);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.b, 0);
    EXPECT_EQ(right.b, 255);
    EXPECT_EQ(right.r, 0);
    EXPECT_NEAR(mid.r, 128, 4);
    EXPECT_NEAR(mid.b, 128, 4);
}

// The ink's bounding box and mean row.
struct Ink {
    // The minimums start above any coordinate used here and the maximums below 0, so the first
    // inked pixel sets all four. A blank canvas keeps these starting values, so check count before
    // trusting the box.
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    double meanY = 0;
    int count = 0;
};

// Any alpha above 0 counts, including faint antialiased edges, so the box can reach about a pixel
// beyond the shape itself. Callers allow for that.
Ink InkOf(const CairoCanvas& c) {
    Ink ink;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.PixelAt(x, y).a > 0) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
                ink.meanY += y;
                ++ink.count;
            }
    // meanY holds a sum until this division, which is skipped for a blank canvas to avoid dividing
    // by zero.
    if (ink.count) ink.meanY /= ink.count;
    return ink;
}

TEST(CairoCanvasTest, TextDrawsWithinItsMeasuredWidthAboutTheAnchor) {
    const std::string text = "HEX 1,250";
    const float size = 30, x = 200, y = 50;
    struct AlignCase {
        CanvasTextAlign align;
        // With a width of 160, centred text starts at 200 - 0.5 * 160 = 120 and right-aligned text
        // at 200 - 160 = 40.
        float startFactor;  // where the text starts, in widths from x
    };
    for (AlignCase ac :
         {AlignCase{CanvasTextAlign::Left, 0}, AlignCase{CanvasTextAlign::Center, -0.5f},
          AlignCase{CanvasTextAlign::Right, -1}}) {
        CairoCanvas c(400, 100);
        float w = c.measureText(text, size, true);
        // Guards the checks below, which all scale with w: a width near zero would make them
        // meaningless. Nine characters at size 30 must measure more than 90.
        ASSERT_GT(w, size * 3);
        c.fillText(text, x, y, size, ac.align, true, kBlack);
        Ink ink = InkOf(c);
        ASSERT_GT(ink.count, 100) << static_cast<int>(ac.align);
        float start = x + ac.startFactor * w;
        EXPECT_GE(ink.minX, start - 1) << static_cast<int>(ac.align);
        EXPECT_LE(ink.maxX, start + w + 1) << static_cast<int>(ac.align);
        // Capitals and digits fill most of the advance and sit centred on y.
        EXPECT_GT(ink.maxX - ink.minX, w * 0.85f) << static_cast<int>(ac.align);
        // The mean row may be off by 30 * 0.12 = 3.6 pixels. Text placed with its baseline or its
        // top on y would miss by more.
        EXPECT_NEAR(ink.meanY, y, size * 0.12) << static_cast<int>(ac.align);
        EXPECT_LT(ink.maxY - ink.minY, size) << static_cast<int>(ac.align);
    }
}

TEST(CairoCanvasTest, TextWidthScalesWithSizeAndWeight) {
    CairoCanvas c(10, 10);
    float small = c.measureText("Loopline", 20, false);
    // Twice the size must give twice the width, give or take 2 % of the small width.
    EXPECT_NEAR(c.measureText("Loopline", 40, false), 2 * small, small * 0.02);
    EXPECT_GT(c.measureText("Loopline", 20, true), small * 1.03f);
    EXPECT_GT(c.measureText("Loopline line", 20, false), small * 1.3f);
    EXPECT_EQ(c.measureText("", 20, false), 0);
}

TEST(CairoCanvasTest, TextKeepsTheCurrentPath) {
    CairoCanvas c(100, 100);
    c.beginPath();
    c.rect(60, 60, 30, 30);
    c.fillText("A", 20, 20, 20, CanvasTextAlign::Center, false, kBlack);
    c.strokeText("B", 20, 50, 20, CanvasTextAlign::Center, false, kBlack, 2);
    // Paints the rectangle begun before the two texts. Had either text call cleared or replaced
    // the current path, (75, 75) would not turn red.
    c.fill(kRed);
    EXPECT_EQ(c.PixelAt(75, 75), (Rgba8{255, 0, 0, 255}));
    Ink ink = InkOf(c);
    EXPECT_LT(ink.minY, 30);  // both texts drew
}

TEST(CairoCanvasTest, LayerLandsAtItsOffsetAndScale) {
    CairoCanvas c(100, 100);
    auto layer = c.createLayer(20, 10);
    ASSERT_EQ(layer->width(), 20);
    ASSERT_EQ(layer->height(), 10);
    layer->fillRect(0, 0, 10, 10, kRed);
    layer->fillRect(10, 0, 10, 10, kBlue);

    // The layer covers x 30 to 50 and y 40 to 50, with red giving way to blue at x = 40. The blank
    // points lie just past its left, right and bottom edges.
    c.drawLayer(*layer, 30, 40);
    EXPECT_EQ(c.PixelAt(32, 45), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(c.PixelAt(47, 45), (Rgba8{0, 0, 255, 255}));
    EXPECT_TRUE(Blank(c, {28, 45}));
    EXPECT_TRUE(Blank(c, {52, 45}));
    EXPECT_TRUE(Blank(c, {40, 52}));

    c.clear();
    c.translate(10, 10);
    // The scale enlarges the layer but not its offset: y starts at 10 + 50 = 60, not at 10 + 2 *
    // 50 = 110.
    c.drawLayer(*layer, 0, 50, 2);  // x 10..50, y 60..80
    EXPECT_EQ(c.PixelAt(15, 75), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(c.PixelAt(45, 75), (Rgba8{0, 0, 255, 255}));
    EXPECT_TRUE(Blank(c, {55, 75}));
    EXPECT_TRUE(Blank(c, {30, 85}));
}

TEST(CairoCanvasTest, ClearEmptiesTheWholeSurface) {
    CairoCanvas c(50, 50);
    c.fillRect(0, 0, 50, 50, kRed);
    c.save();
    c.beginPath();
    c.rect(0, 0, 10, 10);
    c.clip();
    c.scale(0.1f, 0.1f);
    // clear has to ignore both the clip and the scale in force. Held to the clip, it would leave
    // everything outside the 10 by 10 corner red.
    c.clear();
    c.restore();
    EXPECT_EQ(InkOf(c).count, 0);
}

// The static layer clears just the tiles it redraws, inside a clip, in the middle of a path.
TEST(CairoCanvasTest, ClearRectEmptiesItsRectangleWithinTheClipAndKeepsThePath) {
    CairoCanvas c(60, 60);
    c.fillRect(0, 0, 60, 60, kRed);
    c.beginPath();
    c.rect(0, 0, 30, 60);
    c.clip();
    c.beginPath();
    // Given before the translate, this path stays on x 20 to 40 and y 40 to 50 whatever the
    // transform does later. The clip cuts it at x = 30, so the last fill turns 25 blue and leaves
    // 35 red.
    c.rect(20, 40, 20, 10);  // the path being built
    c.translate(5, 5);
    c.clearRect(5, 5, 40, 20);  // x 10..50, y 10..30; the clip keeps x 30..50
    EXPECT_TRUE(Blank(c, {12, 12}));
    EXPECT_TRUE(Blank(c, {28, 28}));
    EXPECT_TRUE(Inked(c, {8, 20}));   // left of the rectangle
    EXPECT_TRUE(Inked(c, {20, 32}));  // below it
    EXPECT_TRUE(Inked(c, {35, 20}));  // outside the clip
    c.resetTransform();
    c.fill(kBlue);  // the path survived, clipped as before
    EXPECT_EQ(c.PixelAt(25, 45), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(c.PixelAt(35, 45), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(c.PixelAt(15, 45), (Rgba8{255, 0, 0, 255}));
}

// A layer put down on whole pixels goes straight to pixman; the same drawLayer inside a
// layer of the canvas (beginLayer) goes through cairo. Both must give the same pixels whatever
// the transform, the clip and the alpha in force, and copyLayer must replace what is under it.
TEST(CairoCanvasTest, LayersPutDownOnWholePixelsMatchCairosOwnDrawing) {
    // The layer mixes see-through, opaque and overlapping parts, so both ways of drawing have to
    // blend and not merely copy.
    CairoCanvas layer(23, 17);
    layer.fillRect(0, 0, 23, 17, {0.2f, 0.6f, 0.9f, 0.7f});
    layer.fillRect(4, 3, 9, 8, kRed);
    layer.beginPath();
    layer.circle(17, 10, 5);
    layer.fill({0, 0, 0, 0.4f});
    // state runs on both canvases just before the layer is put down; x, y and scale then go to the
    // draw call in the coordinates state has set up.
    const struct {
        const char* name;
        std::function<void(Canvas&)> state;
        float x, y, scale;
    } cases[] = {
        {"plain", [](Canvas&) {}, 10, 12, 1},
        {"half off the surface", [](Canvas&) {}, -8, 52, 1},
        {"translated", [](Canvas& c) { c.translate(7, 3); }, 1, 2, 1},
        {"scaled and put at the inverse scale",
         [](Canvas& c) {
             // The two scales cancel, 2 * 0.5 = 1, and the corner lands on 3 + 2 * 5 = 13 and 3 +
             // 2 * 6 = 15: whole pixels again, although the transform isn't a plain shift.
             c.translate(3, 3);
             c.scale(2, 2);
         },
         5, 6, 0.5f},
        {"on a fraction of a pixel", [](Canvas& c) { c.translate(0.5f, 0); }, 10, 10, 1},
        {"scaled up", [](Canvas&) {}, 10, 10, 2},
        {"under a rectangle clip",
         [](Canvas& c) {
             c.beginPath();
             // The clip spans x 14 to 26 and y 15 to 45, while the layer spans x 10 to 33 and y 12
             // to 29, so it is cut on the left, top and right.
             c.rect(14, 15, 12, 30);
             c.clip();
             c.beginPath();
         },
         10, 12, 1},
        {"under a clip of a fraction of a pixel",
         [](Canvas& c) {
             c.beginPath();
             // The clip's sides fall at 14.5 and 26.5, so columns 14 and 26 are only half covered
             // and have to be blended, not just cut.
             c.rect(14.5f, 15, 12, 30);
             c.clip();
             c.beginPath();
         },
         10, 12, 1},
        {"under a round clip",
         [](Canvas& c) {
             c.beginPath();
             c.circle(20, 20, 8);
             c.clip();
             c.beginPath();
         },
         10, 12, 1},
        {"under two clips, one undone",
         [](Canvas& c) {
             c.beginPath();
             c.rect(0, 0, 30, 30);
             c.clip();
             c.save();
             c.beginPath();
             c.rect(0, 0, 12, 12);
             c.clip();
             // The restore must bring back the 30 by 30 clip. If the 12 by 12 one still held,
             // nothing of a layer starting at y = 12 would show.
             c.restore();
             c.beginPath();
         },
         10, 12, 1},
        {"faded", [](Canvas& c) { c.setGlobalAlpha(0.5f); }, 10, 12, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        for (bool replace : {false, true}) {
            // copyLayer takes no scale, so cases with a scale other than 1 are only drawn, not
            // copied.
            if (replace && k.scale != 1) continue;
            // A copy is checked on a transparent ground, where the group cairo blends back
            // over it leaves the copied pixels as they are.
            const engine::Color ground = replace ? engine::Color{0, 0, 0, 0} : kBlue;
            CairoCanvas direct(60, 60), viaCairo(60, 60);
            for (CairoCanvas* c : {&direct, &viaCairo}) c->fillRect(0, 0, 60, 60, ground);
            auto put = [&](CairoCanvas& c) {
                k.state(c);
                if (replace)
                    c.copyLayer(layer, k.x, k.y);
                else
                    c.drawLayer(layer, k.x, k.y, k.scale);
            };
            put(direct);
            viaCairo.beginLayer();
            // The ground is painted again inside the layer, before the state is set, so the
            // blending happens against the same colour as on the direct canvas. Blended with an
            // empty layer first and with blue afterwards, the result could round differently.
            viaCairo.fillRect(0, 0, 60, 60, ground);  // what is under it, inside the layer
            put(viaCairo);
            viaCairo.endLayer();
            // The match must be exact, with no tolerance, over the whole surface, so ink outside
            // the layer's own area is caught too.
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 60; ++x)
                    ASSERT_EQ(direct.PixelAt(x, y), viaCairo.PixelAt(x, y))
                        << Where({x, y}) << (replace ? " copied" : " drawn");
        }
    }
    // A copy replaces: the layer's see-through corner does not show the blue under it.
    CairoCanvas c(60, 60);
    c.fillRect(0, 0, 60, 60, kBlue);
    c.copyLayer(layer, 10, 12);
    EXPECT_EQ(c.PixelAt(10, 12), layer.PixelAt(0, 0));
    EXPECT_EQ(c.PixelAt(9, 12), (Rgba8{0, 0, 255, 255}));
}

TEST(CairoCanvasTest, OpaqueCoreIsOpaqueAndTakesInAllButTheCorners) {
    const struct {
        const char* name;
        std::function<void(Canvas&)> draw;
        int least;  // pixels the core must take in at least (0: it must be empty)
    } cases[] = {
        {"a square", [](Canvas& c) { c.fillRect(0, 0, 80, 60, kRed); }, 80 * 60},
        {"a rounded card",
         [](Canvas& c) {
             c.beginPath();
             c.roundRect(0, 0, 80, 60, 12);
             c.fill(kRed);
         },
         70 * 50},
        {"a card with a glass middle",
         [](Canvas& c) {
             c.fillRect(0, 0, 80, 60, kRed);
             // The clear has to come first: half-transparent white over opaque red would leave the
             // alpha at 255, and the middle would still count as opaque.
             c.clearRect(35, 25, 10, 10);
             c.fillRect(35, 25, 10, 10, {1, 1, 1, 0.5f});
         },
         0},
        {"a card with a hole in the middle row",  // the core stops short of it
         [](Canvas& c) {
             c.fillRect(0, 0, 80, 60, kRed);
             // The hole takes x 20 to 28 on rows 28 to 32, across the middle row. What is left to
             // its right is 80 - 28 = 52 wide, and 52 * 60 = 3120 meets the 3000 asked for.
             c.clearRect(20, 28, 8, 4);
         },
         50 * 60},
        {"a card with a hole off the middle row and column",
         [](Canvas& c) {
             c.fillRect(0, 0, 80, 60, kRed);
             // The hole misses both row 30 and column 40. The expected answer is an empty core,
             // not a smaller rectangle that avoids the hole.
             c.clearRect(50, 10, 4, 4);
         },
         0},
        {"see-through",
         [](Canvas& c) {
             c.fillRect(0, 0, 80, 60, {1, 0, 0, 0.9f});
         },
         0},
        {"empty", [](Canvas&) {}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CairoCanvas c(80, 60);
        k.draw(c);
        PixelRect core = c.opaqueCore();
        if (k.least == 0) {
            EXPECT_TRUE(core.empty());
            continue;
        }
        // The area check catches a core that is too small, and the loop below one that is too
        // large, by finding a pixel in it that isn't opaque.
        EXPECT_GE(core.w * core.h, k.least);
        for (int y = core.y; y < core.y + core.h; ++y)
            for (int x = core.x; x < core.x + core.w; ++x)
                ASSERT_EQ(c.PixelAt(x, y).a, 255) << Where({x, y});
    }
}

TEST(CairoCanvasTest, RawPixelsArePremultipliedArgbWords) {
    CairoCanvas c(7, 3);
    ASSERT_GE(c.stride(), 7 * 4);
    c.fillRect(0, 0, 7, 3, {0, 0, 1, 0.5f});
    // This pixel is in the last row, so reading it back as a word also tests the step from row to
    // row.
    c.fillRect(5, 2, 1, 1, kRed);
    // Rows are stride bytes apart, which may be more than 7 * 4, so the offset must use stride and
    // not the width. The memcpy reads the word without relying on the pointer's type.
    auto word = [&](int x, int y) {
        uint32_t w;
        std::memcpy(&w, c.data() + y * c.stride() + x * 4, 4);
        return w;
    };
    EXPECT_EQ(word(5, 2), 0xFFFF0000u);
    // Alpha 0.5 is stored as about 128 in the top byte, and full blue as 1 * 0.5, also about 128,
    // in the lowest.
    EXPECT_NEAR(static_cast<int>(word(1, 1) >> 24), 128, 1);
    EXPECT_NEAR(static_cast<int>(word(1, 1) & 255), 128, 1);
    EXPECT_EQ(c.PixelAt(1, 1).b, 255);  // PixelAt undoes the premultiplication
}

TEST(CairoCanvasTest, PngRoundTripKeepsEveryPixel) {
    testing_support::TempDir dir;
    std::string path = (dir.path() / "shot.png").string();
    CairoCanvas c(64, 48);
    c.fillRect(0, 0, 64, 48, {0.2f, 0.6f, 0.9f, 1});
    c.beginPath();
    c.circle(32, 24, 15);
    // This circle is see-through but lies on an opaque ground, so every pixel of the picture ends
    // up with alpha 255 and no colour is lost when the alpha is divided out for the file.
    c.fill({1, 0.8f, 0.1f, 0.7f});
    c.fillText("42", 32, 24, 14, CanvasTextAlign::Center, true, kBlack);
    ASSERT_TRUE(c.WritePng(path));

    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with one non-text byte followed by the letters PNG. The buffer starts
    // zeroed, so a file that is too short fails the comparison.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    auto back = CairoCanvas::ReadPng(path);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->width(), 64);
    ASSERT_EQ(back->height(), 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(back->PixelAt(x, y), c.PixelAt(x, y)) << x << "," << y;

    // Failures are reported by the return value: null for a file that isn't there, and false for a
    // folder that doesn't exist, which WritePng is not expected to create.
    EXPECT_EQ(CairoCanvas::ReadPng((dir.path() / "missing.png").string()), nullptr);
    EXPECT_FALSE(c.WritePng((dir.path() / "no-such-folder" / "x.png").string()));
}

}  // namespace

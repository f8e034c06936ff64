// The canvas's fit on a surface: the bands either side are whole pixels and even to a pixel,
// the canvas fills the surface's other way, and a pointer at the pixel of a canvas point comes
// back to that point.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/CanvasFit.h"

namespace {

using engine::CanvasFit;
using engine::Vec2;

TEST(CanvasFit, FillsOneWayWithEvenWholePixelBandsTheOtherAndMapsPointsBack) {
    const struct {
        const char* name;
        float w, h;
    } surfaces[] = {
        {"exact", 1080, 1920},   {"half", 540, 960},        {"phone 3x", 1170, 2532},
        {"odd phone", 391, 845}, {"landscape", 1920, 1080}, {"tiny", 9, 16},
        {"wide odd", 1001, 999},
    };
    for (const auto& s : surfaces) {
        SCOPED_TRACE(s.name);
        const CanvasFit fit = CanvasFit::Of(s.w, s.h);
        const Vec2 topLeft = fit.ToPixels({0, 0});
        const Vec2 bottomRight = fit.ToPixels({engine::kCanvasWidth, engine::kCanvasHeight});
        EXPECT_EQ(topLeft.x, std::round(topLeft.x));
        EXPECT_EQ(topLeft.y, std::round(topLeft.y));
        EXPECT_GE(topLeft.x, 0);
        EXPECT_GE(topLeft.y, 0);
        // One way the canvas meets both edges, the other the bands differ by a pixel at most.
        const bool fullWidth = std::abs(bottomRight.x - s.w) < 1e-3f && topLeft.x == 0;
        const bool fullHeight = std::abs(bottomRight.y - s.h) < 1e-3f && topLeft.y == 0;
        EXPECT_TRUE(fullWidth || fullHeight);
        EXPECT_LE(std::abs(topLeft.x - (s.w - bottomRight.x)), 1.0f + 1e-3f);
        EXPECT_LE(std::abs(topLeft.y - (s.h - bottomRight.y)), 1.0f + 1e-3f);
        for (Vec2 p : {Vec2{0, 0}, Vec2{540, 960}, Vec2{1079, 1919}, Vec2{12.5f, 1800}}) {
            const Vec2 back = fit.ToCanvas(fit.ToPixels(p));
            EXPECT_NEAR(back.x, p.x, 1e-2f);
            EXPECT_NEAR(back.y, p.y, 1e-2f);
        }
    }
}

}  // namespace

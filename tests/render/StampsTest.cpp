// Bitmap stamps of trains, station markers and rimmed texts: a copied stamp must look like the
// thing drawn afresh (same place, same turn, nothing cut off), at any heading, size and fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "render/TextStamps.h"
#include "render/WorldShapes.h"
#include "render/WorldStamps.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/Looks.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr int kW = 400, kH = 300;

struct Difference {
    int inked = 0;      // pixels either picture drew on
    int differing = 0;  // of those, pixels that differ by more than anti-aliasing would
    int missing = 0;    // pixels drawn solid afresh that the stamp leaves (nearly) bare
};

// Compares what two ways of drawing put onto a transparent canvas of `scale` pixels a unit.
Difference Compare(float scale, const std::function<void(Canvas&)>& fresh,
                   const std::function<void(Canvas&)>& stamped) {
    CairoCanvas a(kW, kH), b(kW, kH);
    for (CairoCanvas* c : {&a, &b}) c->scale(scale, scale);
    fresh(a);
    stamped(b);
    Difference d;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Rgba8 p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            if (p.a < 40 && q.a < 40) continue;
            ++d.inked;
            int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                                 std::abs(p.a - q.a)});
            d.differing += most > 90;
            d.missing += p.a > 200 && q.a < 60;
        }
    return d;
}

class StampsTest : public ::testing::Test {
  protected:
    StampsTest() {
        world.engine().RegisterScene("Stamps", [this](engine::Scene& s) {
            auto& cam = s.Create("Camera");
            cam.localPosition = {0, 100, 0};
            camera = &cam.AddComponent<engine::Camera>();
            camera->unitsPerPixel = 0.1f;
            train = &s.Create("Train");
            station = &s.Create("Station");
        });
        world.engine().LoadScene("Stamps");
    }

    // A world point at canvas point (x, y).
    engine::Vec3 At(float x, float y) const { return camera->CanvasToGround({x, y}); }

    testing_support::TestWorld world;
    engine::Camera* camera = nullptr;
    GameObject* train = nullptr;
    GameObject* station = nullptr;
};

TEST_F(StampsTest, ATrainStampMatchesTheTrainDrawnAfreshAtEveryHeadingAndSize) {
    struct Case {
        float yaw;
        bool carriage;
        float scale;  // device pixels to the canvas unit
    };
    const Case cases[] = {{0, false, 1},      {37, false, 1},    {90, true, 1},
                          {133.4f, false, 1}, {200, true, 1},    {271, false, 1},
                          {318.6f, true, 1},  {61, false, 0.5f}, {61, true, 0.37f}};
    TrainLook look;
    look.color = Color::Rgba8(40, 110, 220);
    look.length = 6;
    look.width = 3;
    WorldStamps stamps;
    for (const Case& c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw) + (c.carriage ? " carriage" : " locomotive") +
                     " scale " + std::to_string(c.scale));
        look.carriage = c.carriage;
        train->SetYaw(c.yaw);
        // On a whole device pixel, where a stamp lands exactly.
        train->localPosition =
            At(std::round(150 * c.scale) / c.scale, std::round(120 * c.scale) / c.scale);
        Difference d = Compare(
            c.scale, [&](Canvas& canvas) { WorldShapes(canvas, *camera).Train(*train, look, 0); },
            [&](Canvas& canvas) {
                WorldShapes shapes(canvas, *camera);
                stamps.Train(canvas, shapes, *train, look, c.scale);
            });
        EXPECT_GT(d.inked, 600 * c.scale * c.scale);
        // Only the edges may differ, by the few tenths of a degree the headings are kept at.
        EXPECT_LE(d.differing, d.inked / 20) << d.differing << " of " << d.inked;
        EXPECT_LE(d.missing, 3) << "the stamp cuts the body off";
    }
}

TEST_F(StampsTest, AStationStampMatchesTheMarkerDrawnAfreshForEveryShapeAndPulse) {
    WorldStamps stamps;
    StationLook look;
    look.color = Color::Rgba8(220, 60, 50);
    for (int shape = 0; shape < 5; ++shape)
        for (float pulse : {1.0f, 1.3f}) {
            SCOPED_TRACE("shape " + std::to_string(shape) + " pulse " + std::to_string(pulse));
            look.markerShape = shape;
            station->localScale = {pulse, pulse, pulse};
            station->localPosition = At(200, 150);
            Difference d = Compare(
                1, [&](Canvas& c) { WorldShapes(c, *camera).Station(*station, look); },
                [&](Canvas& c) {
                    WorldShapes shapes(c, *camera);
                    stamps.Station(c, shapes, *station, look, 1);
                });
            EXPECT_GT(d.inked, 800);
            // The pulse is kept in steps of 1/32: a marker's edge may sit a fraction of a pixel
            // off.
            EXPECT_LE(d.differing, d.inked / 25) << d.differing << " of " << d.inked;
        }
}

TEST_F(StampsTest, ATextStampMatchesTheRimmedTextInEveryAlignmentAndFade) {
    struct Case {
        CanvasTextAlign align;
        float alpha;
        float scale;
    };
    const Case cases[] = {{CanvasTextAlign::Left, 1, 1},
                          {CanvasTextAlign::Center, 1, 1},
                          {CanvasTextAlign::Right, 1, 1},
                          {CanvasTextAlign::Center, 0.5f, 1},
                          {CanvasTextAlign::Right, 1, 0.5f}};
    TextStamps stamps;
    const Color rimRatio{0.05f, 0.07f, 0.15f, 0.55f};
    for (const Case& c : cases) {
        SCOPED_TRACE("align " + std::to_string(static_cast<int>(c.align)) + " alpha " +
                     std::to_string(c.alpha) + " scale " + std::to_string(c.scale));
        const Color fill{1, 1, 1, c.alpha};
        const Color rim{rimRatio.r, rimRatio.g, rimRatio.b, rimRatio.a * c.alpha};
        const float x = 200, y = 150, size = 56, rimWidth = 7;
        Difference d = Compare(
            c.scale,
            [&](Canvas& canvas) {
                canvas.strokeText("1.25K", x, y, size, c.align, true, rim, rimWidth);
                canvas.fillText("1.25K", x, y, size, c.align, true, fill);
            },
            [&](Canvas& canvas) {
                stamps.Draw(canvas, "1.25K", x, y, size, c.align, true, fill, rim, rimWidth,
                            c.scale);
            });
        EXPECT_GT(d.inked, 1500 * c.scale * c.scale);
        // The stamp lands on a whole pixel, up to half a pixel from where the text would: its
        // sharp edges differ there, and where the fill lies over the faded rim the stamp shows
        // the fill alone, as it should. A wrong place, rim or fade differs nearly everywhere.
        EXPECT_LE(d.differing, d.inked / 10) << d.differing << " of " << d.inked;
    }
    // The alignments and the fade share one bitmap: a fading fare is not drawn afresh each frame.
    EXPECT_EQ(stamps.misses(), 2u);
}

}  // namespace

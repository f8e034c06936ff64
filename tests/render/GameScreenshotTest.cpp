// Screenshots of the city drawn by the real renderer, checked where the scene says things are:
// line 0's road in its colour, stations only where they are in service, a train on its line,
// the cash in the top bar and the missions window's panels, at the window's sizes and
// letterboxed into a landscape picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "ColourDistance.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "platform/Camera.h"
#include "platform/Path.h"
#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"
#include "scenes/CityTemplate.h"
#include "scenes/GameScenes.h"
#include "scenes/Looks.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Anti-aliasing, the text rims and the lighter stripe down a road keep a pixel from matching
// its colour exactly.
constexpr int kTolerance = 40;

bool Near(Rgba8 p, Color c, int tolerance = kTolerance) {
    return Distance(p, c) <= tolerance;
}
bool White(Rgba8 p) {
    return std::min({p.r, p.g, p.b}) >= 225;
}
bool Bright(Rgba8 p) {
    return std::min({p.r, p.g, p.b}) >= 200;
}

struct Size {
    int w, h;
};

// Where a point of the 1080 x 1920 canvas lands in a picture of another size: scaled to fit,
// centred on whole pixels, as the window shows it.
struct Fit {
    float s, ox, oy;
    explicit Fit(Size size) {
        s = std::min(size.w / engine::kCanvasWidth, size.h / engine::kCanvasHeight);
        ox = std::round((size.w - engine::kCanvasWidth * s) / 2);
        oy = std::round((size.h - engine::kCanvasHeight * s) / 2);
    }
    Vec2 operator()(Vec2 canvas) const { return {ox + canvas.x * s, oy + canvas.y * s}; }
};

class GameScreenshotTest : public ::testing::Test {
  protected:
    GameScreenshotTest() {
        ResetGameWideState();
        RegisterGameScenes(world.engine(), {testing_support::ContentDir()});
        world.engine().LoadScene("Game");
        world.RunSeconds(5);
        city = world.scene().FindObjectOfType<LevelController>();
        camera = world.scene().FindObjectOfType<engine::Camera>();
    }
    ~GameScreenshotTest() override { ResetGameWideState(); }

    std::unique_ptr<CairoCanvas> Shoot(Size size) {
        auto canvas = std::make_unique<CairoCanvas>(size.w, size.h);
        renderer.Draw(*canvas, world.scene(), world.engine().time().realtime);
        return canvas;
    }

    Rgba8 At(const CairoCanvas& c, const Fit& fit, Vec2 canvasPoint) const {
        Vec2 p = fit(canvasPoint);
        return c.PixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }

    // Canvas points of the line's road, a little off its centre (clear of the lighter stripe),
    // where nothing else of the city should stand over it: away from the top and bottom bars,
    // the stations and the trains.
    std::vector<Vec2> RoadSamples(const TrainSpawner& line) {
        const auto* road = line.gameObject().Find("Path")->GetComponent<engine::RoadStrip>();
        const auto& pts = road->centerLine();
        std::vector<Vec2> clear;
        std::vector<Vec2> busy;
        for (const GameObject* o : line.TrackPoints)
            busy.push_back(camera->WorldToCanvas(o->position()));
        for (const GameObject* o : world.scene().objects())
            if (o->GetComponent<TrainLook>() && o->activeInHierarchy())
                busy.push_back(camera->WorldToCanvas(o->position()));
        // Every 20 canvas units along the road, a point 0.3 road widths to one side.
        const float offset = 0.3f * city_layout::kRoadWidth / camera->unitsPerPixel;
        float carried = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vec2 a = camera->WorldToCanvas(pts[i]), b = camera->WorldToCanvas(pts[i + 1]);
            Vec2 d = b - a;
            float len = std::hypot(d.x, d.y);
            if (len < 1e-3f) continue;
            Vec2 side{-d.y / len * offset, d.x / len * offset};
            for (; carried < len; carried += 20) {
                Vec2 p = a + d * (carried / len) + side;
                if (p.x < 20 || p.x > engine::kCanvasWidth - 20 || p.y < 320 || p.y > 1680)
                    continue;
                bool nearSomething = std::any_of(busy.begin(), busy.end(), [&](Vec2 q) {
                    return std::hypot(p.x - q.x, p.y - q.y) < 80;
                });
                if (!nearSomething) clear.push_back(p);
            }
            carried -= len;
        }
        return clear;
    }

    float ShareOfRoadIn(const CairoCanvas& c, const Fit& fit, const TrainSpawner& line,
                        Color color) {
        std::vector<Vec2> samples = RoadSamples(line);
        if (samples.empty()) return -1;
        long hits = std::count_if(samples.begin(), samples.end(),
                                  [&](Vec2 p) { return Near(At(c, fit, p), color); });
        return static_cast<float>(hits) / static_cast<float>(samples.size());
    }

    const Color& LineColor(int track) const {
        return city->trainSpawners[track]->TrackPoints.front()->GetComponent<StationLook>()->color;
    }

    testing_support::TestWorld world;
    SceneRenderer renderer;
    LevelController* city = nullptr;
    const engine::Camera* camera = nullptr;
};

const Size kSizes[] = {{1080, 1920}, {540, 960}, {1280, 1024}};

TEST_F(GameScreenshotTest, AFreshCityShowsLineZeroItsStationInServiceItsTrainAndTheCash) {
    ASSERT_NE(city, nullptr);
    ASSERT_NE(camera, nullptr);
    const TrainSpawner& line0 = *city->trainSpawners[0];
    const TrainSpawner& line1 = *city->trainSpawners[1];
    ASSERT_GE(line0.TrackPoints.size(), 2u);
    // A fresh city runs one line with one station in service and one train.
    ASSERT_TRUE(line0.TrackPoints[0]->activeInHierarchy());
    ASSERT_FALSE(line0.TrackPoints[1]->activeInHierarchy());
    ASSERT_FALSE(line1.gameObject().activeInHierarchy());
    ASSERT_FALSE(line0.trains.empty());

    for (Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        Fit fit(size);
        auto shot = Shoot(size);

        // The open line's road is in its colour; the closed line's road is not drawn at all.
        EXPECT_GE(ShareOfRoadIn(*shot, fit, line0, LineColor(0)), 0.6f);
        float closed = ShareOfRoadIn(*shot, fit, line1, LineColor(1));
        EXPECT_GE(closed, 0.0f) << "line 1 has no road on the screen to look at";
        EXPECT_LE(closed, 0.1f);

        // A station in service: a white heart in a ring of the line's colour. One out of
        // service leaves only the road there.
        const float ring = 0.8f * 2.1f / camera->unitsPerPixel;
        Vec2 shown = camera->WorldToCanvas(line0.TrackPoints[0]->position());
        EXPECT_TRUE(White(At(*shot, fit, shown)));
        int coloured = 0;
        for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
            coloured += Near(At(*shot, fit, shown + d * ring), LineColor(0));
        EXPECT_GE(coloured, 3);
        Vec2 hidden = camera->WorldToCanvas(line0.TrackPoints[1]->position());
        EXPECT_FALSE(White(At(*shot, fit, hidden)));

        // The cash: light text on the dark panel of the top bar.
        const GameObject* money = world.scene().FindByName("MoneyText");
        ASSERT_NE(money, nullptr);
        ASSERT_FALSE(money->GetComponent<engine::Text>()->text.empty());
        engine::Rect r = money->GetComponent<engine::UiRect>()->CanvasRect();
        int bright = 0;
        for (float y = r.y; y < r.y + r.h; y += 1 / fit.s)
            for (float x = r.x; x < r.x + r.w; x += 1 / fit.s)
                bright += Bright(At(*shot, fit, {x, y}));
        EXPECT_GE(bright, 150 * fit.s * fit.s);
    }
}

TEST_F(GameScreenshotTest, ATrainIsDrawnWhereItRunsInItsLinesColour) {
    ASSERT_NE(city, nullptr);
    ASSERT_FALSE(city->trainSpawners[0]->trains.empty());
    GameObject& model = *city->trainSpawners[0]->trains.front()->gameObject().GetChild(0);
    ASSERT_NE(model.GetComponent<TrainLook>(), nullptr);
    const Color color = model.GetComponent<TrainLook>()->color;
    Vec2 at = camera->WorldToCanvas(model.position());
    ASSERT_TRUE(at.x > 0 && at.x < engine::kCanvasWidth && at.y > 0 && at.y < engine::kCanvasHeight)
        << "the train is off the screen at " << at.x << "," << at.y;

    // The same frame without the locomotive: every pixel it changed lies on its body, and a good
    // share of them are its colour or the lighter band along its roof.
    const Size size{1080, 1920};
    Fit fit(size);
    auto with = Shoot(size);
    model.SetActive(false);
    auto without = Shoot(size);
    model.SetActive(true);
    const float reach = city_layout::kLocoLength / camera->unitsPerPixel;
    int changed = 0, inColour = 0, strays = 0;
    for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x) {
            Rgba8 a = with->PixelAt(x, y);
            if (a == without->PixelAt(x, y)) continue;
            if (std::hypot(x - at.x, y - at.y) > reach) {
                ++strays;
                continue;
            }
            ++changed;
            Color band{color.r + (1 - color.r) * 0.35f, color.g + (1 - color.g) * 0.35f,
                       color.b + (1 - color.b) * 0.35f, 1};
            inColour += Near(a, color) || Near(a, band);
        }
    EXPECT_EQ(strays, 0);
    EXPECT_GE(changed, 300);
    EXPECT_GE(inColour, changed / 3);
}

TEST_F(GameScreenshotTest, TheMissionsWindowShowsItsThreePanelsOnItsCard) {
    ASSERT_NE(world.scene().FindByName("MissionsBut"), nullptr);
    const GameObject* card = world.scene().FindByName("MissionsBackground");
    ASSERT_NE(card, nullptr);
    std::vector<engine::Rect> panels;
    for (int j = 0; j < 3; ++j) {
        const GameObject* p = world.scene().FindByName("MissionPanel" + std::to_string(j));
        ASSERT_NE(p, nullptr);
        panels.push_back(p->GetComponent<engine::UiRect>()->CanvasRect());
    }
    // The card shows between the title and the first panel.
    engine::Rect cardRect = card->GetComponent<engine::UiRect>()->CanvasRect();
    Vec2 cardSpot{cardRect.x + 40, (cardRect.y + panels[0].y) / 2 + 40};

    const Size size{1080, 1920};
    Fit fit(size);
    auto closed = Shoot(size);
    world.scene().FindByName("MissionsBut")->GetComponent<engine::Button>()->Click();
    world.RunFrames(1);
    auto open = Shoot(size);

    Rgba8 cardPixel = At(*open, fit, cardSpot);
    EXPECT_NE(cardPixel, At(*closed, fit, cardSpot)) << "the card is not drawn";
    // Each panel is its own darker plate on the card, all three alike.
    std::vector<Color> means;
    for (const engine::Rect& r : panels) {
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (float y = r.y + 4; y < r.y + r.h - 4; y += 3)
            for (float x = r.x + 4; x < r.x + r.w - 4; x += 3) {
                Rgba8 p = At(*open, fit, {x, y});
                sum[0] += p.r;
                sum[1] += p.g;
                sum[2] += p.b;
                ++n;
            }
        means.push_back({static_cast<float>(sum[0] / n / 255), static_cast<float>(sum[1] / n / 255),
                         static_cast<float>(sum[2] / n / 255), 1});
    }
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE("panel " + std::to_string(j));
        EXPECT_GT(Distance(cardPixel, means[j]), 40);
        EXPECT_LE(Distance(Rgba8{static_cast<uint8_t>(means[0].r * 255),
                                 static_cast<uint8_t>(means[0].g * 255),
                                 static_cast<uint8_t>(means[0].b * 255), 255},
                           means[j]),
                  25);
    }
}

}  // namespace

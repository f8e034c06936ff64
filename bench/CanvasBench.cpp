// Frame costs of the cairo canvas on the 1080x1920 portrait canvas: a screen's worth of pictures,
// and the cached layer that stands in for the ground, buildings and roads.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "render/SpriteCache.h"
#include "render/Sprites.h"
#include "render/cairo/CairoCanvas.h"

namespace {

constexpr int kW = 1080, kH = 1920;

struct Placed {
    std::string id;
    float x, y, w, h;
    engine::Color tint;
    float fill;
};

// About what a busy city screen shows: a few cards, bars and buttons, many icons and badges,
// and city emblems as on the map.
std::vector<Placed> MixedScreen(int count) {
    const std::vector<Placed> cards = {
        {"Panel", 0, 0, 900, 260, {}, 1},
        {"PanelDark", 0, 0, 700, 180, {1, 1, 1, 0.8f}, 1},
        {"Button", 0, 0, 300, 110, {0.3f, 0.75f, 0.4f, 1}, 1},
        {"GreyUpdButton", 0, 0, 300, 110, {}, 1},
        {"BarBack", 0, 0, 600, 40, {}, 1},
        {"BarFill", 0, 0, 600, 40, {}, 0.6f},
    };
    const std::vector<Placed> icons = {
        {"Coin", 0, 0, 80, 80, {}, 1},     {"Gem", 0, 0, 80, 80, {}, 1},
        {"StarDone", 0, 0, 90, 90, {}, 1}, {"StarOpen", 0, 0, 90, 90, {}, 1},
        {"Badge", 0, 0, 50, 50, {}, 1},    {"Train", 0, 0, 120, 120, {}, 1},
        {"City3", 0, 0, 220, 220, {}, 1},  {"Lock", 0, 0, 90, 90, {}, 1},
        {"Check", 0, 0, 70, 70, {}, 1},    {"City8", 0, 0, 220, 220, {}, 1},
    };
    std::vector<Placed> out;
    for (int i = 0; i < count; ++i) {
        // One picture in five is a card, bar or button.
        Placed p = i % 5 == 0 ? cards[(i / 5) % cards.size()] : icons[i % icons.size()];
        p.x = static_cast<float>((i * 137) % (kW - static_cast<int>(p.w)));
        p.y = static_cast<float>((i * 251) % (kH - static_cast<int>(p.h)));
        out.push_back(p);
    }
    return out;
}

void BM_Draw200MixedSprites(benchmark::State& state) {
    CairoCanvas canvas(kW, kH);
    const auto screen = MixedScreen(200);
    for (auto _ : state) {
        canvas.clear();
        for (const Placed& p : screen) DrawSprite(canvas, p.id, p.x, p.y, p.w, p.h, p.tint, p.fill);
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_Draw200MixedSprites)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same screen through the picture cache, after its first frame has filled it.
void BM_Draw200MixedSpritesCached(benchmark::State& state) {
    CairoCanvas canvas(kW, kH);
    const auto screen = MixedScreen(200);
    SpriteCache cache;
    for (auto _ : state) {
        canvas.clear();
        for (const Placed& p : screen) cache.Draw(canvas, p.id, p.x, p.y, p.w, p.h, p.tint, p.fill);
        benchmark::DoNotOptimize(canvas.data());
    }
    state.counters["bitmaps"] = static_cast<double>(cache.count());
}
BENCHMARK(BM_Draw200MixedSpritesCached)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

std::unique_ptr<Canvas> GroundLayer(const Canvas& like) {
    auto layer = like.createLayer(kW, kH);
    layer->fillRect(0, 0, kW, kH, {0.55f, 0.78f, 0.5f, 1});
    for (int i = 0; i < 40; ++i)
        DrawSprite(*layer, "Panel", (i % 5) * 216.0f, (i / 5) * 240.0f, 180, 200);
    layer->beginPath();
    layer->moveTo(0, 400);
    layer->bezierCurveTo(400, 200, 700, 1500, kW, 1300);
    layer->stroke({0.4f, 0.42f, 0.5f, 1}, 60);
    return layer;
}

void BM_DrawCachedFullScreenLayer(benchmark::State& state) {
    CairoCanvas canvas(kW, kH);
    auto layer = GroundLayer(canvas);
    for (auto _ : state) {
        canvas.drawLayer(*layer, 0, 0);
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_DrawCachedFullScreenLayer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same layer onto a half-size window, as a desktop window smaller than the phone canvas does.
void BM_DrawCachedLayerAtHalfScale(benchmark::State& state) {
    CairoCanvas canvas(kW / 2, kH / 2);
    auto layer = GroundLayer(canvas);
    for (auto _ : state) {
        canvas.drawLayer(*layer, 0, 0, 0.5f);
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_DrawCachedLayerAtHalfScale)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

// The sample through cairo, written as a PNG; given the browser's screenshot of the same
// sample, also how far the two are apart, region by region, and a picture of where.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "Sample.h"
#include "render/cairo/CairoCanvas.h"

namespace {

// The pixel over a white page, as the browser's screenshot shows a transparent canvas.
Rgba8 OverWhite(Rgba8 p) {
    auto over = [&](uint8_t v) {
        return static_cast<uint8_t>((v * p.a + 255 * (255 - p.a)) / 255);
    };
    return {over(p.r), over(p.g), over(p.b), 255};
}

int Distance(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: native_sample OUT.png [BROWSER.png DIFF.png]\n";
        return 2;
    }
    CairoCanvas cairo(kSampleWidth, kSampleHeight);
    std::cout << DrawSample(cairo);
    if (!cairo.WritePng(argv[1])) return 1;
    if (argc < 4) return 0;
    auto browser = CairoCanvas::ReadPng(argv[2]);
    if (!browser || browser->width() < kSampleWidth || browser->height() < kSampleHeight) {
        std::cerr << "cannot read a " << kSampleWidth << "x" << kSampleHeight << " picture from "
                  << argv[2] << "\n";
        return 1;
    }
    // Bands of the sample, top to bottom, as Sample.cpp lays them out.
    const struct {
        const char* name;
        int y0, y1;
    } bands[] = {{"strokes", 0, 120}, {"state", 120, 280},  {"gradients", 280, 410},
                 {"text", 410, 560},  {"layers", 560, 830}, {"pictures", 830, kSampleHeight}};
    CairoCanvas diff(kSampleWidth, kSampleHeight);
    std::printf("%-10s %9s %9s %9s %9s\n", "band", "pixels", ">16", ">48", ">96");
    for (const auto& band : bands) {
        long all = 0, over16 = 0, over48 = 0, over96 = 0;
        for (int y = band.y0; y < band.y1; ++y)
            for (int x = 0; x < kSampleWidth; ++x) {
                const int d = Distance(OverWhite(cairo.PixelAt(x, y)), browser->PixelAt(x, y));
                ++all;
                over16 += d > 16;
                over48 += d > 48;
                over96 += d > 96;
                if (d > 16) {
                    // Red where they differ, brighter the more; the sample faintly under it.
                    float k = std::min(1.0f, d / 128.0f);
                    diff.fillRect(static_cast<float>(x), static_cast<float>(y), 1, 1,
                                  {1, 1 - k, 1 - k, 1});
                }
            }
        std::printf("%-10s %9ld %8.2f%% %8.2f%% %8.2f%%\n", band.name, all, 100.0 * over16 / all,
                    100.0 * over48 / all, 100.0 * over96 / all);
    }
    return diff.WritePng(argv[3]) ? 0 : 1;
}

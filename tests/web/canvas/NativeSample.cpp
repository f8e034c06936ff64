// The sample through cairo, written as a PNG; given the browser's screenshot of the same
// sample, also how far the two are apart, band by band, and a picture of where; given the
// numbers the browser measured too, whether its rectangles (opaque cores, ink) are cairo's.
// Fails (1) when they are not, within two pixels, or when more of a band differs than
// anti-aliasing explains; the text band is left out of that, the browser's sans-serif face not
// being cairo's.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

// The rectangles among the sample's numbers, by name ("card core", "core Arrow", ...).
std::map<std::string, PixelRect> Rectangles(std::istream& in) {
    std::map<std::string, PixelRect> found;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("measure ", 0) == 0) continue;  // text widths: the faces differ
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        if (parts.size() < 5) continue;
        const size_t n = parts.size();
        std::string name = parts[0];
        for (size_t i = 1; i + 4 < n; ++i) name += " " + parts[i];
        found[name] = {std::stoi(parts[n - 4]), std::stoi(parts[n - 3]), std::stoi(parts[n - 2]),
                       std::stoi(parts[n - 1])};
    }
    return found;
}

bool Near(PixelRect a, PixelRect b) {
    return std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2 && std::abs(a.w - b.w) <= 2 &&
           std::abs(a.h - b.h) <= 2;
}

std::string Text(PixelRect r) {
    return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " +
           std::to_string(r.h);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: native_sample OUT.png [BROWSER.png DIFF.png [BROWSER.txt]]\n";
        return 2;
    }
    CairoCanvas cairo(kSampleWidth, kSampleHeight);
    const std::string numbers = DrawSample(cairo);
    std::cout << numbers;
    if (!cairo.WritePng(argv[1])) return 1;
    if (argc < 4) return 0;
    auto browser = CairoCanvas::ReadPng(argv[2]);
    if (!browser || browser->width() < kSampleWidth || browser->height() < kSampleHeight) {
        std::cerr << "cannot read a " << kSampleWidth << "x" << kSampleHeight << " picture from "
                  << argv[2] << "\n";
        return 1;
    }
    bool ok = true;
    if (argc >= 5) {
        std::ifstream file(argv[4]);
        std::istringstream ours(numbers);
        const auto theirs = Rectangles(file), mine = Rectangles(ours);
        for (const auto& [name, r] : mine) {
            auto it = theirs.find(name);
            if (it != theirs.end() && Near(r, it->second)) continue;
            ok = false;
            std::printf("rectangle %s: cairo %s, browser %s\n", name.c_str(), Text(r).c_str(),
                        it == theirs.end() ? "none" : Text(it->second).c_str());
        }
    }
    // Bands of the sample, top to bottom, as Sample.cpp lays them out.
    const struct {
        const char* name;
        int y0, y1;
        bool text;
    } bands[] = {{"strokes", 0, 120, false},     {"state", 120, 280, false},
                 {"gradients", 280, 410, false}, {"text", 410, 560, true},
                 {"layers", 560, 830, false},    {"pictures", 830, kSampleHeight, false}};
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
                    // Red where they differ, brighter the more.
                    float k = std::min(1.0f, d / 128.0f);
                    diff.fillRect(static_cast<float>(x), static_cast<float>(y), 1, 1,
                                  {1, 1 - k, 1 - k, 1});
                }
            }
        // Anti-aliased edges and the few labels on cards and pictures stay well under this.
        const bool apart = !band.text && over48 * 50 > all;
        ok = ok && !apart;
        std::printf("%-10s %9ld %8.2f%% %8.2f%% %8.2f%%%s\n", band.name, all, 100.0 * over16 / all,
                    100.0 * over48 / all, 100.0 * over96 / all,
                    apart ? "  (over 2% differ by more than 48)" : "");
    }
    return diff.WritePng(argv[3]) && ok ? 0 : 1;
}

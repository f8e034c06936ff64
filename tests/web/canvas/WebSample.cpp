// The sample on the page's canvas "game", its numbers in the page's <pre id="out">, and in
// <pre id="timing"> how long its parts take to draw (the median of ten) and how many calls into
// JavaScript each makes.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Sample.h"
#include "render/SpriteCache.h"
#include "render/web/WebCanvas.h"

EM_JS(void, ShowResults, (const char* numbers, const char* timing), {
    document.getElementById("out").textContent = UTF8ToString(numbers);
    document.getElementById("timing").textContent = UTF8ToString(timing);
    document.title = "done";
})

namespace {

std::string Time(const char* what, const std::function<void()>& draw) {
    std::vector<double> ms;
    uint64_t calls = 0;
    for (int i = 0; i < 10; ++i) {
        const uint64_t before = WebCanvas::JsCalls();
        const double t0 = emscripten_get_now();
        draw();
        ms.push_back(emscripten_get_now() - t0);
        calls = WebCanvas::JsCalls() - before;
    }
    std::sort(ms.begin(), ms.end());
    char line[160];
    std::snprintf(line, sizeof line, "%-24s calls %6llu  median %7.2f ms  min %7.2f ms\n", what,
                  static_cast<unsigned long long>(calls), ms[ms.size() / 2], ms.front());
    return line;
}

}  // namespace

int main() {
    WebCanvas canvas("game");
    std::string timing;
    timing += Time("whole sample", [&] { DrawSample(canvas); });
    timing += Time("shapes and text", [&] { DrawShapes(canvas); });
    timing += Time("layers, cores, ink", [&] { DrawLayers(canvas); });
    SpriteCache warm;
    DrawPictures(canvas, warm);
    timing += Time("pictures, warm cache", [&] { DrawPictures(canvas, warm); });
    const std::string numbers = DrawSample(canvas);
    ShowResults(numbers.c_str(), timing.c_str());
    return 0;
}

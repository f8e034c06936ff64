// The sample on the page's canvas "game", its numbers in the page's <pre id="out">, and how long
// the drawing takes and how many calls into JavaScript it makes, in <pre id="timing">.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Sample.h"
#include "render/web/WebCanvas.h"

EM_JS(void, ShowResults, (const char* numbers, const char* timing), {
    document.getElementById("out").textContent = UTF8ToString(numbers);
    document.getElementById("timing").textContent = UTF8ToString(timing);
    document.title = "done";
})

int main() {
    WebCanvas canvas("game");
    // Drawn a few times for the time it takes (pictures and cores made afresh each time: the
    // cache lives in the sample), then once more for the screenshot.
    std::vector<double> ms;
    uint64_t calls = 0;
    for (int i = 0; i < 10; ++i) {
        const uint64_t before = WebCanvas::JsCalls();
        const double t0 = emscripten_get_now();
        DrawSample(canvas);
        ms.push_back(emscripten_get_now() - t0);
        calls = WebCanvas::JsCalls() - before;
    }
    const std::string numbers = DrawSample(canvas);
    std::sort(ms.begin(), ms.end());
    char timing[160];
    std::snprintf(timing, sizeof timing, "calls %llu\nmedian_ms %.2f\nmin_ms %.2f\n",
                  static_cast<unsigned long long>(calls), ms[ms.size() / 2], ms.front());
    ShowResults(numbers.c_str(), timing);
    return 0;
}

/*
 * Turns a simulation result into one PNG. The samples are scanned first for the largest cash,
 * level and time; these fix a Frame, whose X, CashY and LevelY map values to pixels. The axes go
 * down first, then the milestone lines, the two curves and the key, so later strokes lie over
 * earlier ones. The file is written last, and a failure there is thrown.
 */
#include "app/BalancePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/Simulation.h"
#include "render/cairo/CairoCanvas.h"

namespace {

using engine::Color;

const Color kBack{1, 1, 1, 1}, kInk{0.15f, 0.17f, 0.22f, 1}, kGrid{0.88f, 0.89f, 0.92f, 1},
    kCash{0.13f, 0.42f, 0.8f, 1}, kLevel{0.93f, 0.5f, 0.1f, 1}, kMark{0.55f, 0.25f, 0.65f, 1};
constexpr float kLeft = 130, kRight = 110, kTop = 90, kBottom = 110;

std::string Text(const char* format, double v) {
    char t[48];
    std::snprintf(t, sizeof t, format, v);
    return t;
}

// The first of 1, 2, 5 x 10^k that gives at most `most` steps over `span`.
double NiceStep(double span, int most) {
    // Steps are tried in rising order from 0.01, so the first fit is the finest. A span of 30 with
    // at most 12 steps rejects 1 (30 steps) and 2 (15 steps) and returns 5 (6 steps).
    for (double scale = 0.01;; scale *= 10)
        for (double s : {1.0, 2.0, 5.0})
            if (span / (s * scale) <= most) return s * scale;
}

// The plot area in pixels, with the value at the far end of each axis. Pixel y grows downward, so
// heights are subtracted from the bottom edge, y0 + h. The three ranges are divisors and must be
// above zero.
struct Frame {
    float x0, y0, w, h;
    double hours, topPower, topLevel;
    float X(double seconds) const { return x0 + static_cast<float>(seconds / 3600 / hours) * w; }
    float CashY(double cash) const {
        // Below 1 the logarithm is negative or undefined, so such cash sits on the bottom edge.
        // With topPower 6 and h 800, cash of 1000 gives p = 3 and lies 400 pixels up.
        const double p = cash < 1 ? 0 : std::log10(cash);
        return y0 + h - static_cast<float>(p / topPower) * h;
    }
    float LevelY(double level) const { return y0 + h - static_cast<float>(level / topLevel) * h; }
};

void DrawAxes(Canvas& c, const Frame& f, const std::string& title) {
    c.fillText(title, f.x0 + f.w / 2, 45, 34, CanvasTextAlign::Center, true, kInk);
    const double hourStep = NiceStep(f.hours, 12);
    // The 1e-9 keeps the last tick when repeated addition of a fractional step lands just past the
    // end.
    for (double h = 0; h <= f.hours + 1e-9; h += hourStep) {
        const float x = f.x0 + static_cast<float>(h / f.hours) * f.w;
        c.fillRect(x, f.y0, 1, f.h, kGrid);
        c.fillText(Text("%g", h), x, f.y0 + f.h + 28, 22, CanvasTextAlign::Center, false, kInk);
    }
    c.fillText("game time (hours)", f.x0 + f.w / 2, f.y0 + f.h + 70, 26, CanvasTextAlign::Center,
               true, kInk);
    const double powerStep = NiceStep(f.topPower, 10);
    for (double p = 0; p <= f.topPower + 1e-9; p += powerStep) {
        const float y = f.y0 + f.h - static_cast<float>(p / f.topPower) * f.h;
        c.fillRect(f.x0, y, f.w, 1, kGrid);
        c.fillText("1e" + Text("%.0f", p), f.x0 - 14, y, 22, CanvasTextAlign::Right, false, kCash);
    }
    const double levelStep = NiceStep(f.topLevel, 10);
    for (double l = 0; l <= f.topLevel + 1e-9; l += levelStep)
        c.fillText(Text("%.0f", l), f.x0 + f.w + 14, f.LevelY(l), 22, CanvasTextAlign::Left, false,
                   kLevel);
    c.save();
    // Moving the origin before turning makes the text rotate about its own anchor.
    c.translate(38, f.y0 + f.h / 2);
    c.rotate(-static_cast<float>(M_PI) / 2);
    c.fillText("cash (log scale)", 0, 0, 26, CanvasTextAlign::Center, true, kCash);
    c.restore();
    c.save();
    c.translate(static_cast<float>(c.width()) - 36, f.y0 + f.h / 2);
    c.rotate(static_cast<float>(M_PI) / 2);
    c.fillText("level", 0, 0, 26, CanvasTextAlign::Center, true, kLevel);
    c.restore();
    c.beginPath();
    c.rect(f.x0, f.y0, f.w, f.h);
    c.stroke(kInk, 2);
}

// The milestones that shape the game: cities and the first of each kind, as a labelled line.
bool Marked(const SimulationMilestone& m) {
    // Searching back from position 0 can match only at the start, so "first" must be a prefix.
    return m.what.find("bought") != std::string::npos || m.what.rfind("first", 0) == 0;
}

}  // namespace

void WriteBalancePlot(const SimulationResult& result, const std::string& title,
                      const std::string& path) {
    CairoCanvas c(kPlotWidth, kPlotHeight);
    c.fillRect(0, 0, kPlotWidth, kPlotHeight, kBack);
    // These floors keep each range positive even without samples: 1 hour, 1 power of ten and 10
    // levels.
    double maxCash = 10, maxLevel = 5, lastSeconds = 3600;
    for (const SimulationSample& s : result.samples) {
        maxCash = std::max(maxCash, s.cash);
        maxLevel = std::max(maxLevel, static_cast<double>(s.level));
        lastSeconds = std::max(lastSeconds, s.seconds);
    }
    const Frame f{kLeft,
                  kTop,
                  kPlotWidth - kLeft - kRight,
                  kPlotHeight - kTop - kBottom,
                  std::ceil(lastSeconds / 3600),
                  std::ceil(std::log10(maxCash)),
                  std::ceil(maxLevel / 10) * 10};
    DrawAxes(c, f, title);

    float lastLabel = -1000, drop = 0;
    for (const SimulationMilestone& m : result.milestones) {
        if (!Marked(m)) continue;
        const float x = f.X(m.seconds);
        c.fillRect(x, f.y0, 2, f.h, {kMark.r, kMark.g, kMark.b, 0.5f});
        // A label close to the one before goes lower, so that the two stay readable.
        drop = x - lastLabel < 26 ? drop + 230 : 0;
        // The frame is 800 high, so the limit is 570: crowded labels drop by 0, 230 and 460, and
        // the next, at 690, starts again from the top.
        if (drop > f.h - 230) drop = 0;
        lastLabel = x;
        c.save();
        c.translate(x + 6, f.y0 + 10 + drop);
        c.rotate(static_cast<float>(M_PI) / 2);
        c.fillText(m.what, 0, 0, 20, CanvasTextAlign::Left, false, kMark);
        c.restore();
    }
    auto line = [&](auto y, Color colour) {
        c.beginPath();
        // Each curve starts at the left edge from a default sample, so the path has a first point
        // before any real sample.
        c.moveTo(f.x0, y(SimulationSample{}));
        for (const SimulationSample& s : result.samples) c.lineTo(f.X(s.seconds), y(s));
        c.stroke(colour, 3);
    };
    line([&](const SimulationSample& s) { return f.CashY(s.cash); }, kCash);
    line([&](const SimulationSample& s) { return f.LevelY(s.level); }, kLevel);
    // The key.
    c.fillRect(f.x0 + 20, f.y0 + f.h - 70, 30, 4, kCash);
    c.fillText("cash", f.x0 + 60, f.y0 + f.h - 68, 22, CanvasTextAlign::Left, false, kInk);
    c.fillRect(f.x0 + 20, f.y0 + f.h - 38, 30, 4, kLevel);
    c.fillText("level", f.x0 + 60, f.y0 + f.h - 36, 22, CanvasTextAlign::Left, false, kInk);
    if (!c.WritePng(path)) throw std::runtime_error("cannot write the plot '" + path + "'");
}

// Every screen state of this folder's scripts, drawn by the real renderer at 1080x1920 and at a
// 9:19.5 phone's 1080x2340, and looked
// over as a player meets it: each text's ink stays inside its control, each text stands out from
// what is behind it (4.5:1, 3:1 from 48 px up) and each button is a tap target of 120 px or more.
// Only what the player can reach is checked: what lies under a panel's backdrop is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/ScriptRunner.h"
#include "platform/Clock.h"
#include "platform/GameWide.h"
#include "platform/Scene.h"
#include "platform/ScreenShape.h"
#include "platform/UiControls.h"
#include "render/SceneRenderer.h"
#include "render/cairo/CairoCanvas.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Rect;

constexpr float kMinTarget = 120;
constexpr double kBodyContrast = 4.5, kLargeContrast = 3.0;
constexpr float kLargeText = 48;
constexpr int kInkStep = 40;  // a channel changed by more than this is the text's ink

// The relative luminance of a colour of 0..1 channels (sRGB).
double Luminance(double r, double g, double b) {
    auto lin = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// As the renderer decides which texts get a dark rim.
bool IsLight(engine::Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.75f;
}

std::string Figure(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// The shown UI nodes in the order they are drawn: the trees by their sort order, each from the top.
std::vector<GameObject*> DrawingOrder(const engine::Scene& scene) {
    std::vector<GameObject*> trees;
    for (GameObject* r : scene.roots())
        if (r->GetComponent<engine::UiCanvas>() && r->activeSelf()) trees.push_back(r);
    std::stable_sort(trees.begin(), trees.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<engine::UiCanvas>()->sortOrder <
               b->GetComponent<engine::UiCanvas>()->sortOrder;
    });
    std::vector<GameObject*> out;
    auto walk = [&out](auto& self, GameObject& o) -> void {
        if (!o.activeSelf()) return;
        out.push_back(&o);
        for (const auto& c : o.children()) self(self, *c);
    };
    for (GameObject* t : trees) walk(walk, *t);
    return out;
}

// A backdrop over the whole screen: what is drawn before it is out of the player's reach.
bool IsBackdrop(const GameObject& o) {
    const auto* img = o.GetComponent<engine::Image>();
    const auto* rect = o.GetComponent<engine::UiRect>();
    if (!img || !rect || img->color.a < 0.3f) return false;
    const Rect r = rect->CanvasRect();
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= engine::kCanvasWidth &&
           r.y + r.h >= engine::CanvasHeight();
}

// The box a text must keep its ink in: the button it labels, else its own.
Rect ControlOf(const GameObject& text) {
    for (const GameObject* o = &text; o; o = o->parent())
        if (o->GetComponent<engine::Button>()) return *engine::ControlBox(*o);
    return *engine::ControlBox(text);
}

struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    double backgroundLuminance = 0;  // mean, under the ink, without the text
    long pixels = 0;
};

// Where the picture with the text differs from the one without it.
Ink InkOf(const CairoCanvas& with, const CairoCanvas& without) {
    Ink ink;
    double sum = 0;
    for (int y = 0; y < with.height(); ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(with.data() + y * with.stride());
        const auto* b = reinterpret_cast<const uint32_t*>(without.data() + y * without.stride());
        for (int x = 0; x < with.width(); ++x) {
            if (a[x] == b[x]) continue;
            int most = 0;
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(static_cast<int>((a[x] >> shift) & 255) -
                                               static_cast<int>((b[x] >> shift) & 255)));
            if (most <= kInkStep) continue;
            ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x), ink.y1 = std::max(ink.y1, y);
            ++ink.pixels;
            const uint32_t p = b[x];  // opaque: the screen is
            sum +=
                Luminance(((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0);
        }
    }
    if (ink.pixels) ink.backgroundLuminance = sum / static_cast<double>(ink.pixels);
    return ink;
}

// The luminance the text's fill stands against: the ground under it, and for a light text the
// dark rim the renderer draws round it, laid over that ground.
double GroundLuminance(const engine::Text& t, const Ink& ink) {
    if (!IsLight(t.color)) return ink.backgroundLuminance;
    // The rim is a dark blue at 55 %: a mix of it and the ground, in light.
    const double rim = Luminance(0.05, 0.07, 0.15);
    const double a = 0.55 * t.color.a;
    return ink.backgroundLuminance * (1 - a) + rim * a;
}

struct State {
    std::string script;
    int height;  // of the screen, 1080 wide
};

void PrintTo(const State& s, std::ostream* out) {
    *out << s.script << " at 1080x" << s.height;
}

class ScreenCheckTest : public ::testing::TestWithParam<State> {
  protected:
    ~ScreenCheckTest() override { ResetGameWideState(); }
};

TEST_P(ScreenCheckTest, TextsStayInTheirControlsStandOutAndButtonsAreLargeEnough) {
    const State& state = GetParam();
    const std::string shape = state.script + " at 1080x" + std::to_string(state.height);
    engine::FitCanvasTo(engine::kCanvasWidth, static_cast<float>(state.height));
    testing_support::TempDir dir;
    HeadlessRunner::Settings settings;
    settings.dataDir = dir.path();
    settings.contentDir = testing_support::ContentDir();
    settings.clock = engine::ParseLocalTime("2026-01-15T12:00:00");
    std::ostringstream log;
    HeadlessRunner runner(settings, log);
    const fs::path script = fs::path(LOOPLINE_TESTS_DIR) / "screens" / (state.script + ".script");
    ScriptRunner(runner, log).Run(Script::Load(script.string()));

    engine::Scene& scene = runner.engine().scene();
    const double now = runner.engine().time().realtime;
    // The resting layout: a pulse grows a button for a moment, and is no part of it.
    for (auto* anim : scene.FindObjectsOfType<engine::Animator>()) anim->SetBool("Scale", false);

    SceneRenderer renderer;
    const int w = static_cast<int>(engine::kCanvasWidth), h = state.height;
    CairoCanvas shown(w, h), without(w, h);
    renderer.Draw(shown, scene, now);

    const std::vector<GameObject*> order = DrawingOrder(scene);
    size_t reachable = 0;  // the first node above the last backdrop
    for (size_t i = 0; i < order.size(); ++i)
        if (IsBackdrop(*order[i])) reachable = i;

    std::vector<std::string> faults;
    auto fault = [&](const GameObject& o, const std::string& what) {
        std::string name = engine::UniquePath(scene, o);
        faults.push_back(shape + ": " + (name.empty() ? engine::Scene::PathOf(o) : name) + ": " +
                         what);
    };
    for (size_t i = reachable; i < order.size(); ++i) {
        GameObject& o = *order[i];
        const auto* rect = o.GetComponent<engine::UiRect>();
        if (!rect) continue;
        if (o.GetComponent<engine::Button>()) {
            const Rect r = rect->CanvasRect();
            if (std::min(r.w, r.h) < kMinTarget)
                fault(o, "tap target " + Figure(r.w) + " x " + Figure(r.h) + " < " +
                             Figure(kMinTarget));
        }
        auto* text = o.GetComponent<engine::Text>();
        if (!text || text->text.empty() || text->color.a <= 0) continue;
        const std::string kept = text->text;
        text->text.clear();
        renderer.Draw(without, scene, now);
        text->text = kept;
        const Ink ink = InkOf(shown, without);
        if (!ink.pixels) continue;  // under an opaque card: not on the screen
        const Rect box = ControlOf(o);
        const float slack = std::max(3.0f, text->fontSize * 0.12f) + 2;  // the rim, anti-aliasing
        if (ink.x0 < box.x - slack || ink.y0 < box.y - slack || ink.x1 > box.x + box.w + slack ||
            ink.y1 > box.y + box.h + slack)
            fault(o, "'" + kept + "' ink " + std::to_string(ink.x0) + ".." +
                         std::to_string(ink.x1) + " x " + std::to_string(ink.y0) + ".." +
                         std::to_string(ink.y1) + " outside its control " + Figure(box.x) + ".." +
                         Figure(box.x + box.w) + " x " + Figure(box.y) + ".." +
                         Figure(box.y + box.h));
        const engine::Color c = text->color;
        const double ground = GroundLuminance(*text, ink);
        const double ratio = Contrast(Luminance(c.r, c.g, c.b), ground);
        const double needed = text->fontSize >= kLargeText ? kLargeContrast : kBodyContrast;
        if (ratio < needed)
            fault(o, "'" + kept + "' contrast " + Figure(ratio) + ":1 < " + Figure(needed) + ":1");
    }
    std::ostringstream all;
    for (const std::string& f : faults) all << f << "\n";
    EXPECT_TRUE(faults.empty()) << all.str();
}

std::vector<State> States() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(LOOPLINE_TESTS_DIR) / "screens"))
        if (e.path().extension() == ".script") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    std::vector<State> states;
    for (int height : {1920, 2340})
        for (const std::string& n : names) states.push_back({n, height});
    return states;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenCheckTest, ::testing::ValuesIn(States()),
                         [](const auto& info) {
                             return info.param.script + "_" + std::to_string(info.param.height);
                         });

}  // namespace

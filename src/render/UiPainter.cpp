#include "render/UiPainter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/Ui.h"
#include "render/Canvas.h"
#include "render/Sprites.h"

namespace {

CanvasTextAlign ToCanvas(engine::TextAlign a) {
    switch (a) {
        case engine::TextAlign::Left:
            return CanvasTextAlign::Left;
        case engine::TextAlign::Right:
            return CanvasTextAlign::Right;
        default:
            return CanvasTextAlign::Center;
    }
}

bool IsLight(engine::Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.75f;
}

constexpr float kLineSpacing = 1.15f;  // of the font size, between the centres of two lines

// Greedy word wrap into lines no wider than `width`; a single word wider than it keeps a line of
// its own.
std::vector<std::string> WrapWords(const Canvas& canvas, const std::string& text, float size,
                                   bool bold, float width) {
    std::vector<std::string> lines;
    std::string line;
    size_t from = 0;
    while (from <= text.size()) {
        size_t space = text.find(' ', from);
        if (space == std::string::npos) space = text.size();
        std::string word = text.substr(from, space - from);
        from = space + 1;
        if (word.empty()) continue;
        std::string longer = line;
        if (!longer.empty()) longer += ' ';
        longer += word;
        if (!line.empty() && canvas.measureText(longer, size, bold) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The lines a text is drawn in, and the size: a text too wide for its box is broken into lines
// when the box is tall enough for them, so that texts of one size stay of one size; only a text
// that still does not fit is shrunk.
struct TextLayout {
    std::vector<std::string> lines;
    float size;
};

// For a text wider (`width`) than its box.
TextLayout LayOutWide(const Canvas& canvas, const engine::Text& t, const engine::Rect& r,
                      float width) {
    float size = t.fontSize;
    std::vector<std::string> lines = WrapWords(canvas, t.text, size, t.bold, r.w);
    const float height =
        size * (1 + kLineSpacing * static_cast<float>(lines.size()) - kLineSpacing);
    if (lines.size() > 1 && height <= r.h) {
        float widest = 0;
        for (const std::string& l : lines)
            widest = std::max(widest, canvas.measureText(l, size, t.bold));
        if (widest > r.w) size *= r.w / widest;
        return {std::move(lines), size};
    }
    return {{t.text}, size * r.w / width};
}

// `stamps`: where rimmed texts are kept as bitmaps; none under a scale that changes by the frame.
// `stamps`: where rimmed texts are kept as bitmaps; none under a scale that changes by the frame.
void DrawLine(Canvas& canvas, const engine::Text& t, const std::string& line, float x, float y,
              float size, TextStamps* stamps, float pixelScale) {
    if (!IsLight(t.color)) {
        canvas.fillText(line, x, y, size, ToCanvas(t.align), t.bold, t.color);
        return;
    }
    // Light text gets a soft dark rim so it reads on any ground.
    const engine::Color rim{0.05f, 0.07f, 0.15f, 0.55f * t.color.a};
    const float rimWidth = std::max(3.0f, size * 0.12f);
    if (stamps) {
        stamps->Draw(canvas, line, x, y, size, ToCanvas(t.align), t.bold, t.color, rim, rimWidth,
                     pixelScale);
        return;
    }
    canvas.strokeText(line, x, y, size, ToCanvas(t.align), t.bold, rim, rimWidth);
    canvas.fillText(line, x, y, size, ToCanvas(t.align), t.bold, t.color);
}

void DrawText(Canvas& canvas, const engine::Text& t, const engine::Rect& r, TextStamps* stamps,
              float pixelScale) {
    if (t.text.empty()) return;
    const float x = t.align == engine::TextAlign::Left    ? r.x
                    : t.align == engine::TextAlign::Right ? r.x + r.w
                                                          : r.x + r.w / 2;
    const float width = canvas.measureText(t.text, t.fontSize, t.bold);
    if (width <= r.w || width <= 0) {
        DrawLine(canvas, t, t.text, x, r.y + r.h / 2, t.fontSize, stamps, pixelScale);
        return;
    }
    const TextLayout layout = LayOutWide(canvas, t, r, width);
    const float step = layout.size * kLineSpacing;
    float y = r.y + r.h / 2 - step * static_cast<float>(layout.lines.size() - 1) / 2;
    for (const std::string& line : layout.lines) {
        DrawLine(canvas, t, line, x, y, layout.size, stamps, pixelScale);
        y += step;
    }
}

}  // namespace

void UiPainter::Draw(Canvas& canvas, const engine::Scene& scene, double realtime,
                     float pixelScale) {
    std::vector<engine::GameObject*> trees;
    for (engine::GameObject* r : scene.roots())
        if (r->GetComponent<engine::UiCanvas>() && r->activeSelf()) trees.push_back(r);
    std::stable_sort(trees.begin(), trees.end(), [](auto* a, auto* b) {
        return a->template GetComponent<engine::UiCanvas>()->sortOrder <
               b->template GetComponent<engine::UiCanvas>()->sortOrder;
    });
    for (engine::GameObject* t : trees) DrawNode(canvas, *t, realtime, pixelScale, true);
}

void UiPainter::DrawNode(Canvas& canvas, const engine::GameObject& node, double realtime,
                         float scale, bool steady) {
    if (!node.activeSelf()) return;
    const auto* rect = node.GetComponent<engine::UiRect>();
    canvas.save();
    if (rect) {
        engine::Rect r = rect->CanvasRect();
        float s = node.localScale.x;
        if (const auto* anim = node.GetComponent<engine::Animator>())
            s *= anim->PulseScale(realtime);
        if (s != 1) {
            scale *= s;
            steady = false;
            engine::Vec2 p = rect->CanvasPosition();
            canvas.translate(p.x, p.y);
            canvas.scale(s, s);
            canvas.translate(-p.x, -p.y);
        }
        if (const auto* img = node.GetComponent<engine::Image>()) {
            if (img->sprite.empty()) {
                canvas.fillRect(r.x, r.y, r.w * img->Fill(), r.h, img->color);
            } else {
                sprites_.Draw(canvas, img->sprite, r.x, r.y, r.w, r.h, img->color, img->Fill(),
                              scale);
            }
        }
        if (const auto* text = node.GetComponent<engine::Text>())
            DrawText(canvas, *text, r, steady ? &texts_ : nullptr, scale);
    }
    for (const auto& child : node.children()) DrawNode(canvas, *child, realtime, scale, steady);
    canvas.restore();
}

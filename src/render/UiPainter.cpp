#include "render/UiPainter.h"

#include <algorithm>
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

// `stamps`: where rimmed texts are kept as bitmaps; none under a scale that changes by the frame.
void DrawText(Canvas& canvas, const engine::Text& t, const engine::Rect& r, TextStamps* stamps,
              float pixelScale) {
    if (t.text.empty()) return;
    // Shrink a text that would overflow its box rather than spill over its neighbours.
    float size = t.fontSize;
    float width = canvas.measureText(t.text, size, t.bold);
    if (width > r.w && width > 0) size *= r.w / width;
    float x = t.align == engine::TextAlign::Left    ? r.x
              : t.align == engine::TextAlign::Right ? r.x + r.w
                                                    : r.x + r.w / 2;
    float y = r.y + r.h / 2;
    if (!IsLight(t.color)) {
        canvas.fillText(t.text, x, y, size, ToCanvas(t.align), t.bold, t.color);
        return;
    }
    // Light text gets a soft dark rim so it reads on any ground.
    const engine::Color rim{0.05f, 0.07f, 0.15f, 0.55f * t.color.a};
    const float rimWidth = std::max(3.0f, size * 0.12f);
    if (stamps) {
        stamps->Draw(canvas, t.text, x, y, size, ToCanvas(t.align), t.bold, t.color, rim, rimWidth,
                     pixelScale);
        return;
    }
    canvas.strokeText(t.text, x, y, size, ToCanvas(t.align), t.bold, rim, rimWidth);
    canvas.fillText(t.text, x, y, size, ToCanvas(t.align), t.bold, t.color);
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

#include "render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Scene.h"
#include "platform/Ui.h"
#include "render/Canvas.h"
#include "render/Confetti.h"
#include "render/PixelRegion.h"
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

// Text widths, remembered: most texts are measured every frame and change now and then.
class Widths {
  public:
    Widths(const Canvas& canvas, std::unordered_map<std::string, float>& known)
        : canvas_(canvas), known_(known) {}
    float operator()(const std::string& text, float size, bool bold) const {
        std::string key(sizeof size + 1, '\0');
        std::memcpy(key.data(), &size, sizeof size);
        key[sizeof size] = bold ? 'b' : 'r';
        key += text;
        if (auto it = known_.find(key); it != known_.end()) return it->second;
        if (known_.size() > 4096) known_.clear();  // texts that keep changing, like a count
        const float w = canvas_.measureText(text, size, bold);
        known_.emplace(std::move(key), w);
        return w;
    }

  private:
    const Canvas& canvas_;
    std::unordered_map<std::string, float>& known_;
};

// Greedy word wrap into lines no wider than `width`; a single word wider than it keeps a line of
// its own.
std::vector<std::string> WrapWords(const Widths& measure, const std::string& text, float size,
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
        if (!line.empty() && measure(longer, size, bold) > width) {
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
TextLayout LayOutWide(const Widths& measure, const engine::Text& t, const engine::Rect& r,
                      float width) {
    float size = t.fontSize;
    std::vector<std::string> lines = WrapWords(measure, t.text, size, t.bold, r.w);
    const float height =
        size * (1 + kLineSpacing * static_cast<float>(lines.size()) - kLineSpacing);
    if (lines.size() > 1 && height <= r.h) {
        float widest = 0;
        for (const std::string& l : lines) widest = std::max(widest, measure(l, size, t.bold));
        if (widest > r.w) size *= r.w / widest;
        return {std::move(lines), size};
    }
    return {{t.text}, size * r.w / width};
}

// `stamps`: where texts are kept as bitmaps; without, they are drawn afresh.
void DrawLine(Canvas& canvas, const engine::Text& t, const std::string& line, float x, float y,
              float size, TextStamps* stamps, float pixelScale) {
    if (!IsLight(t.color)) {
        if (stamps)
            stamps->Draw(canvas, line, x, y, size, ToCanvas(t.align), t.bold, t.color, {0, 0, 0, 0},
                         0, pixelScale);
        else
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

void DrawText(Canvas& canvas, const Widths& measure, const engine::Text& t, const engine::Rect& r,
              TextStamps* stamps, float pixelScale) {
    if (t.text.empty()) return;
    const float x = t.align == engine::TextAlign::Left    ? r.x
                    : t.align == engine::TextAlign::Right ? r.x + r.w
                                                          : r.x + r.w / 2;
    const float width = measure(t.text, t.fontSize, t.bold);
    if (width <= r.w || width <= 0) {
        DrawLine(canvas, t, t.text, x, r.y + r.h / 2, t.fontSize, stamps, pixelScale);
        return;
    }
    const TextLayout layout = LayOutWide(measure, t, r, width);
    const float step = layout.size * kLineSpacing;
    float y = r.y + r.h / 2 - step * static_cast<float>(layout.lines.size() - 1) / 2;
    for (const std::string& line : layout.lines) {
        DrawLine(canvas, t, line, x, y, layout.size, stamps, pixelScale);
        y += step;
    }
}

}  // namespace

const std::vector<PixelRect>& UiPainter::Prepare(Canvas& canvas, const engine::Scene& scene,
                                                 double realtime, float pixelScale) {
    std::vector<engine::GameObject*> trees;
    for (engine::GameObject* r : scene.roots())
        if (r->GetComponent<engine::UiCanvas>() && r->activeSelf()) trees.push_back(r);
    std::stable_sort(trees.begin(), trees.end(), [](auto* a, auto* b) {
        return a->template GetComponent<engine::UiCanvas>()->sortOrder <
               b->template GetComponent<engine::UiCanvas>()->sortOrder;
    });
    items_.clear();
    occluders_.clear();
    cores_.clear();
    pixelScale_ = pixelScale;
    realtime_ = realtime;
    hidden_ = 0;
    for (engine::GameObject* t : trees) Collect(canvas, *t, realtime, {}, pixelScale, true);
    if (occlusion_) FindOccluders(canvas, pixelScale);
    for (const Occluder& o : occluders_) cores_.push_back(o.core);
    prepared_ = {&scene, realtime, pixelScale};
    return cores_;
}

void UiPainter::Draw(Canvas& canvas, const engine::Scene& scene, double realtime,
                     float pixelScale) {
    if (!(prepared_ == Prepared{&scene, realtime, pixelScale}))
        Prepare(canvas, scene, realtime, pixelScale);
    prepared_ = {};
    for (size_t i = 0; i < items_.size();) i = DrawItem(canvas, i, pixelScale);
}

void UiPainter::Collect(Canvas& canvas, const engine::GameObject& node, double realtime,
                        Transform parent, float scale, bool steady) {
    if (!node.activeSelf()) return;
    const size_t index = items_.size();
    items_.push_back({});
    Item item;
    item.node = &node;
    Transform t = parent;
    if (const auto* rect = node.GetComponent<engine::UiRect>()) {
        item.rect = rect->CanvasRect();
        float s = node.localScale.x;
        if (const auto* anim = node.GetComponent<engine::Animator>())
            s *= anim->PulseScale(realtime);
        if (s != 1) {
            scale *= s;
            steady = false;
            // About the node's pivot, inside its parents' pulses.
            engine::Vec2 p = rect->CanvasPosition();
            t = {parent.k * s, parent.k * (p.x - s * p.x) + parent.x,
                 parent.k * (p.y - s * p.y) + parent.y};
            // On a whole device pixel (it moves the node by under half a pixel), so that its
            // pictures, made at the size they show, are copied rather than resampled.
            t.x = std::round(t.x * pixelScale_) / pixelScale_;
            t.y = std::round(t.y * pixelScale_) / pixelScale_;
        }
        // A picture or text switched off is not drawn; its node still places its children.
        item.image = node.GetComponent<engine::Image>();
        if (item.image && !item.image->enabled) item.image = nullptr;
        item.text = node.GetComponent<engine::Text>();
        if (item.text && !item.text->enabled) item.text = nullptr;
        if (const auto* effect = node.GetComponent<engine::ParticleEffect>();
            effect && effect->kind == "confetti" && effect->isPlaying())
            item.confetti = effect;
    }
    item.transform = t;
    item.scale = scale;
    item.steady = steady;
    item.own = OwnBox(item, pixelScale_);
    item.tree = item.own;
    items_[index] = item;
    for (const auto& child : node.children()) Collect(canvas, *child, realtime, t, scale, steady);
    Item& done = items_[index];
    done.end = items_.size();
    for (size_t c = index + 1; c < done.end; ++c)
        done.tree = pixels::Union(done.tree, items_[c].own);
}

// What the node's own image and text may cover, in device pixels from the canvas's origin.
PixelRect UiPainter::OwnBox(const Item& item, float pixelScale) const {
    if (!item.image && !(item.text && !item.text->text.empty()) && !item.confetti) return {};
    const Transform& t = item.transform;
    // A text may reach past its box by its rim and by glyphs taller than the box.
    const float margin = item.text && !item.text->text.empty() ? item.text->fontSize : 0;
    const float x0 = (t.k * (item.rect.x - margin) + t.x) * pixelScale;
    const float y0 = (t.k * (item.rect.y - margin) + t.y) * pixelScale;
    const float x1 = (t.k * (item.rect.x + item.rect.w + margin) + t.x) * pixelScale;
    const float y1 = (t.k * (item.rect.y + item.rect.h + margin) + t.y) * pixelScale;
    const int l = static_cast<int>(std::floor(x0)) - 1, u = static_cast<int>(std::floor(y0)) - 1;
    return {l, u, static_cast<int>(std::ceil(x1)) + 1 - l, static_cast<int>(std::ceil(y1)) + 1 - u};
}

void UiPainter::FindOccluders(Canvas& canvas, float pixelScale) {
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        const engine::Image* img = it.image;
        // Only a picture that stands still, whole and opaque hides what is under it.
        if (!img || !it.steady || it.transform.k != 1 || img->Fill() < 1 || img->color.a < 1)
            continue;
        const engine::Rect& r = it.rect;
        PixelRect core;
        if (img->sprite.empty()) {
            const int l = static_cast<int>(std::ceil(r.x * pixelScale));
            const int u = static_cast<int>(std::ceil(r.y * pixelScale));
            core = {l, u, static_cast<int>(std::floor((r.x + r.w) * pixelScale)) - l,
                    static_cast<int>(std::floor((r.y + r.h) * pixelScale)) - u};
        } else {
            core = sprites_.OpaqueArea(canvas, img->sprite, r.x, r.y, r.w, r.h, img->color,
                                       pixelScale);
        }
        if (!core.empty()) occluders_.push_back({i, core});
    }
}

size_t UiPainter::DrawItem(Canvas& canvas, size_t i, float pixelScale) {
    const Item& it = items_[i];
    // A whole subtree under something opaque drawn after it is left out.
    for (const Occluder& o : occluders_)
        if (o.index >= it.end && pixels::Contains(o.core, it.tree)) {
            hidden_ += it.end - i;
            return it.end;
        }
    if (it.own.empty()) return i + 1;
    std::vector<PixelRect> visible{it.own};
    bool cut = false;
    for (const Occluder& o : occluders_) {
        if (o.index <= i || !pixels::Overlaps(o.core, it.own)) continue;
        visible = pixels::Subtract(visible, o.core);
        cut = true;
        if (visible.empty()) return i + 1;
    }
    // Whole pixels, so the parts drawn are drawn exactly as without the cut. A picture is put
    // down once per piece: under a rectangle its copy skips cairo's own clipping.
    auto clipTo = [&](const PixelRect* first, size_t count) {
        canvas.beginPath();
        for (size_t k = 0; k < count; ++k)
            canvas.rect(first[k].x / pixelScale, first[k].y / pixelScale, first[k].w / pixelScale,
                        first[k].h / pixelScale);
        canvas.clip();
        canvas.beginPath();
    };
    auto place = [&] {
        const Transform& t = it.transform;
        if (t.k != 1 || t.x != 0 || t.y != 0) {
            canvas.translate(t.x, t.y);
            canvas.scale(t.k, t.k);
        }
    };
    const engine::Rect& r = it.rect;
    if (const engine::Image* img = it.image) {
        for (size_t k = 0; k < (cut ? visible.size() : 1); ++k) {
            canvas.save();
            if (cut) clipTo(&visible[k], 1);
            place();
            if (img->sprite.empty())
                canvas.fillRect(r.x, r.y, r.w * img->Fill(), r.h, img->color);
            else
                sprites_.Draw(canvas, img->sprite, r.x, r.y, r.w, r.h, img->color, img->Fill(),
                              it.scale);
            canvas.restore();
        }
    }
    if (it.text) {
        canvas.save();
        if (cut) clipTo(visible.data(), visible.size());
        place();
        // A text that grows and shrinks with a pulse is copied from a bitmap made at the
        // nearest of a few sizes, and resampled, rather than outlined afresh every frame.
        float textScale = it.scale;
        if (!it.steady) {
            const float steps = std::max(1.0f, std::round(it.scale / pixelScale * 16));
            textScale = pixelScale * steps / 16;
        }
        DrawText(canvas, Widths(canvas, widths_), *it.text, r, &texts_, textScale);
        canvas.restore();
    }
    if (const engine::ParticleEffect* c = it.confetti) {
        canvas.save();
        if (cut) clipTo(visible.data(), visible.size());
        const double age = realtime_ - c->startedAt();
        DrawConfetti(canvas, r, c->duration > 0 ? static_cast<float>(age / c->duration) : 1);
        canvas.restore();
    }
    return i + 1;
}

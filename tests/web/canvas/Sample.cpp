#include "Sample.h"

#include <cmath>
#include <memory>
#include <sstream>

#include "render/SpriteCache.h"
#include "render/Sprites.h"

namespace {

using engine::Color;
constexpr float kPi = engine::kPi;

Color Hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

void Line(std::ostringstream& out, const std::string& what, PixelRect r) {
    out << what << " " << r.x << " " << r.y << " " << r.w << " " << r.h << "\n";
}

// Row 1: strokes with every cap and join, curves, arcs both ways, a round rectangle.
void Strokes(Canvas& c) {
    const CanvasLineCap caps[] = {CanvasLineCap::Butt, CanvasLineCap::Round, CanvasLineCap::Square};
    const CanvasLineJoin joins[] = {CanvasLineJoin::Miter, CanvasLineJoin::Round,
                                    CanvasLineJoin::Bevel};
    for (int i = 0; i < 3; ++i) {
        const float x = 30 + i * 110.0f;
        c.beginPath();
        c.moveTo(x, 90);
        c.lineTo(x + 40, 30);
        c.lineTo(x + 80, 90);
        c.stroke(Hex(0x1d3557), 14, caps[i], joins[i]);
        // The path stays after a stroke: a thin line over the same path.
        c.stroke(Hex(0xffd166), 2, CanvasLineCap::Butt, CanvasLineJoin::Miter);
    }
    c.beginPath();
    c.moveTo(360, 90);
    c.quadraticCurveTo(400, 10, 440, 90);
    c.bezierCurveTo(460, 20, 500, 140, 540, 40);
    c.stroke(Hex(0xe63946), 5);
    // Arcs: clockwise a quarter, counter-clockwise three quarters, one wrapping past 2 pi.
    c.beginPath();
    c.arc(600, 60, 35, 0, kPi / 2);
    c.closePath();
    c.fill(Hex(0x2a9d8f));
    c.beginPath();
    c.arc(690, 60, 35, 0, kPi / 2, true);
    c.closePath();
    c.fill(Hex(0x2a9d8f));
    c.beginPath();
    c.moveTo(740, 95);
    c.arc(790, 60, 30, 1.5f * kPi, 0.25f * kPi);
    c.stroke(Hex(0x264653), 4);
    c.beginPath();
    c.roundRect(840, 25, 100, 70, 22);
    c.fill(Hex(0xf4a261));
    c.stroke(Hex(0x264653), 3);
}

// Row 2: transforms, clips, alpha, a fading layer against plain alpha, clearRect.
void StateRow(Canvas& c) {
    c.save();
    c.translate(90, 200);
    for (int i = 0; i < 6; ++i) {
        c.save();
        c.rotate(i * kPi / 6);
        c.scale(1.0f, 0.35f);
        c.beginPath();
        c.circle(0, 0, 60);
        c.fill(Hex(0x457b9d, 0.35f));
        c.restore();
    }
    c.restore();

    // A clip to a circle, a stripe pattern inside it, then the circle's outline from the path
    // the clip kept.
    c.save();
    c.beginPath();
    c.circle(260, 200, 60);
    c.clip();
    for (int i = 0; i < 12; ++i) c.fillRect(200 + i * 10.0f, 140, 5, 120, Hex(0xe76f51));
    c.stroke(Hex(0x000000), 4);
    c.restore();

    // Plain alpha: the overlap of the two discs shows darker. In a layer: it does not.
    for (int layer = 0; layer < 2; ++layer) {
        const float x = 380 + layer * 170.0f;
        c.save();
        c.setGlobalAlpha(0.5f);
        if (layer) c.beginLayer();
        c.beginPath();
        c.circle(x, 200, 45);
        c.fill(Hex(0x6a4c93));
        c.beginPath();
        c.circle(x + 50, 200, 45);
        c.fill(Hex(0x6a4c93));
        if (layer) c.endLayer();
        c.restore();
    }

    // A hole cut under a turn; the path built before it is still there to stroke.
    c.save();
    c.fillRect(720, 140, 200, 120, Hex(0x8ab17d));
    c.beginPath();
    c.moveTo(720, 140);
    c.lineTo(920, 260);
    c.translate(820, 200);
    c.rotate(0.3f);
    c.clearRect(-40, -30, 80, 60);
    c.resetTransform();
    c.stroke(Hex(0x000000), 3);
    c.restore();
}

// Row 3: a two-colour gradient under a scale, nested layers, a layer inside a clip.
void Gradients(Canvas& c) {
    c.save();
    c.translate(30, 300);
    c.scale(2, 1);
    c.beginPath();
    c.rect(0, 0, 120, 100);
    c.fillLinearGradient(0, 0, Hex(0x264653), 120, 100, Hex(0xe9c46a, 0.4f));
    c.restore();

    c.beginPath();
    c.rect(300, 300, 200, 100);
    c.fillLinearGradient(300, 0, Hex(0xff0000), 500, 0, Hex(0x0000ff));

    // Nested layers, each at half alpha: the inner picture ends at a quarter.
    c.save();
    c.setGlobalAlpha(0.5f);
    c.beginLayer();
    c.fillRect(530, 300, 120, 100, Hex(0x000000));
    c.setGlobalAlpha(0.5f);
    c.beginLayer();
    c.fillRect(570, 320, 120, 100, Hex(0xffffff));
    c.fillRect(600, 340, 60, 60, Hex(0xff0000));
    c.endLayer();
    c.endLayer();
    c.restore();

    // A layer inside a rectangular clip, with saves left open for endLayer to close.
    c.save();
    c.beginPath();
    c.rect(720, 300, 100, 100);
    c.clip();
    c.setGlobalAlpha(0.7f);
    c.beginLayer();
    c.save();
    c.translate(770, 350);
    c.beginPath();
    c.circle(0, 0, 70);
    c.fill(Hex(0x2a9d8f));
    c.beginPath();
    c.circle(40, 40, 50);
    c.fill(Hex(0xe63946));
    c.endLayer();
    c.beginPath();
    c.rect(820, 300, 100, 100);
    c.fill(Hex(0x000000));  // clipped away entirely
    c.restore();
    c.beginPath();
    c.rect(720.5f, 300.5f, 199, 99);
    c.stroke(Hex(0x000000), 1);
}

// Row 4: text in every alignment, bold, outlined, and the measured width under it.
void Texts(Canvas& c, std::ostringstream& out) {
    const char* words[] = {"Loop €1.2K", "Metro ✓ 42", "Level up!"};
    const CanvasTextAlign aligns[] = {CanvasTextAlign::Left, CanvasTextAlign::Center,
                                      CanvasTextAlign::Right};
    const float xs[] = {40, 480, 920};
    for (int i = 0; i < 3; ++i) {
        const float size = 28 + i * 10.0f;
        const bool bold = i == 1;
        const float w = c.measureText(words[i], size, bold);
        out << "measure " << i << " " << std::lround(w * 10) << "\n";
        float left = aligns[i] == CanvasTextAlign::Left     ? xs[i]
                     : aligns[i] == CanvasTextAlign::Center ? xs[i] - w / 2
                                                            : xs[i] - w;
        c.fillRect(left, 470, w, 2, Hex(0xe63946));
        c.fillRect(xs[i] - 1, 430, 2, 40, Hex(0x457b9d));
        c.fillText(words[i], xs[i], 450, size, aligns[i], bold, Hex(0x1d3557));
    }
    c.strokeText("OUTLINE", 40, 520, 44, CanvasTextAlign::Left, true, Hex(0x000000), 6);
    c.fillText("OUTLINE", 40, 520, 44, CanvasTextAlign::Left, true, Hex(0xffd166));
    c.save();
    c.translate(600, 520);
    c.rotate(-0.15f);
    c.setGlobalAlpha(0.6f);
    c.fillText("turned, faded", 0, 0, 30, CanvasTextAlign::Center, false, Hex(0x000000));
    c.restore();
}

// Row 5: layers drawn plainly, scaled, faded, copied over a clip; the cores and ink measured.
void Layers(Canvas& c, std::ostringstream& out) {
    auto card = c.createLayer(120, 90);
    card->beginPath();
    card->roundRect(0, 0, 120, 90, 18);
    card->fill(Hex(0x3d5a80));
    card->fillText("card", 60, 45, 26, CanvasTextAlign::Center, true, Hex(0xffffff));
    Line(out, "card core", card->opaqueCore());
    Line(out, "card ink", card->inkBounds());

    auto spot = c.createLayer(100, 80);
    spot->beginPath();
    spot->circle(63, 37, 14);
    spot->fill(Hex(0xee6c4d, 0.5f));
    Line(out, "spot core", spot->opaqueCore());
    Line(out, "spot ink", spot->inkBounds());
    auto empty = c.createLayer(20, 20);
    Line(out, "empty ink", empty->inkBounds());
    // A cut of the spot's ink, as the game's stamps make them.
    const PixelRect ink = spot->inkBounds();
    auto cut = c.createLayer(ink.w, ink.h);
    cut->copyLayer(*spot, static_cast<float>(-ink.x), static_cast<float>(-ink.y));
    Line(out, "cut ink", cut->inkBounds());

    c.fillRect(20, 580, 920, 160, Hex(0xe0fbfc));
    c.drawLayer(*card, 30, 600);
    c.drawLayer(*card, 170, 600, 0.5f);
    c.drawLayer(*card, 250, 590, 1.6f);
    c.save();
    c.setGlobalAlpha(0.4f);
    c.drawLayer(*card, 460, 600);
    c.restore();
    // Copied: its corners replace what is under them (the stripes do not show there), however
    // faded the state; the clip keeps the left half of it.
    for (int i = 0; i < 8; ++i) c.fillRect(600 + i * 20.0f, 590, 10, 140, Hex(0x000000));
    c.save();
    c.setGlobalAlpha(0.3f);
    c.beginPath();
    c.rect(600, 580, 200, 160);
    c.clip();
    c.copyLayer(*card, 610, 600);
    c.restore();
    c.save();
    c.beginPath();
    c.rect(600, 660, 80, 80);
    c.clip();
    c.copyLayer(*card, 640, 640);
    c.restore();
    c.drawLayer(*cut, 800, 600);
    c.drawLayer(*spot, 820, 640);

    // A layer cleared under its clip: only the second drawing shows, still clipped.
    auto wiped = c.createLayer(120, 120);
    wiped->save();
    wiped->beginPath();
    wiped->circle(60, 60, 50);
    wiped->clip();
    wiped->fillRect(0, 0, 120, 120, Hex(0xff0000));
    wiped->clear();
    wiped->fillRect(0, 60, 120, 60, Hex(0x006d77));
    wiped->restore();
    wiped->fillRect(0, 0, 20, 20, Hex(0x000000));  // unclipped again
    Line(out, "wiped ink", wiped->inkBounds());
    c.drawLayer(*wiped, 820, 700);
}

// Rows 6 and on: every picture of the game, some faded, some cut by a fill, through the cache.
void Pictures(Canvas& c, SpriteCache& cache, std::ostringstream& out) {
    const auto& ids = SpriteIds();
    const int columns = 12;
    const float cell = 78;
    for (size_t i = 0; i < ids.size(); ++i) {
        const float x = 12 + (i % columns) * cell, y = 830 + (i / columns) * cell;
        const bool faded = i % 7 == 3, cut = i % 11 == 5, cached = i % 3 == 0;
        Color tint = i % 5 == 2 ? Hex(0x9be7ff) : Color{};
        if (faded) tint.a = 0.5f;
        if (cached)
            cache.Draw(c, ids[i], x, y, cell - 8, cell - 8, tint, cut ? 0.6f : 1);
        else
            DrawSprite(c, ids[i], x, y, cell - 8, cell - 8, tint, cut ? 0.6f : 1);
        if (cached && !faded && i % 6 == 0)
            Line(out, "core " + ids[i], cache.OpaqueArea(c, ids[i], x, y, cell - 8, cell - 8));
    }
}

}  // namespace

std::string DrawShapes(Canvas& c) {
    std::ostringstream out;
    c.clear();
    c.fillRect(0, 0, static_cast<float>(c.width()), static_cast<float>(c.height()), Hex(0xf1faee));
    Strokes(c);
    StateRow(c);
    Gradients(c);
    Texts(c, out);
    return out.str();
}

std::string DrawLayers(Canvas& c) {
    std::ostringstream out;
    Layers(c, out);
    return out.str();
}

std::string DrawPictures(Canvas& c, SpriteCache& cache) {
    std::ostringstream out;
    Pictures(c, cache, out);
    return out.str();
}

std::string DrawSample(Canvas& c) {
    SpriteCache cache;
    std::string out = DrawShapes(c);
    out += DrawLayers(c);
    return out + DrawPictures(c, cache);
}

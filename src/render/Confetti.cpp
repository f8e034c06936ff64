#include "render/Confetti.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "render/Canvas.h"

namespace {

constexpr int kPieces = 70;
constexpr std::array<engine::Color, 5> kColours = {{{1, 0.84f, 0.2f, 1},
                                                    {0.95f, 0.3f, 0.35f, 1},
                                                    {0.3f, 0.75f, 0.45f, 1},
                                                    {0.3f, 0.55f, 0.95f, 1},
                                                    {0.7f, 0.45f, 0.95f, 1}}};

// A fixed spread of pieces: the same fraction 0..1 for a piece and a salt, every frame.
float Spread(uint32_t piece, uint32_t salt) {
    uint32_t h = piece * 2654435761u ^ salt * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

}  // namespace

void DrawConfetti(Canvas& canvas, const engine::Rect& r, float t) {
    if (t < 0 || t >= 1) return;
    // Out of a point a third of the way down, up and out, then falling and fading.
    const float x0 = r.x + r.w / 2, y0 = r.y + r.h / 3;
    const float fade = t < 0.7f ? 1 : 1 - (t - 0.7f) / 0.3f;
    for (uint32_t k = 0; k < kPieces; ++k) {
        const float angle = -3.14159265f * (0.1f + 0.8f * Spread(k, 1));
        const float speed = r.w * (0.35f + 0.5f * Spread(k, 2));
        const float x = x0 + std::cos(angle) * speed * t;
        const float y = y0 + std::sin(angle) * speed * t + r.h * 0.9f * t * t;
        const float size = 20 + 16 * Spread(k, 3);
        engine::Color c = kColours[k % kColours.size()];
        c.a = fade;
        canvas.save();
        canvas.translate(x, y);
        canvas.rotate(6.28318531f * (Spread(k, 4) + t * (1 + 2 * Spread(k, 5))));
        canvas.beginPath();
        canvas.rect(-size / 2, -size / 4, size, size / 2);
        canvas.fill(c);
        canvas.restore();
    }
}

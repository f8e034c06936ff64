#include "scenes/Celebration.h"

#include "scenes/UiBuild.h"

engine::ParticleEffect& BuildCelebration(engine::GameObject& canvas) {
    // Over every panel (a reset's panel stays open), and taking no press: it has no picture.
    auto& node = ui::Fill(canvas, "Celebration");
    auto& confetti = node.AddComponent<engine::ParticleEffect>();
    confetti.kind = "confetti";
    confetti.duration = 1.6f;
    confetti.playOnAwake = false;
    return confetti;
}

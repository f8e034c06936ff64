#pragma once
// The offline bonus panel: what the lines earned while the game was closed, taken plainly or
// twice for an advertisement.
#include "offline/OfflineBonusView.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The panel, hidden, under `canvas`; its backdrop covers what was built before it.
OfflineBonusView BuildOfflineBonusPanel(engine::GameObject& canvas);
// The offline earnings of the scene with their panel; once the shop exists (the time away runs
// its multiplier down). The panel blocks taps on the city like the others.
void AddOfflineEarn(engine::Scene& scene, const OfflineBonusView& view);

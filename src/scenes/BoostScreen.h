#pragma once
// The timed boosts on the city screen: the offer icons and the running boost's countdown under
// the missions button, the money x2 button and its countdown under the world-map button, and the
// boost panel where an offer is taken.
#include "boosts/BoostView.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The icons and countdowns, hidden, under `canvas`.
BoostView BuildBoostScreen(engine::GameObject& canvas);
// The boost panel, hidden, under `canvas`; its backdrop covers what was built before it.
void BuildBoostPanel(engine::GameObject& canvas, BoostView& view);
// The boost system of the scene with its controls; once the tap handler exists (its tap effect
// grows while "Tap Boost!" runs). The boost panel blocks taps on the city like the others.
void AddBoostSystem(engine::Scene& scene, const BoostView& view);

#pragma once
// The first-time guide's four panels: a short line of what to do and a hand pointing at it
// (a train of the first line, the first line's button, its buy-a-train button, the level-up
// button). They take no
// presses: the player does what they say through them.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "scenes/TutorAim.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Keeps a hand on what it points at, bobbing towards it, while its panel is shown.
class TutorPointer : public engine::ComponentOf<TutorPointer> {
  public:
    // The canvas point to point at this frame, or nothing to stay where it is.
    std::function<std::optional<HandAim>(const engine::Scene&)> target;
    // From the point to the hand's centre: the fingertip touches the point. A turned aim turns
    // the hand over ("Hand" and "HandDown" each other's turn) and the offset's y with it.
    engine::Vec2 offset;
    std::string hand;
    // What the hand pointed at in its last update.
    std::optional<HandAim> aimed;

    // After the trains have moved: the hand is where they are drawn.
    void LateUpdate() override;
};

struct TutorView {
    std::array<engine::GameObject*, 4> TutorPanels{};
};

// The panels, hidden, under `canvas`, but the buy step's.
TutorView BuildTutorPanels(engine::GameObject& canvas);
// The buy step's panel, in the line's panel it points into (shown only while that one is), over
// its card: built after the card.
void BuildBuyTutorPanel(engine::GameObject& linePanel, TutorView& view);
// The guide of the scene, told of the steps the city screen passes; once the city screen exists
// and before the progression, whose full bar at the start shows the level-up step's panel.
void AddTutorial(engine::Scene& scene, const TutorView& view);
// The tap handler tells the guide of the taps it counts; once the tap handler exists.
void ConnectTutorialTaps(engine::Scene& scene);

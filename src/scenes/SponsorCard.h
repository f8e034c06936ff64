#pragma once
// The full-screen card the stand-in advertising service shows while a rewarded ad "plays": a
// countdown, then a close button that ends it (and pays, once the countdown has run out).
#include "platform/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SponsorCard : public engine::ComponentOf<SponsorCard> {
  public:
    engine::GameObject* card = nullptr;
    engine::Text* countdown = nullptr;
    engine::GameObject* closeButton = nullptr;

    void Update() override;
};

// Builds the card on a canvas of its own above every other screen, hidden until an ad shows.
void BuildSponsorCard(engine::Scene& scene);

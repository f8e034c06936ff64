#pragma once
// The controls of the timed boosts, built by the scene and handed to the boost system: the offer
// icons, the boost panel, the countdown of a running boost, and the money x2 button and timer.
#include <array>

#include "ads/AdOffer.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

struct BoostView {
    static constexpr int kKinds = 3;

    // The offer icons by kind ("Boost0".."Boost2"), each with the image whose fill shows the
    // offer's time left.
    std::array<engine::GameObject*, kKinds> Boosts{};
    std::array<engine::Image*, kKinds> OfferFills{};

    // The boost panel.
    engine::GameObject* BoostPanel = nullptr;
    engine::Text* BoostText = nullptr;
    engine::Image* BoostImg = nullptr;
    AdOffer offer;  // amount: the plain seconds ("SecondsText"); the ad's are twice as many

    // The countdown of a running boost.
    engine::GameObject* TimerPanel = nullptr;
    engine::Text* timerText = nullptr;
    engine::Image* timerBoostImg = nullptr;

    // Money x2.
    engine::GameObject* MoneyX2But = nullptr;
    engine::GameObject* MoneyX2Timer = nullptr;
    engine::Text* MoneyX2TimerText = nullptr;
};

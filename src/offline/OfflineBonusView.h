#pragma once
// The controls of the offline bonus panel, built by the scene and handed to the offline
// earnings: the panel, its amount, how long the player was away, and the two take buttons.
#include "ads/AdOffer.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct OfflineBonusView {
    engine::GameObject* BonusPanel = nullptr;
    engine::Text* awayText = nullptr;  // how long the player was away
    // GetEarnButton, AdButton; the plain amount ("OfflineBonusText") and twice it on the ad.
    AdOffer offer;
};

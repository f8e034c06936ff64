#pragma once
// The controls of the golden-metro panel, built by the scene and handed to the city screen: the
// bonus for catching the golden train, taken as it is or doubled by an advertisement.
#include "ads/AdOffer.h"

namespace engine {
class GameObject;
}

struct GoldMetroView {
    engine::GameObject* GoldMetroPanel = nullptr;
    AdOffer offer;  // GoldMetroBut with GoldMetroBonusText, AdGoldMetroBut with its amount
};

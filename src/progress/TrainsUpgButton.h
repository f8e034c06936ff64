#pragma once
// The line panel's trains button: the line's own colour when the next train is affordable, grey
// when it is not, the maximum image at five trains.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Image;
}

class TrainsUpgButton : public engine::ComponentOf<TrainsUpgButton> {
  public:
    engine::Image* background = nullptr;  // both given by the scene
    engine::Image* maxUpgImg = nullptr;

    // The selected line (GameProgress::SelectedTrackNum of the selected city).
    void ButtonCheck(engine::Color requiredColor);
    void SetComponents() {}
};

#pragma once
// The line panel's stations button: the line's own colour when the next station is affordable,
// grey when it is not, the maximum image once every station point is in service.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Image;
}

class StationsUpgButton : public engine::ComponentOf<StationsUpgButton> {
  public:
    engine::Image* background = nullptr;  // both given by the scene
    engine::Image* maxUpgImg = nullptr;

    // The selected line, whose station points number stationsMaxAmount.
    void ButtonCheck(engine::Color requiredColor, int stationsMaxAmount);
    void SetComponents() {}
};

#pragma once
// The one look of the line panel's two buttons, shared by both.
#include "economy/RankedAmount.h"
#include "platform/Math.h"

namespace engine {
class Image;
}

// The face in `affordable` colour (grey when too dear) below the limit, else the maximum image.
void ShowLineUpgButton(engine::Image* background, engine::Image* maxUpgImg, bool belowLimit,
                       RankedAmount price, engine::Color affordable);

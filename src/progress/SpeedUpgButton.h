#pragma once
// The city-wide button of the train speed upgrade.
#include "progress/MainUpgButton.h"

class SpeedUpgButton : public engine::ComponentOf<SpeedUpgButton, MainUpgButton> {
  public:
    void ButtonCheck() override;
};

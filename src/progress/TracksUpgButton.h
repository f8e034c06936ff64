#pragma once
// The city-wide button of the number of lines upgrade.
#include "progress/MainUpgButton.h"

class TracksUpgButton : public engine::ComponentOf<TracksUpgButton, MainUpgButton> {
  public:
    void ButtonCheck() override;
};

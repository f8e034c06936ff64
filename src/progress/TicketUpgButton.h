#pragma once
// The city-wide button of the ticket price upgrade.
#include "progress/MainUpgButton.h"

class TicketUpgButton : public engine::ComponentOf<TicketUpgButton, MainUpgButton> {
  public:
    void ButtonCheck() override;
};

#pragma once
// Marks a mission panel's claim or skip button with the mission the panel shows at the moment.
#include "platform/Component.h"

class GetMissionID : public engine::ComponentOf<GetMissionID> {
  public:
    int MissionID = 0;

    ~GetMissionID() override;
};

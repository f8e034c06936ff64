#pragma once
// Marks a tap target with the line number (track 0 to 4) that a tap on it boosts.
#include "platform/Component.h"

class GetTrackID : public engine::ComponentOf<GetTrackID> {
  public:
    int TrackID = 0;

    ~GetTrackID() override;
};

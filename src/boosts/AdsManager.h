#pragma once
// The rewarded-advertisement placements: a panel names the pending placement and asks for an ad;
// when the service reports the ad closed, the placement's reward is granted.
#include <string>

#include "platform/Component.h"

class AdsManager : public engine::ComponentOf<AdsManager> {
  public:
    static AdsManager* instance;
    static std::string RewardName;  // the pending placement
    static int MissionID;           // the mission a "SkipMission" placement skips

    void Awake() override;
    bool RewardedReady() const;
    // Names the pending placement and asks the service to show a rewarded advertisement.
    void ShowRewarded(const std::string& placement);
    static void ResetStatics();
};

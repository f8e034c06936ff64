#pragma once
// The rewarded-advertisement placements: a panel names the pending placement and asks for an ad;
// when the service reports the ad watched to the end, the placement's grant row is called.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/Component.h"

namespace engine {
class RewardedAds;
}

class AdsManager : public engine::ComponentOf<AdsManager> {
  public:
    static AdsManager* instance;
    static std::string RewardName;  // the pending placement
    static int MissionID;           // the mission a "SkipMission" placement skips

    AdsManager() = default;
    AdsManager(const AdsManager& o);
    ~AdsManager() override;

    // Registers the instance and listens to the service's closes.
    void Awake() override;
    bool RewardedReady() const;
    // Names the pending placement and asks the service to show a rewarded advertisement.
    void ShowRewarded(const std::string& placement);
    // What a placement pays once its ad has been watched to the end; the scene fills the rows
    // so that this layer never calls the parts that own the rewards.
    void SetGrant(const std::string& placement, std::function<void()> grant);
    // The service's report: the pending placement's row runs once when `rewarded`.
    void AdClosed(bool rewarded);

    static void ResetStatics();

  private:
    struct CloseHook;
    std::map<std::string, std::function<void()>> grants_;
    std::set<std::string> reportedUnknown_;   // placements without a row, logged once each
    engine::RewardedAds* service_ = nullptr;  // whose close handler is ours while we live
};

#pragma once
// The rewarded-advertisement placements: a panel names the pending placement and asks for an ad;
// when the ad closes, the placement's grant row pays. Keeps one ad loaded, retrying failed loads
// after 2, 4, 8 ... seconds.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace engine {
class RewardedAds;
}

class AdsManager : public engine::ComponentOf<AdsManager> {
  public:
    static AdsManager* instance;
    static std::string rewardedAdUnitId;  // every load, readiness test and show
    static std::string RewardName;        // the pending placement; empty when none
    static int MissionID;                 // the mission a "SkipMission" placement skips
    static bool initAds;                  // the service still has to be started (per process)
    static constexpr const char* kRemoteSetting = "StandInAds";

    // Configuration of the scene: the service key and the rewarded unit (build settings).
    std::string serviceKey = LOOPLINE_ADS_KEY;
    std::string AndroidRewardID = LOOPLINE_ADS_UNIT;
    int retryAttempt = 0;  // failed loads since the last one that filled

    AdsManager() = default;
    AdsManager(const AdsManager& o);
    ~AdsManager() override;

    // Registers the instance, listens to the service and, once per process, starts it.
    void Awake() override;
    bool RewardedReady() const;
    // Names the pending placement and asks the service to show a rewarded advertisement.
    void ShowRewarded(const std::string& placement);
    // What a placement pays when its ad closes; the scene fills the rows so that this layer
    // never calls the parts that own the rewards.
    void SetGrant(const std::string& placement, std::function<void()> grant);
    bool HasGrant(const std::string& placement) const { return grants_.count(placement) > 0; }

    void LoadRewardedAd();
    // Pays the pending placement's row, once; the placement is spent either way.
    void RewardVideoEvent();
    void InitializeRewardedAds();

    // The service's events.
    void OnRewardedAdLoadedEvent();
    void OnRewardedAdFailedEvent(int errorCode);
    void OnRewardedAdFailedToDisplayEvent(int errorCode);
    void OnRewardedAdDisplayedEvent() {}
    // The ad was closed: the reward is granted whether or not it was watched to the end.
    void OnRewardedAdDismissedEvent();
    void AdClosed(bool rewarded);

    static void ResetStatics();

  private:
    template <class... Args>
    struct Hook;
    template <class... Args>
    void Listen(std::function<void(Args...)>& event, void (AdsManager::*handler)(Args...));
    template <class... Args>
    void StopListening(std::function<void(Args...)>& event);
    engine::Routine RetryLoad(double seconds);
    engine::Routine ApplyRemoteSettings();

    std::map<std::string, std::function<void()>> grants_;
    std::set<std::string> reportedUnknown_;   // placements without a row, logged once each
    engine::RewardedAds* service_ = nullptr;  // whose handlers are ours while we live
    engine::RoutineHandle retry_, remote_;
};

/*
 * Holds the current manager in a static pointer, and records the placement name before asking the
 * ad service to show, so the name is already set while the ad runs.
 */
#include "boosts/AdsManager.h"

#include "platform/Engine.h"

AdsManager* AdsManager::instance = nullptr;
std::string AdsManager::RewardName;
int AdsManager::MissionID = 0;

void AdsManager::Awake() {
    instance = this;
}

bool AdsManager::RewardedReady() const {
    return engine().services().ads->IsReady();
}

void AdsManager::ShowRewarded(const std::string& placement) {
    RewardName = placement;
    engine().services().ads->Show();
}

void AdsManager::ResetStatics() {
    instance = nullptr;
    RewardName.clear();
    MissionID = 0;
}

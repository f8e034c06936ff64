#include "ads/AdsManager.h"

#include <utility>

#include "platform/Engine.h"

AdsManager* AdsManager::instance = nullptr;
std::string AdsManager::RewardName;
int AdsManager::MissionID = 0;

// The service has one close handler: ours passes each close on to the handler that was there
// before, so a listener set before the scene loads keeps hearing, and gets it back when we go.
struct AdsManager::CloseHook {
    AdsManager* owner;
    std::function<void(bool)> previous;
    void operator()(bool rewarded) const {
        if (previous) previous(rewarded);
        owner->AdClosed(rewarded);
    }
};

AdsManager::AdsManager(const AdsManager& o)
    : engine::ComponentOf<AdsManager>(o), grants_(o.grants_) {}  // a copy hooks at its own wake

AdsManager::~AdsManager() {
    if (instance == this) instance = nullptr;
    if (!service_) return;
    // Only our own hook is unwound: a handler set after ours is left as it is.
    if (auto* hook = service_->onClosed.target<CloseHook>(); hook && hook->owner == this) {
        std::function<void(bool)> previous = std::move(hook->previous);
        service_->onClosed = std::move(previous);
    }
}

void AdsManager::Awake() {
    instance = this;
    if (service_) return;
    service_ = engine().services().ads.get();
    if (!service_) return;
    std::function<void(bool)> previous = std::move(service_->onClosed);
    service_->onClosed = CloseHook{this, std::move(previous)};
}

bool AdsManager::RewardedReady() const {
    return engine().services().ads->IsReady();
}

void AdsManager::ShowRewarded(const std::string& placement) {
    RewardName = placement;
    engine().services().ads->Show();
}

void AdsManager::SetGrant(const std::string& placement, std::function<void()> grant) {
    grants_[placement] = std::move(grant);
}

void AdsManager::AdClosed(bool rewarded) {
    // The placement is spent by the close, paid or not: a later stray close must not pay it again.
    const std::string placement = std::exchange(RewardName, std::string{});
    if (!rewarded || placement.empty()) return;
    auto row = grants_.find(placement);
    if (row != grants_.end() && row->second) {
        row->second();
        return;
    }
    if (reportedUnknown_.insert(placement).second)
        engine().services().log.Line("ads: no grant for placement " + placement);
}

void AdsManager::ResetStatics() {
    instance = nullptr;
    RewardName.clear();
    MissionID = 0;
}

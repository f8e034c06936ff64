#include "ads/AdsManager.h"

#include <cmath>
#include <utility>

#include "platform/Engine.h"
#include "platform/GameWide.h"
#include "stats/PlayerStats.h"

AdsManager* AdsManager::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&AdsManager::ResetStatics};
std::string AdsManager::rewardedAdUnitId;
std::string AdsManager::RewardName;
int AdsManager::MissionID = 0;
bool AdsManager::initAds = true;

// The service has one handler per event: ours passes each event on to the handler that was
// there before, so a listener set before the scene loads keeps hearing, and gets it back when
// we go.
template <class... Args>
struct AdsManager::Hook {
    AdsManager* owner;
    std::function<void(Args...)> previous;
    void (AdsManager::*handler)(Args...);
    void operator()(Args... args) const {
        if (previous) previous(args...);
        (owner->*handler)(args...);
    }
};

template <class... Args>
void AdsManager::Listen(std::function<void(Args...)>& event, void (AdsManager::*handler)(Args...)) {
    std::function<void(Args...)> previous = std::move(event);
    event = Hook<Args...>{this, std::move(previous), handler};
}

template <class... Args>
void AdsManager::StopListening(std::function<void(Args...)>& event) {
    // Only our own hook is unwound: a handler set after ours is left as it is.
    if (auto* hook = event.template target<Hook<Args...>>(); hook && hook->owner == this) {
        std::function<void(Args...)> previous = std::move(hook->previous);
        event = std::move(previous);
    }
}

AdsManager::AdsManager(const AdsManager& o)
    : engine::ComponentOf<AdsManager>(o),
      serviceKey(o.serviceKey),
      AndroidRewardID(o.AndroidRewardID),
      grants_(o.grants_) {}  // a copy listens from its own wake

AdsManager::~AdsManager() {
    if (instance == this) instance = nullptr;
    if (!service_) return;
    StopListening(service_->onLoaded);
    StopListening(service_->onLoadFailed);
    StopListening(service_->onDisplayFailed);
    StopListening(service_->onDisplayed);
    StopListening(service_->onClosed);
}

void AdsManager::Awake() {
    instance = this;
    rewardedAdUnitId = AndroidRewardID;
    if (service_) return;
    service_ = engine().services().ads.get();
    if (!service_) return;
    Listen(service_->onLoaded, &AdsManager::OnRewardedAdLoadedEvent);
    Listen(service_->onLoadFailed, &AdsManager::OnRewardedAdFailedEvent);
    Listen(service_->onDisplayFailed, &AdsManager::OnRewardedAdFailedToDisplayEvent);
    Listen(service_->onDisplayed, &AdsManager::OnRewardedAdDisplayedEvent);
    Listen(service_->onClosed, &AdsManager::AdClosed);
    StartRoutine(remote_, ApplyRemoteSettings());
    if (initAds) {
        initAds = false;
        if (!service_->Initialized()) service_->Initialize(serviceKey, rewardedAdUnitId);
        InitializeRewardedAds();
    } else {
        // A retry pending in the scene before went with it: ask again (a load already running
        // or an ad already loaded is kept).
        LoadRewardedAd();
    }
}

// The remote configuration may set the service: "StandInAds" switches the stand-in (for tests,
// and for players who want no sponsor card). It is read once the configuration has arrived.
engine::Routine AdsManager::ApplyRemoteSettings() {
    const engine::Analytics* analytics = engine().services().analytics.get();
    if (!analytics) co_return;
    while (!analytics->RemoteConfigReady()) co_await engine::NextFrame{};
    const std::string mode = analytics->RemoteString(kRemoteSetting, "");
    if (mode.empty() || !service_) co_return;
    if (!service_->Configure(kRemoteSetting, mode))
        engine().services().log.Line("ads: remote " + std::string(kRemoteSetting) + " '" + mode +
                                     "' is not a setting of the advertising service");
}

void AdsManager::InitializeRewardedAds() {
    LoadRewardedAd();
}

bool AdsManager::RewardedReady() const {
    return service_ && service_->IsReady();
}

void AdsManager::ShowRewarded(const std::string& placement) {
    RewardName = placement;
    if (service_) service_->Show();
}

void AdsManager::SetGrant(const std::string& placement, std::function<void()> grant) {
    grants_[placement] = std::move(grant);
}

void AdsManager::LoadRewardedAd() {
    if (service_) service_->Load();
}

void AdsManager::OnRewardedAdLoadedEvent() {
    retryAttempt = 0;
}

void AdsManager::OnRewardedAdFailedEvent(int /*errorCode*/) {
    retryAttempt += 1;
    StartRoutine(retry_, RetryLoad(std::pow(2.0, retryAttempt)));
}

engine::Routine AdsManager::RetryLoad(double seconds) {
    co_await engine::WaitRealtime{seconds};
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(int /*errorCode*/) {
    // No reward: the placement stays pending until the next request names its own.
    LoadRewardedAd();
}

void AdsManager::AdClosed(bool /*rewarded*/) {
    OnRewardedAdDismissedEvent();
}

void AdsManager::OnRewardedAdDismissedEvent() {
    LoadRewardedAd();
    RewardVideoEvent();
}

void AdsManager::RewardVideoEvent() {
    // The placement is spent by the close: a later stray close must not pay it again.
    const std::string placement = std::exchange(RewardName, std::string{});
    if (placement.empty()) return;
    PlayerStats::Count(PlayerStats::kAds);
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
    rewardedAdUnitId.clear();
    RewardName.clear();
    MissionID = 0;
    initAds = true;
}

#pragma once
// The gem shop: three cash offers that pay 12, 24 or 72 hours of the world's earnings at once,
// and three profit multipliers (x1.5, x2, x3) for three hours, one at a time. The running
// multiplier's factor is kept in the store and its remaining time counts down in real time here,
// carried over scene changes and restarts by the store and caught up with the time away at every
// city-scene start.
#include <array>
#include <cstdint>
#include <string>

#include "economy/GemsListener.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "shop/ShopView.h"

class MoneyManager;
class UIManager;

class ShopManager : public engine::ComponentOf<ShopManager>, public GemsListener {
  public:
    static constexpr int kOffers = ShopView::kOffers;
    static constexpr std::array<int32_t, kOffers> kCashOfferGems = {1000, 1800, 4000};
    static constexpr std::array<int32_t, kOffers> kCashOfferSeconds = {43200, 86400, 259200};
    static constexpr std::array<int32_t, kOffers> kMultiplierGems = {500, 1000, 2500};
    static constexpr std::array<float, kOffers> kMultiplierFactors = {1.5f, 2, 3};
    static constexpr float kMultiplierLength = 10800;  // seconds: 3 hours
    static constexpr float kMaxYPos = 350;

    static ShopManager* instance;
    // Remaining seconds of the multiplier at its last start; the countdown that runs, if any.
    static float MultiplierSeconds;
    static engine::RoutineHandle multTimerCor;

    ShopView view;
    engine::Vec2 StartPos;  // the content's rest position
    float maxYPos = kMaxYPos;

    ShopManager() = default;
    ShopManager(const ShopManager&) = default;
    ~ShopManager() override;

    void Awake() override;  // registers the instance
    void Start() override;  // listens to the wallet's gems

    // Bound to the shop button: the panel opens with fresh offers.
    void ShopPanelOpen();
    void CloseShop();
    // The six buttons: x is the offer of its kind, 0..2.
    void ChangeGemsToCash(int x);
    void BuyMultiplier(int x);
    // Yellow with orange text what the gems cover, grey with white text what they do not;
    // grey multipliers while one runs.
    void CheckButtons();
    void SetMultiplierButtons(engine::Color butColor, engine::Color textColor);
    // The wallet's report of a change of the gem count.
    void GemsChanged(int64_t amount, bool spent) override;

    // At a city-scene start, after `timeInSeconds` away: a running multiplier counts on from
    // what it had left, or ends when that is used up.
    void CatchUp(float timeInSeconds);
    // The multiplier's countdown: `sec` seconds of real time left on multiplier x. It runs on
    // this object, so it ends with the city scene.
    engine::Routine multiplierTimer(float sec, int x);
    // One frame of the countdown: its time stored and shown.
    void ShowRemaining(float remaining, int x);
    // The countdown is over: the factor back to 1 and the buttons recoloured.
    void EndMultiplier();
    // The countdown of multiplier x shown, the others hidden (x outside 0..2: all hidden).
    void ShowTimerText(int x);

    // "03:00:00" for 10800, "00:00:59" for 59.5; what has run out reads "00:00:00".
    static std::string GetTimeWithSeconds(float sec);
    // The multiplier of a stored factor: 1.5 is 0, 2 is 1, 3 is 2, anything else 0.
    static int MultiplierIndex(float factor);

    static void ResetStatics();

  private:
    // The stored factor above 1: a multiplier runs.
    bool MultiplierRunning() const;
    void RefreshOffers();
    void SetFactor(float factor);

    MoneyManager* moneyManager = nullptr;
    UIManager* uiManager = nullptr;
};

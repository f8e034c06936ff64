#pragma once
// The wallet of the city scene: cash and experience in the store's digit groups, the
// affordability test, multiplied amounts, the gem count, and the cash and gem texts.
#include <array>
#include <cstdint>
#include <vector>

#include "economy/CashListener.h"
#include "economy/DigitGroups.h"
#include "economy/GemsListener.h"
#include "economy/RankedAmount.h"
#include "platform/Component.h"

namespace engine {
class Text;
}

class MoneyManager : public engine::ComponentOf<MoneyManager> {
  public:
    // The wallet of the running city scene.
    static MoneyManager* instance;
    // Loaded from "Gems" at every city-scene start, written back at every change.
    static int32_t Gems;

    // Both cash texts show the same text, both gem texts the gem count. Either may be null.
    std::array<engine::Text*, 2> MoneyText{};
    std::array<engine::Text*, 2> GemsText{};

    MoneyManager() = default;
    MoneyManager(const MoneyManager& o) = default;
    ~MoneyManager() override;
    void OnCopied() override;  // a copy has no listeners of its own yet

    void Awake() override;  // registers the instance
    void Start() override;  // draws the cash, loads the gems

    void MoneyTextUpdate();
    void AddCoinFunc(int32_t num, int32_t spot);
    // The caller tests IsMoreThenMoney first: removing more than the cash leaves wrong groups.
    void RemoveCoinFunc(int32_t num, int32_t spot);
    // True when the amount is more than the cash (the purchase must be refused).
    bool IsMoreThenMoney(RankedAmount value) const;
    // The amount times an integer, reduced to its highest digit group (the rest is dropped).
    static RankedAmount GetMultipliedMoney(int32_t num, int32_t spot, int32_t multiplier);
    // The same product with the lower groups kept as the fraction of the top one; for texts.
    static FloatAmount GetMultipliedMoneyFloat(float num, int32_t spot, int32_t multiplier);
    // The exact product amount × times as the digit groups it spans, lowest first (nothing for
    // a product of 0 or less): what an offer that shows the product pays, to the last coin.
    static std::vector<RankedAmount> Product(RankedAmount amount, int32_t times);
    // Adds that exact product to the cash, or to the experience.
    void AddCoinProduct(RankedAmount amount, int32_t times);
    void AddXpProduct(RankedAmount amount, int32_t times);
    // A negative price removes gems; callers test Gems first. The listeners hear of it after
    // the count, the store and the texts have changed.
    void AddOrRemoveGems(int32_t price);
    // A listener stays until removed; each is told once per change, in the order added.
    void AddGemsListener(GemsListener* listener);
    void RemoveGemsListener(GemsListener* listener);
    void AddXp(int32_t num, int32_t spot);
    // The one listener told of every payment into the cash (the statistics); null: none.
    void SetCashListener(CashListener* listener) { cashListener_ = listener; }

    // Back to the values of a new process.
    static void ResetStatics();

  private:
    void GemsTextUpdate();
    std::vector<GemsListener*> gemsListeners_;
    CashListener* cashListener_ = nullptr;
    // The cash groups as read at the store's revision cashRevision_ (-1: not yet): every
    // button's check after a fare asks IsMoreThenMoney a dozen times between two writes.
    mutable DigitGroups::CashGroups cash_{};
    mutable long cashRevision_ = -1;
};

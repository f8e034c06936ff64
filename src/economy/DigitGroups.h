#pragma once
// The cash and the experience as base-1000 digit groups in the preferences store: group g of
// the cash is the int under "Money"+g, of the experience under "XP"+g. Nothing is cached: every
// operation reads what it needs and writes it back before it returns.
#include <array>
#include <cstdint>
#include <string>

#include "economy/RankedAmount.h"

namespace engine {
class PreferencesStore;
class StoreKey;
}  // namespace engine

class DigitGroups {
  public:
    enum class Family { Money, XP };
    static constexpr int kTopGroup = 48;    // the highest group ever written
    static constexpr int kCashGroups = 20;  // groups 0..19 are the cash that is shown and counted

    static const engine::StoreKey& Key(Family family, int group);
    static const engine::StoreKey* Keys(Family family);  // all the family's groups

    // Adds num × 1000^spot: groups 0..min(spot + 4, 48) are read, carried and written; a carry
    // out of the highest of them is not kept.
    static void Add(engine::PreferencesStore& prefs, Family family, int32_t num, int32_t spot);
    // Takes num × 1000^spot away over the same groups; a borrow out of the highest is dropped,
    // so callers test IsMoreThanCash first.
    static void Remove(engine::PreferencesStore& prefs, Family family, int32_t num, int32_t spot);
    // True when the amount is more than the cash: the two highest groups of each first, then,
    // where they agree, every group below.
    static bool IsMoreThanCash(const engine::PreferencesStore& prefs, RankedAmount amount);
    // The same in two steps, for a caller that asks many times between two changes: the cash
    // groups as the store holds them, then the test against them.
    using CashGroups = std::array<int32_t, kCashGroups>;
    static CashGroups ReadCash(const engine::PreferencesStore& prefs);
    static bool IsMoreThanCash(const CashGroups& cash, RankedAmount amount);

  private:
    // The groups below the cash's top two (`top` is its highest group): the amount's exceed them.
    static bool BelowTopTwoIsMore(const CashGroups& cash, RankedAmount amount, int top);
};

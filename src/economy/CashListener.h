#pragma once
// Told by the wallet of every amount of cash it is paid, so that the player's statistics count
// the cash earned in all without the wallet knowing them.
#include <cstdint>

class CashListener {
  public:
    virtual ~CashListener() = default;
    // `num` in digit group `spot`, as the wallet was paid it.
    virtual void CashEarned(int32_t num, int32_t spot) = 0;
};

#pragma once
// Told by the wallet of every change of the gem count, so that the parts that count gems (the
// missions, the shop) hear of it without the wallet knowing them.
#include <cstdint>

class GemsListener {
  public:
    virtual ~GemsListener() = default;
    // `amount` is the size of the change, never negative; `spent` tells a removal from a gain.
    virtual void GemsChanged(int64_t amount, bool spent) = 0;
};

#include "platform/GameWide.h"

#include <vector>

namespace {

// Built on first use, so that registrations made while statics are initialised find it.
std::vector<engine::GameWideReset::Reset>& Resets() {
    static std::vector<engine::GameWideReset::Reset> resets;
    return resets;
}

}  // namespace

namespace engine {

GameWideReset::GameWideReset(Reset reset) {
    Resets().push_back(reset);
}

}  // namespace engine

void ResetGameWideState() {
    for (engine::GameWideReset::Reset reset : Resets()) reset();
}

#pragma once
// The game-wide flags of the timed boosts, read by the tap handler: while a timed boost runs,
// taps boost no single line; while the "Tap Boost!" runs, every touch bursts all lines.
#include "platform/GameWide.h"

struct BoostState {
    static inline bool Boosted = false;
    static inline bool BoostAllLines = false;

    // Back to the values of a new process.
    static void ResetStatics() {
        Boosted = false;
        BoostAllLines = false;
    }
};

inline const engine::GameWideReset kBoostStateReset{&BoostState::ResetStatics};

#pragma once
// Where the player stands, game-wide for one run of the app: the city the city scene shows and
// the player's level. Kept here so that the prices can read them without knowing who sets them.
#include <cstdint>

#include "platform/GameWide.h"

struct GameState {
    static inline int32_t SelectedCity = 0;  // 0 to 11
    static inline int32_t Level = 0;

    // Back to the values of a new process.
    static void ResetStatics() {
        SelectedCity = 0;
        Level = 0;
    }
};

inline const engine::GameWideReset kGameStateReset{&GameState::ResetStatics};

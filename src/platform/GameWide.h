#pragma once
// The game-wide values that live for one run of the app, across scenes (the managers' instance
// pointers, the selected city, the running countdowns). Each class that keeps some registers its
// reset where they are defined, so that a fresh start cannot miss one:
//
//     static const engine::GameWideReset kReset{&MoneyManager::ResetStatics};

namespace engine {

class GameWideReset {
  public:
    using Reset = void (*)();
    explicit GameWideReset(Reset reset);
};

}  // namespace engine

// Back to the state of a new process: every registered reset, in the order they registered.
void ResetGameWideState();

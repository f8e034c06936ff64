#pragma once
// A running engine on a real preferences file in a temporary folder, advanced by fixed steps.
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "support/TestSupport.h"

namespace testing_support {

class TestWorld {
  public:
    explicit TestWorld(uint64_t seed = 1);
    ~TestWorld();

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return engine_->scene(); }
    engine::PreferencesStore& prefs() { return *store_; }
    const TempDir& dir() const { return dir_; }

    // Runs whole frames of the fixed step for `seconds` of real time.
    void RunSeconds(double seconds, float step = engine::kFixedStep);
    void RunFrames(int frames, float step = engine::kFixedStep);
    // Quits, closes the preferences file and starts a new engine on it: what a restart of the
    // app sees (game-wide state is the caller's to reset).
    void Restart();
    // Lines written to the game log.
    std::vector<std::string> log;

  private:
    void Open();
    uint64_t seed_;
    TempDir dir_;
    std::unique_ptr<engine::PreferencesStore> store_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support

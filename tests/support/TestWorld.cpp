/*
 * Builds an engine over a preferences file in a temporary folder and steps it by hand. The
 * constructor and Restart both go through Open, so stored values outlive a restart.
 */
#include "support/TestWorld.h"

#include <cmath>

#include "platform/desktop/SqlitePrefsBackend.h"

namespace testing_support {

TestWorld::TestWorld(uint64_t seed) : seed_(seed) {
    Open();
}

TestWorld::~TestWorld() {
    // The engine was built on *store_, so it goes first.
    engine_.reset();
    store_.reset();
}

void TestWorld::Open() {
    store_ = std::make_unique<engine::PreferencesStore>(
        std::make_unique<engine::SqlitePrefsBackend>(dir_.path() / "prefs.sqlite"));
    engine::Services services;
    services.clock = std::make_unique<engine::ManualClock>(engine::LocalTime{1'800'000'000});
    engine_ = std::make_unique<engine::Engine>(*store_, std::move(services), seed_);
    engine_->services().log.sink = [this](const std::string& line) { log.push_back(line); };
}

void TestWorld::Restart() {
    engine_->Quit();
    engine_.reset();
    store_.reset();
    Open();
}

void TestWorld::RunSeconds(double seconds, float step) {
    // Rounded, since 1 second in steps of 0.1f divides to just under 10, which truncation would
    // make 9.
    RunFrames(static_cast<int>(std::lround(seconds / step)), step);
}

void TestWorld::RunFrames(int frames, float step) {
    for (int i = 0; i < frames; ++i) engine_->Tick(step);
}

}  // namespace testing_support

#pragma once
// The real city scene on a fresh store, for the tests of the city screen's rules: cash given by
// digit group, missions chosen, frames run.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "economy/RankedAmount.h"
#include "platform/Engine.h"
#include "support/TestWorld.h"

namespace city_test {

class CityScene : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads "Game" and runs until it has started.
    void Open();
    // What a new install sees: game-wide state reset, the store emptied.
    void Fresh();
    // The cash, as the wallet's digit groups: `amount` in group `rank`, every other group 0.
    void SetCash(int amount, int rank = 0);
    std::string Cash();
    // The missions shown, their progress cleared.
    void ShowMissions(const std::vector<int>& ids);
    int MissionValue(int id);
    int StoredInt(std::string_view key, int def = -1);
    engine::GameObject& Control(const std::string& name) { return w.scene().Lookup(name); }
    // Clicks the shown button `name` (a test failure when it is hidden), then runs a frame.
    void Press(const std::string& name);
    void Frames(int n) { w.RunFrames(n); }
    void Seconds(double s) { w.RunSeconds(s); }

    testing_support::TestWorld w;
};

}  // namespace city_test

#pragma once
// The real map scene on a fresh store, reached as the player reaches it (the city scene first,
// which makes the gem train), with the cash, the owned cities and the level set by key.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "support/TestWorld.h"

class WorldMapController;

namespace map_test {

class MapScene : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the scene and runs until it has started.
    void Load(const std::string& scene);
    void OpenCity() { Load("Game"); }
    void OpenMap() { Load("WorldMap"); }
    // The city scene, then the map: the path of a player who presses the map button.
    void OpenCityThenMap();

    void SetLevel(int level);
    // The cash as the wallet's digit groups: `amount` in group `rank`, every other group 0.
    void SetCash(int amount, int rank = 0);
    void Own(std::initializer_list<int> cities);

    // Clicks a shown button (found by name or path) and runs one frame.
    void Press(const std::string& path);
    engine::GameObject& Control(const std::string& path) { return w.scene().Lookup(path); }
    std::string TextOf(const std::string& path);
    bool Shown(const std::string& path) { return Control(path).activeInHierarchy(); }
    int Stored(std::string_view key, int def = -1) { return w.prefs().GetInt(key, def); }
    WorldMapController& Map();
    // The analytics progression events sent since the test began, as "status name".
    std::vector<std::string> events;

    testing_support::TestWorld w;
};

}  // namespace map_test

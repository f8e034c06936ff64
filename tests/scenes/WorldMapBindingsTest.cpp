// The map scene's binding table: every button has exactly one row, every row binds a button,
// and every row's press runs in the live scene.
#include <gtest/gtest.h>

#include <set>

#include "EveryButtonBound.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/WorldMapBindings.h"
#include "support/TestSupport.h"
#include "support/TestWorld.h"

namespace {

// Loads the map scene with a preset level, checks its binding table against the buttons found in
// the scene, then clicks the button of each row in turn.
class WorldMapBindingsTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetGameWideState();
        RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
        // Set before LoadScene so that the scene is built with this level already stored.
        w.prefs().SetInt(PrefKeys::Level, 220);
        w.engine().LoadScene("WorldMap");
        w.RunFrames(1);
    }
    void TearDown() override { ResetGameWideState(); }
    testing_support::TestWorld w;
};

TEST_F(WorldMapBindingsTest, EveryButtonOfTheMapHasOneRowAndEveryRowPresses) {
    engine::Scene& s = w.scene();
    std::set<const engine::GameObject*> bound;
    ExpectEveryButtonBoundOnce(s, WorldMapBindings(s), bound);
    EXPECT_EQ(bound.size(), 8u + 2 * 12) << "eight of the map, two of each city";

    for (const ControlBinding& row : WorldMapBindings(s)) {
        SCOPED_TRACE(row.control);
        // A press may lead to another scene, so the map is loaded again before the next row.
        if (w.scene().name() != "WorldMap") {
            w.engine().LoadScene("WorldMap");
            w.RunFrames(2);
        }
        // Looked up through w.scene() rather than s, because a reload replaces the scene that s
        // referred to.
        EXPECT_NO_THROW(w.scene().Lookup(row.control).GetComponent<engine::Button>()->Click());
        w.RunFrames(1);
    }
}

}  // namespace

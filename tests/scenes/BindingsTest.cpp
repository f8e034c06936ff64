// The city scene's binding table: every button has exactly one row, every row binds a button,
// and a row that cannot be bound stops the scene's build naming the row.
#include <gtest/gtest.h>

#include <set>

#include "EveryButtonBound.h"
#include "platform/Engine.h"
#include "scenes/GameBindings.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

class BindingsTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetGameWideState();
        RegisterGameScenes(w.engine(), {testing_support::ContentDir()});
        w.engine().LoadScene("Game");
        w.RunFrames(1);
    }
    void TearDown() override { ResetGameWideState(); }
    TestWorld w;
};

}  // namespace

TEST_F(BindingsTest, EveryButtonOfTheCityScreenHasOneRowAndEveryRowPresses) {
    engine::Scene& s = w.scene();
    std::set<const engine::GameObject*> bound;
    ExpectEveryButtonBoundOnce(s, GameBindings(s), bound);

    // Each row's press runs in the live scene without an error. A row that leaves the scene (the
    // world map, a reset) is followed by a fresh city scene for the rows after it.
    for (const ControlBinding& row : GameBindings(s)) {
        SCOPED_TRACE(row.control);
        EXPECT_NO_THROW(s.Lookup(row.control).GetComponent<engine::Button>()->Click());
        w.RunFrames(1);
        if (s.name() != "Game" || w.engine().loadPending()) {
            w.engine().LoadScene("Game");
            do w.RunFrames(1);
            while (w.engine().loadPending() || w.engine().sceneFrames() < 1);
        }
    }
}

TEST_F(BindingsTest, ARowThatCannotBeBoundNamesItselfAndWhatIsWrong) {
    engine::Scene& s = w.scene();
    const struct {
        const char* control;
        const char* says;
    } cases[] = {
        {"NoSuchBut", "binding row 2 (NoSuchBut) of scene Game: no object 'NoSuchBut'"},
        {"ClaimBut", "binding row 2 (ClaimBut) of scene Game: 'ClaimBut' is ambiguous: both"},
        {"MissionsWindow",
         "binding row 2 (MissionsWindow) of scene Game: the control is not a button"},
    };
    for (const auto& c : cases) {
        const BindingTable table = {{"MissionsBut", [](engine::GameObject&) {}},
                                    {c.control, [](engine::GameObject&) {}}};
        try {
            BindControls(s, table);
            ADD_FAILURE() << c.control << " was bound";
        } catch (const BindingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// The content files are read once in a run: loading the city scene or the map again builds
// them from what was read the first time, even with the files gone.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Engine.h"
#include "scenes/ContentError.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

class ContentReadOnceTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetGameWideState();
        fs::copy(testing_support::ContentDir(), content.path(), fs::copy_options::recursive);
    }
    void TearDown() override { ResetGameWideState(); }
    void Load(testing_support::TestWorld& w, const char* scene) {
        w.engine().LoadScene(scene);
        w.RunFrames(2);
        ASSERT_EQ(w.scene().name(), scene);
    }
    testing_support::TempDir content;
};

TEST_F(ContentReadOnceTest, ScenesLoadedAgainReadNoFile) {
    testing_support::TestWorld w;
    RegisterGameScenes(w.engine(), {content.path()});
    Load(w, "Game");
    Load(w, "WorldMap");
    fs::remove_all(content.path() / "cities");
    fs::remove(content.path() / "map.json");
    for (int i = 0; i < 3; ++i) {
        Load(w, "Game");
        EXPECT_NE(w.scene().FindByName("City0"), nullptr) << "the city was made";
        Load(w, "WorldMap");
        EXPECT_NE(w.scene().FindByName("CityButton11"), nullptr);
    }
    // Another run reads the folder afresh, and finds it empty.
    testing_support::TestWorld other;
    RegisterGameScenes(other.engine(), {content.path()});
    EXPECT_THROW(other.engine().LoadScene("Game"), ContentError);
}

}  // namespace

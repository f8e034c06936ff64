// The remote train speed: read once after the load, refused unless it is a usable factor.
#include <gtest/gtest.h>

#include <fstream>

#include "economy/GameData.h"
#include "lines/SDKManager.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

namespace {

struct RemoteCase {
    const char* name;
    const char* config;             // remote_config.json, or nullptr for none
    float speed;                    // base speed after the remote routine
    const char* refused = nullptr;  // what the log line says about a refused value
};

class RemoteSpeedTest : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RemoteSpeedTest, ScalesTheBaseSpeedOnceAfterTheLoad) {
    const RemoteCase& c = GetParam();
    ResetGameWideState();
    testing_support::TestWorld world;
    if (c.config) std::ofstream(world.dir().path() / "remote_config.json") << c.config;
    world.engine().services().analytics =
        std::make_unique<engine::FileAnalytics>(world.dir().str());
    engine::Text* shown = nullptr;
    world.engine().RegisterScene("Game", [&](engine::Scene& s) {
        s.Create("GameData").AddComponent<GameData>();  // the load sets the base speed to 15
        engine::GameObject& text = s.Create("RemoteValue");
        shown = &text.AddComponent<engine::Text>();
        s.Create("SDKManager").AddComponent<SDKManager>().remoteValueText = shown;
    });
    world.engine().LoadScene("Game");
    EXPECT_FLOAT_EQ(GameData::TrainSpeed, 15);

    world.RunFrames(30);
    EXPECT_FLOAT_EQ(GameData::TrainSpeed, c.speed);
    EXPECT_TRUE(world.scene().FindObjectOfType<SDKManager>()->gotRemoteData);
    EXPECT_TRUE(world.engine().services().social.IsInitialized());
    if (c.speed != 15) {
        EXPECT_FALSE(shown->text.empty());
    }
    // A refused value is said once, quoted short; a usable one or none at all says nothing.
    if (c.refused) {
        ASSERT_EQ(world.log.size(), 1u);
        // It names the key, or the file when the file as a whole was refused.
        const bool names = world.log[0].find("remote Train_Speed '") == 0 ||
                           world.log[0].find("remote_config.json: ") != std::string::npos;
        EXPECT_TRUE(names) << world.log[0];
        EXPECT_NE(world.log[0].find(c.refused), std::string::npos) << world.log[0];
        EXPECT_LT(world.log[0].size(), 200u) << world.log[0];
    } else {
        EXPECT_TRUE(world.log.empty()) << world.log[0];
    }

    // A new visit loads 15 again and scales it again.
    world.engine().LoadScene("Game");
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(GameData::TrainSpeed, c.speed);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RemoteSpeedTest,
    ::testing::Values(
        RemoteCase{"Double", R"({"Train_Speed": 2})", 30},
        RemoteCase{"OneAndAHalf", R"({"Train_Speed": 1.5})", 22.5f},
        RemoteCase{"Half", R"({"Train_Speed": 0.5})", 7.5f},
        RemoteCase{"TheFloor", R"({"Train_Speed": 0.1})", 1.5f},
        RemoteCase{"Twenty", R"({"Train_Speed": 20})", 300},
        RemoteCase{"NoKey", R"({"Other": "3"})", 15}, RemoteCase{"NoFile", nullptr, 15},
        // Values of another kind than a number, however much they look like one.
        RemoteCase{"ANumberAsText", R"({"Train_Speed": "5"})", 15, "'5' is a text, not a number"},
        RemoteCase{"Text", R"({"Train_Speed": "fast"})", 15, "is a text, not a number"},
        RemoteCase{"Null", R"({"Train_Speed": null})", 15, "is null, not a number"},
        RemoteCase{"List", R"({"Train_Speed": [2]})", 15, "is a list, not a number"},
        RemoteCase{"Object", R"({"Train_Speed": {}})", 15, "is an object, not a number"},
        RemoteCase{"TrueOrFalse", R"({"Train_Speed": true})", 15, "is true or false"},
        RemoteCase{"LongText",
                   R"({"Train_Speed": "fast fast fast fast fast fast )"
                   R"(fast fast fast fast fast fast fast fast fast fast )"
                   R"(fast fast fast fast fast fast fast fast fast fast"})",
                   15, "\u2026' is a text"},
        // Numbers that would all but stop, reverse or run away with every train.
        RemoteCase{"Zero", R"({"Train_Speed": 0})", 15, "outside [0.1, 20]"},
        RemoteCase{"JustBelowTheFloor", R"({"Train_Speed": 0.09})", 15, "outside [0.1, 20]"},
        RemoteCase{"Tiny", R"({"Train_Speed": 1e-30})", 15, "outside [0.1, 20]"},
        RemoteCase{"TooSmallForAFloat", R"({"Train_Speed": 1e-50})", 15, "outside [0.1, 20]"},
        RemoteCase{"Negative", R"({"Train_Speed": -2})", 15, "outside [0.1, 20]"},
        RemoteCase{"JustPastTwenty", R"({"Train_Speed": 20.01})", 15, "outside [0.1, 20]"},
        RemoteCase{"Million", R"({"Train_Speed": 1e6})", 15, "outside [0.1, 20]"},
        RemoteCase{"TooLargeForAFloat", R"({"Train_Speed": 1e39})", 15, "outside [0.1, 20]"},
        // Past a double: the file is no JSON the reader takes, and says so.
        RemoteCase{"PastADouble", R"({"Train_Speed": 1e400})", 15,
                   "number overflow parsing '1e400'; the defaults stay"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

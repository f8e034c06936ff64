// Where the guide's hand points among the trains: on the screen, off its card, clear of the
// golden train, turned over when only that keeps it clear, at the farthest train when none is.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "scenes/TutorAim.h"

namespace {

using engine::Rect;
using engine::Vec2;

// The first step's hand: 120 px, its centre 58 below the fingertip, bobbing 12 px.
const TrainAimPlace kPlace{{120, 120}, {12, 58}, 12, {310, 732, 500, 136}, {0, 0, 1080, 1920}};

TEST(TutorAim, TheHandTakesTheFirstTrainItCanShowWithoutHidingTheGoldenOneOrTheCard) {
    struct Case {
        const char* name;
        std::vector<Vec2> trains, golden;
        Vec2 at;
        bool turned;
    };
    const Case cases[] = {
        {"no golden train: the first train, upright",
         {{400, 1300}, {800, 400}},
         {},
         {400, 1300},
         false},
        {"golden far away", {{400, 1300}}, {{800, 400}}, {400, 1300}, false},
        {"golden just below the first: turned over, above it",
         {{400, 1300}, {800, 400}},
         {{400, 1420}},
         {400, 1300},
         true},
        {"golden on the first: the next train",
         {{400, 1300}, {800, 400}},
         {{400, 1300}},
         {800, 400},
         false},
        {"the upright hand would cover the card", {{500, 700}}, {}, {500, 700}, true},
        {"the upright hand would leave the screen", {{600, 1880}}, {}, {600, 1880}, true},
        {"two golden trains, one at each side of the first",
         {{400, 1300}, {800, 400}},
         {{400, 1420}, {400, 1180}},
         {800, 400},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<HandAim> aim = AimAtTrain(c.trains, c.golden, kPlace);
        ASSERT_TRUE(aim.has_value());
        EXPECT_EQ(aim->at, c.at);
        EXPECT_EQ(aim->turned, c.turned);
        const Rect hand = HandBox(*aim, kPlace);
        EXPECT_FALSE(hand.Overlaps(kPlace.card));
        for (Vec2 g : c.golden) EXPECT_GE(hand.DistanceTo(g), kGoldenTrainClear);
    }
}

TEST(TutorAim, WithEveryTrainNearTheGoldenOneTheHandKeepsAsFarFromItAsItCan) {
    // A train of a locomotive and its carriages 40 px apart, the golden train over its middle.
    std::vector<Vec2> train;
    for (int k = 0; k < 6; ++k) train.push_back({300 + 40.0f * static_cast<float>(k), 1200});
    const std::vector<Vec2> golden{{400, 1200}};
    const std::optional<HandAim> aim = AimAtTrain(train, golden, kPlace);
    ASSERT_TRUE(aim.has_value());
    const float chosen = HandBox(*aim, kPlace).DistanceTo(golden[0]);
    // No other point of the train, either way up, keeps the hand farther from it.
    for (Vec2 p : train)
        for (bool turned : {false, true})
            EXPECT_LE(HandBox({p, turned}, kPlace).DistanceTo(golden[0]), chosen)
                << p.x << (turned ? " turned" : " upright");
    EXPECT_EQ(aim->at, (Vec2{500, 1200})) << "the far end of the train";
}

TEST(TutorAim, TheHandsBoxCoversItsWholeBobAndNothingIsAimedAtWithoutTrains) {
    const Rect up = HandBox({{500, 1000}, false}, kPlace);
    const Rect down = HandBox({{500, 1000}, true}, kPlace);
    // The fingertip sits at the box's top edge upright, at its bottom turned over.
    EXPECT_NEAR(up.y, 1000 + 58 - 60, 0.01f);
    EXPECT_GT(up.y + up.h, 1000 + 58 + 60) << "the bob takes it further down";
    EXPECT_NEAR(down.y + down.h, 1000 - 58 + 60, 0.01f);
    EXPECT_LT(down.y, 1000 - 58 - 60) << "the bob takes it further up";
    EXPECT_FALSE(AimAtTrain({}, {{500, 500}}, kPlace).has_value());
}

}  // namespace

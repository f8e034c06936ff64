#pragma once
// Where the guide's hand points when it points at a train: at a train it can be tapped on, the
// hand neither over the golden train (the player must see that one) nor over the guide's card.
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/Ui.h"

// The point a hand's fingertip touches, and whether the hand is turned over to come from above
// (its body above the point instead of below).
struct HandAim {
    engine::Vec2 at;
    bool turned = false;
};

struct TrainAimPlace {
    engine::Vec2 handSize;  // the hand's box
    engine::Vec2 offset;    // from the fingertip to the hand's centre, upright; turned: y negated
    float reach = 0;        // how far the hand bobs towards the point along the finger
    engine::Rect card;      // the guide's card
    engine::Rect screen;
};

// Nothing golden in the hand's box or within this of it: the golden train's drawing and glow.
inline constexpr float kGoldenTrainClear = 110;

// The box the hand takes over its whole bob when pointing at `aim`.
engine::Rect HandBox(const HandAim& aim, const TrainAimPlace& place);

// `trains`: the points of the trains a tap boosts (locomotives, carriages), in order of choice.
// The first (upright first, then turned) whose hand is on the screen, off the card and clear of
// every golden train; else the one whose hand keeps farthest from the golden trains, off the card
// where any is. Nothing when there is no train.
std::optional<HandAim> AimAtTrain(const std::vector<engine::Vec2>& trains,
                                  const std::vector<engine::Vec2>& golden,
                                  const TrainAimPlace& place);

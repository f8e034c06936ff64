#include "scenes/TutorAim.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Rect;
using engine::Vec2;

namespace {

// How far the hand keeps from the nearest golden train (unbounded without one).
float GoldenClearance(const Rect& hand, const std::vector<Vec2>& golden) {
    float nearest = std::numeric_limits<float>::infinity();
    for (Vec2 g : golden) nearest = std::min(nearest, hand.DistanceTo(g));
    return nearest;
}

}  // namespace

Rect HandBox(const HandAim& aim, const TrainAimPlace& place) {
    const Vec2 offset{place.offset.x, aim.turned ? -place.offset.y : place.offset.y};
    const Vec2 centre = aim.at + offset;
    // The bob moves the hand along its finger, away from the point and back.
    const float length = std::hypot(offset.x, offset.y);
    const Vec2 bob = length > 0 ? offset * (place.reach / length) : Vec2{};
    const float x0 = std::min(centre.x, centre.x + bob.x) - place.handSize.x / 2;
    const float y0 = std::min(centre.y, centre.y + bob.y) - place.handSize.y / 2;
    return {x0, y0, place.handSize.x + std::abs(bob.x), place.handSize.y + std::abs(bob.y)};
}

std::optional<HandAim> AimAtTrain(const std::vector<Vec2>& trains, const std::vector<Vec2>& golden,
                                  const TrainAimPlace& place) {
    std::optional<HandAim> best;
    bool bestOffCard = false;
    float bestClearance = -1;
    for (Vec2 train : trains)
        for (bool turned : {false, true}) {
            const HandAim aim{train, turned};
            const Rect hand = HandBox(aim, place);
            const bool offCard = !hand.Overlaps(place.card) && hand.Within(place.screen);
            const float clearance = GoldenClearance(hand, golden);
            if (offCard && clearance >= kGoldenTrainClear) return aim;
            // Off the card counts first, then the distance from the golden trains.
            if (!best || (offCard && !bestOffCard) ||
                (offCard == bestOffCard && clearance > bestClearance)) {
                best = aim;
                bestOffCard = offCard;
                bestClearance = clearance;
            }
        }
    return best;
}

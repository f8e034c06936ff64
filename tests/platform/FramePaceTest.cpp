// The picture's rate: 60 frames a second in play, 30 after half a minute without input, and 60
// again from the first input on.
#include <gtest/gtest.h>

#include "platform/FramePace.h"

namespace {

using engine::FramePace;

// Frames drawn over one second from `from`, asked at every tick of a 60-Hz display.
int FramesInASecond(FramePace& pace, double from, double& last) {
    int drawn = 0;
    for (int tick = 0; tick < 60; ++tick) {
        const double now = from + tick / 60.0;
        if (pace.Due(now, last)) {
            last = now;
            ++drawn;
        }
    }
    return drawn;
}

TEST(FramePaceTest, RestsAfterHalfAMinuteWithoutInput) {
    const struct {
        double sinceInput;
        bool resting;
        double period;
    } cases[] = {
        {0, false, FramePace::kPlayPeriod},
        {29.9, false, FramePace::kPlayPeriod},
        {30, true, FramePace::kRestPeriod},
        {3600, true, FramePace::kRestPeriod},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sinceInput);
        FramePace pace;
        pace.Input(100);
        EXPECT_EQ(pace.resting(100 + c.sinceInput), c.resting);
        EXPECT_EQ(pace.Period(100 + c.sinceInput), c.period);
    }
}

TEST(FramePaceTest, ADisplayAtSixtyDrawsThirtyAtRestAndSixtyOnTheFirstInput) {
    FramePace pace;
    pace.Input(0);
    double last = -1;
    EXPECT_EQ(FramesInASecond(pace, 0, last), 60);
    EXPECT_EQ(FramesInASecond(pace, 40, last), 30);
    // A touch between two ticks: the very next tick draws, and so does every one after it.
    pace.Input(41 + 0.5 / 60);
    EXPECT_TRUE(pace.Due(41 + 1 / 60.0, last));
    last = 41 + 1 / 60.0;
    EXPECT_EQ(FramesInASecond(pace, 41 + 2 / 60.0, last), 60);
}

}  // namespace

// The game's random numbers: fixed by the seed on every standard library, inside their bounds,
// evenly spread, and safe at the ends of the int range.
#include "platform/Random.h"

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Random;

// Pearson's statistic of counts that should all be `expected`.
double ChiSquare(const std::vector<long>& counts, double expected) {
    double sum = 0;
    for (long c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

TEST(RandomTest, TheSameSeedGivesTheSameNumbersOnEveryLibrary) {
    // The standard fixes the 10000th number of mt19937_64 from its default seed 5489; the full
    // int range is the top half of each number.
    Random standard(5489);
    int last = 0;
    for (int i = 0; i < 10000; ++i) last = standard.IntInclusive(INT_MIN, INT_MAX);
    EXPECT_EQ(last, static_cast<int64_t>(9981545732273789042ull >> 32) + INT_MIN);

    // Recorded draws: a change here changes every seeded run and its scenario outputs.
    Random random(1);
    std::vector<int> tens;
    for (int i = 0; i < 12; ++i) tens.push_back(random.IntInclusive(0, 9));
    EXPECT_EQ(tens, (std::vector<int>{1, 1, 4, 0, 3, 9, 4, 0, 5, 6, 0, 5}));
    std::vector<float> waits;
    for (int i = 0; i < 4; ++i) waits.push_back(random.Range(60, 90));
    EXPECT_EQ(waits, (std::vector<float>{83.6895599f, 66.6490097f, 72.5600586f, 67.4933395f}));
    EXPECT_EQ(random.IntInclusive(-1000000, 1000000), -416271);

    // Seeding again starts the same sequence over.
    random.Seed(1);
    EXPECT_EQ(random.IntInclusive(0, 9), tens[0]);
}

TEST(RandomTest, DrawsStayWithinTheirBoundsAndReachBothEnds) {
    struct Case {
        int lo, hi;
        int min, max;  // what the draws must span
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {5, 5, 5, 5},
        {0, 1, 0, 1},
        {-3, 3, -3, 3},
        {INT_MIN, INT_MIN + 1, INT_MIN, INT_MIN + 1},
        {INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        // Reversed bounds are the same range.
        {7, 2, 2, 7},
        {0, -1, -1, 0},
    };
    for (const Case& c : cases) {
        Random random(3);
        int low = INT_MAX, high = INT_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.IntInclusive(c.lo, c.hi);
            ASSERT_TRUE(v >= c.min && v <= c.max) << c.lo << ".." << c.hi << ": " << v;
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_EQ(low, c.min) << c.lo << ".." << c.hi;
        EXPECT_EQ(high, c.max) << c.lo << ".." << c.hi;
    }
    // The whole int range reaches both halves.
    Random random(4);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        const int v = random.IntInclusive(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, RealsStayBelowTheUpperBound) {
    struct Case {
        float lo, hi;
    };
    const float big = std::numeric_limits<float>::max();
    for (const Case& c : {Case{0, 1}, Case{60, 90}, Case{-1, 1}, Case{1, 2}, Case{0.5f, 0.5000001f},
                          Case{-big, big}}) {
        Random random(5);
        for (int i = 0; i < 5000; ++i) {
            const float v = random.Range(c.lo, c.hi);
            ASSERT_TRUE(v >= c.lo && v < c.hi) << c.lo << ".." << c.hi << ": " << v;
        }
    }
    Random random(6);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random.Range(3, 3), 3.0f);
    for (int i = 0; i < 1000; ++i) {
        const float v = random.Range(5, 2);  // reversed: from 2 (excluded) up to 5
        ASSERT_TRUE(v > 2 && v <= 5) << v;
    }

    // The extreme draws: the lowest gives lo, the highest stays below hi even where rounding
    // to float would land on it (1 + (1 - 2^-24) rounds to 2).
    const uint64_t lowest = 0, highest = ~uint64_t{0};
    EXPECT_EQ(Random::Scale(lowest, 1, 2), 1.0f);
    EXPECT_EQ(Random::Scale(highest, 1, 2), std::nextafter(2.0f, 1.0f));
    EXPECT_EQ(Random::Scale(highest, 0, 1), 1 - 0x1p-24f);
    EXPECT_EQ(Random::Scale(highest, 2, 1), std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(Random::Scale(highest, 4, 4), 4.0f);
    // Only the top 24 bits count.
    EXPECT_EQ(Random::Scale(uint64_t{1} << 40, 0, 1), 0x1p-24f);
    EXPECT_EQ(Random::Scale((uint64_t{1} << 40) - 1, 0, 1), 0.0f);
}

TEST(RandomTest, DrawsAreEvenlySpread) {
    // Thresholds are the 0.1% points of the chi-square distribution: with a fixed seed the
    // result is fixed, and a faulty mapping lands far beyond them.
    Random random(11);
    std::vector<long> digits(10, 0);
    for (int i = 0; i < 100000; ++i) ++digits[static_cast<size_t>(random.IntInclusive(0, 9))];
    EXPECT_LT(ChiSquare(digits, 10000), 27.88);  // 9 degrees of freedom

    // A range of 3 * 2^30 values: a draw taken modulo the count would put half of all draws in
    // the first third.
    const int lo = INT_MIN, hi = static_cast<int>(int64_t{INT_MIN} + 3 * (int64_t{1} << 30) - 1);
    std::vector<long> thirds(3, 0);
    for (int i = 0; i < 30000; ++i) {
        const int64_t offset = int64_t{random.IntInclusive(lo, hi)} - lo;
        ++thirds[static_cast<size_t>(offset >> 30)];
    }
    EXPECT_LT(ChiSquare(thirds, 10000), 13.82);  // 2 degrees of freedom

    std::vector<long> twentieths(20, 0);
    for (int i = 0; i < 100000; ++i) ++twentieths[static_cast<size_t>(random.Range(0, 1) * 20)];
    EXPECT_LT(ChiSquare(twentieths, 5000), 43.82);  // 19 degrees of freedom
}

}  // namespace

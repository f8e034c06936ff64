// The texts of amounts: rank suffixes, the cash text from the stored groups, amounts with the
// float's shortest text, float amounts with two decimals, and the short text of a float.
#include <string>
#include <vector>

#include "EconomyTestSupport.h"
#include "economy/CostsData.h"
#include "economy/NumberText.h"
#include "economy/ShortText.h"

namespace {

using economy_test::EconomyTest;

// Ranks 1 to 4 have their own letters, 5 to 30 run from aa to zz, and 31 to 49 from AA to SS. Rank
// 19 is therefore the fifteenth doubled letter, oo.
TEST(MoneyRankTest, SuffixesRunFromKThroughDoubledLettersAndAreEmptyOutside) {
    const std::vector<std::string> expected = {
        "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii",
        "jj", "kk", "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv",
        "ww", "xx", "yy", "zz", "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II",
        "JJ", "KK", "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS"};
    for (int r = 1; r <= 49; ++r) EXPECT_EQ(CostsData::GetMoneyRank(r), expected[r - 1]) << r;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int as a
    // literal. Both extremes must give an empty text without reading outside the suffixes.
    for (int r : {0, -1, 50, -2147483647 - 1, 2147483647})
        EXPECT_EQ(CostsData::GetMoneyRank(r), "") << r;
}

struct CashCase {
    std::vector<int> groups;  // from group 0 up
    std::string text;
};

class CashTextTest : public EconomyTest, public ::testing::WithParamInterface<CashCase> {};

// The next group counts as three digits with leading zeros, and its last digit is dropped, not
// rounded. Groups 678, 345, 12 give 12 and "34", so 12.34M; with 50 in the middle, "050" gives
// 12.05M. Cutting also keeps 999.99M from turning into 1000M.
TEST_P(CashTextTest, ShowsTheTopGroupAndTwoCutDigitsOfTheNext) {
    SetGroups(GetParam().groups);
    EXPECT_EQ(CostsData::GetMoneyString(*store), GetParam().text);
}

// Needs a top of at least 1, because the group below it is written too.
std::vector<int> TopAt(int top, int value, int below) {
    std::vector<int> g(static_cast<size_t>(top) + 1, 0);
    g[static_cast<size_t>(top)] = value;
    g[static_cast<size_t>(top) - 1] = below;
    return g;
}

INSTANTIATE_TEST_SUITE_P(
    Cash, CashTextTest,
    ::testing::Values(CashCase{{}, "0"}, CashCase{{512}, "512"}, CashCase{{999}, "999"},
                      CashCase{{0, 1}, "1.00K"}, CashCase{{9, 1}, "1.00K"},
                      CashCase{{90, 1}, "1.09K"}, CashCase{{678, 345, 12}, "12.34M"},
                      CashCase{{0, 50, 12}, "12.05M"}, CashCase{{999, 999, 999}, "999.99M"},
                      CashCase{{0, 0, 0, 7}, "7.00B"},  // zero groups below still show "00"
                      CashCase{TopAt(19, 5, 420), "5.42oo"}, CashCase{TopAt(5, 31, 70), "31.07aa"},
                      // Groups above 19 are not part of the cash.
                      CashCase{{5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7},
                               "5"}));

struct AmountCase {
    RankedAmount amount;
    std::string text;
};

class AmountTextTest : public ::testing::TestWithParam<AmountCase> {};

// From 1000 up the value is divided by 1000 once and the rank rises by one, so 2500000 stays
// 2500K. Hundredths round to the nearest, with exact halves going to the even one: 12355 gives
// 1235.5 hundredths and so 12.36K. A rounding up to 1000K does not move on to the next rank.
TEST_P(AmountTextTest, WritesHundredthsOfTheNextRank) {
    EXPECT_EQ(CostsData::MoneyToString(GetParam().amount), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountTextTest,
    ::testing::Values(AmountCase{{512, 0}, "512"}, AmountCase{{999, 3}, "999B"},
                      AmountCase{{0, 0}, "0"}, AmountCase{{999, 0}, "999"},
                      AmountCase{{1000, 0}, "1K"}, AmountCase{{12345, 0}, "12.34K"},
                      AmountCase{{12355, 0}, "12.36K"}, AmountCase{{12350, 0}, "12.35K"},
                      // 1.005 × 100 lands on 100.5 exactly in float: the even 100 wins.
                      AmountCase{{1005, 0}, "1K"}, AmountCase{{1015, 0}, "1.02K"},
                      AmountCase{{1500, 2}, "1.5B"}, AmountCase{{999999, 0}, "1000K"},
                      AmountCase{{2500000, 0}, "2500K"}, AmountCase{{123456, 5}, "123.46bb"},
                      AmountCase{{100500, 1}, "100.5M"}, AmountCase{{2147483647, 0}, "2147483.8K"},
                      AmountCase{{1000, 48}, "1SS"}, AmountCase{{1000, 49}, "1"},
                      AmountCase{{500, 50}, "500"}, AmountCase{{7, -3}, "7"}));

struct FloatCase {
    FloatAmount amount;
    std::string text;
};

class FloatAmountTextTest : public ::testing::TestWithParam<FloatCase> {};

// Unlike whole amounts, halves go up here: 1.005 becomes 1.01, while the whole 1005 above becomes
// 1K. The step to the next rank comes before 1000 is reached, as 999.5 already shows 1K, and it is
// taken only once, so 1e10 stays in K.
TEST_P(FloatAmountTextTest, WritesHundredthsWithoutTrailingZerosAsWholeAmountsDo) {
    EXPECT_EQ(CostsData::MoneyToStringFloat(GetParam().amount), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    FloatAmounts, FloatAmountTextTest,
    ::testing::Values(FloatCase{{1.5f, 1}, "1.5K"}, FloatCase{{512, 0}, "512"},
                      FloatCase{{999.5f, 0}, "1K"}, FloatCase{{1234.5f, 1}, "1.23M"},
                      FloatCase{{0, 0}, "0"}, FloatCase{{1000, 3}, "1T"},
                      FloatCase{{999, 2}, "999M"}, FloatCase{{0.5f, 0}, "0.5"},
                      FloatCase{{1.4f, 3}, "1.4B"}, FloatCase{{2.469134f, 2}, "2.47M"},
                      // Halves of the shown digits round up although the float lies below.
                      FloatCase{{2.465f, 2}, "2.47M"}, FloatCase{{1.005f, 0}, "1.01"},
                      FloatCase{{998.995f, 0}, "999"}, FloatCase{{0.125f, 0}, "0.13"},
                      FloatCase{{1e10f, 0}, "10000000K"}, FloatCase{{3.5f, 50}, "3.5"}));

struct ShortCase {
    float money;
    std::string format;
    std::string text;
};

class ShortTextTest : public ::testing::TestWithParam<ShortCase> {};

// A threshold counts as reached when the value equals it, so 1000 is 1K and 999 stays plain.
// Nothing lies above U, hence 300U for 3e38. Upper and lower case are different ranks: 1s is 1e21,
// 1S is 1e24.
TEST_P(ShortTextTest, DividesByTheFirstThresholdReached) {
    EXPECT_EQ(ShortText(GetParam().money, GetParam().format), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Floats, ShortTextTest,
    ::testing::Values(
        ShortCase{1.5f, "", "1.5"}, ShortCase{2500, "", "2.5K"}, ShortCase{12, "", "12"},
        ShortCase{0, "", "0"}, ShortCase{999, "", "999"}, ShortCase{1000, "", "1K"},
        ShortCase{-5, "", "-5"}, ShortCase{1234567, "", "1.234567M"}, ShortCase{2.5e9f, "", "2.5B"},
        ShortCase{1e12f, "", "1T"}, ShortCase{4e15f, "", "4q"}, ShortCase{1e18f, "", "1Q"},
        ShortCase{1e21f, "", "1s"}, ShortCase{1e24f, "", "1S"}, ShortCase{1.5e27f, "", "1.5 O"},
        ShortCase{1e30f, "", "1N"}, ShortCase{1e33f, "", "1d"}, ShortCase{1e36f, "", "1U"},
        ShortCase{3e38f, "", "300U"}, ShortCase{0.00001f, "", "1E-05"},
        ShortCase{0.0005f, "", "0.0005"}, ShortCase{2500, "0.00", "2.50K"},
        ShortCase{7.25f, "0.0", "7.3"}, ShortCase{12.5f, "0", "13"}));

TEST(NumberTextTest, GeneralFormatSwitchesToExponentsPastSevenDigits) {
    struct Case {
        float v;
        const char* text;
    };
    // Length alone does not decide: 12345678 needs all its eight digits and stays plain, while 1e7
    // is as long but has one significant digit and becomes 1E+07. Among small values, 0.0001 is
    // still written out.
    for (const Case& c : {Case{1234567, "1234567"}, Case{12345678, "12345678"}, Case{1e7f, "1E+07"},
                          Case{1.5e8f, "1.5E+08"}, Case{0.0001f, "0.0001"},
                          Case{0.00012f, "0.00012"}, Case{-2.5e-6f, "-2.5E-06"}})
        EXPECT_EQ(NumberText::General(c.v), c.text) << c.v;
}

// Writes the fewest digits that still identify the float, so 12.34f is not followed by its binary
// remainder. Large values are spelled out in full, where the general form would give 1E+10.
TEST(NumberTextTest, ShortestTextNeverUsesAnExponent) {
    struct Case {
        float v;
        const char* text;
    };
    for (const Case& c : {Case{2000000, "2000000"}, Case{12.34f, "12.34"}, Case{7, "7"},
                          Case{0.01f, "0.01"}, Case{1e10f, "10000000000"}})
        EXPECT_EQ(NumberText::Shortest(c.v), c.text) << c.v;
}

}  // namespace

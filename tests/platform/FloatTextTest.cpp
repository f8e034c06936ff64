// Number texts that must come out alike on every standard library and in every locale: the
// shortest text of a float reads back to the same bits and nothing shorter would, the exact
// texts of telling values, what the readers accept and refuse, and a comma locale changing
// nothing.
#include "platform/FloatText.h"

#include <stdlib.h>

#include <bit>
#include <cinttypes>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

using engine::ParseDouble;
using engine::ParseFloat;
using engine::ShortestFixedFloatText;
using engine::ShortestFloatDigits;
using engine::ShortestFloatText;
using Limits = std::numeric_limits<float>;

uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// Values where texts go wrong: zeros, the ends of the denormals and of the range, powers of two
// (the gap below is half the gap above), whole numbers past 2^24, decades, thirds.
std::vector<float> EdgeValues() {
    std::vector<float> v = {0.0f,          -0.0f,         Limits::denorm_min(),
                            Limits::min(), Limits::max(), 0.1f,
                            0.2f,          0.3f,          1.0f / 3,
                            2.0f / 3,      1.0f,          1.5f,
                            16777216.0f,   16777218.0f,   123456792.0f,
                            1e10f,         3.4028234e38f, 1e-38f,
                            9.999999e-39f, 0.0001f,       0.00001f,
                            1e7f,          1e-7f,         8589973504.0f};
    v.push_back(std::nextafter(Limits::min(), 0.0f));  // the largest denormal
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        v.insert(v.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, Limits::infinity())});
    }
    for (float d = 1e-45f; d < 1e38f; d *= 10) v.insert(v.end(), {d, std::nextafter(d, 0.0f)});
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) v.push_back(-v[i]);
    return v;
}

// Edge values and a seeded sweep of bit patterns, every finite one.
std::vector<float> ManyFloats() {
    std::vector<float> v = EdgeValues();
    std::mt19937 bits(20240601);
    while (v.size() < 60000) {
        const float f = std::bit_cast<float>(static_cast<uint32_t>(bits()));
        if (std::isfinite(f)) v.push_back(f);
    }
    return v;
}

bool ReadsBackAs(const std::string& text, float f) {
    float back = -7;
    return ParseFloat(text, back) && Bits(back) == Bits(f);
}

// The exact decimal digits of |f| (at most 112 significant ones for a float), and the exponent
// of the first: printf's long form is exact for these.
engine::FloatDigits ExactDigits(float f) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.120e", std::fabs(static_cast<double>(f)));
    engine::FloatDigits out;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') out.digits += *p;
    out.exponent = std::atoi(p + 1);
    return out;
}

// d1 d2 ... dn (times 10^(exponent - n + 1)) as a text the reader takes.
std::string AsText(const std::string& digits, int exponent) {
    return digits + "e" + std::to_string(exponent - static_cast<int>(digits.size()) + 1);
}

TEST(FloatTextTest, EveryFloatReadsBackFromItsTextsAndNoFewerDigitsWould) {
    for (const float f : ManyFloats()) {
        SCOPED_TRACE(ExactDigits(f).digits + "e" + std::to_string(ExactDigits(f).exponent));
        const std::string plain = ShortestFloatText(f), fixed = ShortestFixedFloatText(f);
        ASSERT_TRUE(ReadsBackAs(plain, f)) << plain;
        ASSERT_TRUE(ReadsBackAs(fixed, f)) << fixed;
        ASSERT_EQ(fixed.find_first_of("eE"), std::string::npos) << fixed;
        if (f == 0) continue;

        const engine::FloatDigits shortest = ShortestFloatDigits(f);
        ASSERT_TRUE(ReadsBackAs(AsText(shortest.digits, shortest.exponent), std::fabs(f)));
        ASSERT_NE(shortest.digits.back(), '0') << shortest.digits;
        // One digit fewer: the two such numbers around the value both read as another float.
        const size_t fewer = shortest.digits.size() - 1;
        if (fewer == 0) continue;
        const engine::FloatDigits exact = ExactDigits(f);
        std::string below = exact.digits.substr(0, fewer), above = below;
        int aboveExponent = exact.exponent;
        size_t i = above.size();
        while (i > 0 && above[i - 1] == '9') above[--i] = '0';
        if (i == 0) {
            above.insert(above.begin(), '1');
            ++aboveExponent;
        } else {
            ++above[i - 1];
        }
        EXPECT_FALSE(ReadsBackAs(AsText(below, exact.exponent), std::fabs(f))) << below;
        EXPECT_FALSE(ReadsBackAs(AsText(above, aboveExponent), std::fabs(f))) << above;
    }
}

TEST(FloatTextTest, KnownValuesHaveTheirExactTexts) {
    struct Case {
        float value;
        const char* plain;
        const char* fixed;
    };
    const float nan = Limits::quiet_NaN(), inf = Limits::infinity();
    const Case cases[] = {
        {0.1f, "0.1", "0.1"},
        {1.0f, "1", "1"},
        {-2.5f, "-2.5", "-2.5"},
        {10800.0f, "10800", "10800"},
        // A tie in length is written plainly; one character shorter takes the exponent.
        {10000.0f, "10000", "10000"},
        {100000.0f, "1e+05", "100000"},
        {0.001f, "0.001", "0.001"},
        {0.0001f, "1e-04", "0.0001"},
        {-2.5e-6f, "-2.5e-06", "-0.0000025"},
        {1e10f, "1e+10", "10000000000"},
        // Past 2^24 the closest whole text is the float itself, not its digits padded with 0.
        {123456792.0f, "123456792", "123456792"},
        {8589973504.0f, "8589973504", "8589973504"},
        {1e38f, "1e+38", "99999996802856924650656260769173209088"},
        {Limits::max(), "3.4028235e+38", "340282346638528859811704183484516925440"},
        {Limits::min(), "1.1754944e-38", "0.000000000000000000000000000000000000011754944"},
        {Limits::denorm_min(), "1e-45", "0.000000000000000000000000000000000000000000001"},
        // Powers of two where the nearest eight digits read as the float below: the next
        // eight-digit number up is the shortest.
        {std::ldexp(1.0f, -96), "1.2621775e-29", "0.000000000000000000000000000012621775"},
        {std::ldexp(1.0f, 87), "1.5474251e+26", "154742504910672534362390528"},
        {0.0f, "0", "0"},
        {-0.0f, "-0", "-0"},
        {inf, "inf", "inf"},
        {-inf, "-inf", "-inf"},
        {nan, "nan", "nan"},
        {-nan, "-nan", "-nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestFloatText(c.value), c.plain);
        EXPECT_EQ(ShortestFixedFloatText(c.value), c.fixed);
    }
    struct DigitsCase {
        float value;
        const char* digits;
        int exponent;
    };
    for (const DigitsCase& c :
         {DigitsCase{1500, "15", 3}, DigitsCase{0.001f, "1", -3}, DigitsCase{-2.5f, "25", 0},
          DigitsCase{0, "0", 0}, DigitsCase{Limits::denorm_min(), "1", -45}}) {
        EXPECT_EQ(ShortestFloatDigits(c.value).digits, c.digits) << c.value;
        EXPECT_EQ(ShortestFloatDigits(c.value).exponent, c.exponent) << c.value;
    }
}

TEST(FloatTextTest, ReadersTakeDecimalNumbersInEveryWrittenForm) {
    struct Case {
        const char* text;
        double value;  // what the double reader gives; the float reader gives it rounded
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"1", 1},
        {"-1", -1},
        {"1.", 1},
        {".5", 0.5},
        {"-.5", -0.5},
        {"00012", 12},
        {"1e5", 1e5},
        {"1E+5", 1e5},
        {"25e-1", 2.5},
        {"1.5e-0003", 0.0015},
        {"0e999999999999", 0},
        {"0.000e-99999999999999999999", 0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        // Every digit counts: this is 0.1 as a double exactly, one 1 further on is not.
        {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
        {"inf", inf},
        {"-INF", -inf},
        {"Infinity", inf},
    };
    for (const Case& c : cases) {
        double d = -7;
        EXPECT_TRUE(ParseDouble(c.text, d)) << c.text;
        EXPECT_EQ(d, c.value) << c.text;
        float f = -7;
        EXPECT_TRUE(ParseFloat(c.text, f)) << c.text;
        EXPECT_EQ(f, static_cast<float>(c.value)) << c.text;
    }
    // Rounding to the float is done once, from the text, halves to even.
    struct FloatCase {
        const char* text;
        float value;
    };
    for (const FloatCase& c :
         {FloatCase{"16777217", 16777216.0f}, FloatCase{"16777219", 16777220.0f},
          FloatCase{"16777217.000000001", 16777218.0f}, FloatCase{"1e-45", Limits::denorm_min()},
          FloatCase{"8e-46", Limits::denorm_min()}, FloatCase{"3.4028235e38", Limits::max()},
          FloatCase{"1.17549435e-38", Limits::min()}}) {
        float f = -7;
        EXPECT_TRUE(ParseFloat(c.text, f)) << c.text;
        EXPECT_EQ(Bits(f), Bits(c.value)) << c.text;
    }
    float zero = 7;
    ASSERT_TRUE(ParseFloat("-0", zero));
    EXPECT_TRUE(zero == 0 && std::signbit(zero));
    for (const char* text : {"nan", "NaN", "nan()", "nan(abc_19)", "-nan"}) {
        float f = 0;
        double d = 0;
        EXPECT_TRUE(ParseFloat(text, f) && std::isnan(f)) << text;
        EXPECT_TRUE(ParseDouble(text, d) && std::isnan(d)) << text;
        EXPECT_EQ(std::signbit(f), text[0] == '-') << text;
    }
}

TEST(FloatTextTest, ReadersRefuseAnythingButAWholeNumberAndLeaveTheValue) {
    // Refused by both readers.
    const char* bad[] = {"",        " 1",   "1 ",       "+1",   "1e",   "1e+",   "1e-",
                         ".",       "-",    "-.",       "e5",   ".e5",  "0x10",  "0x1p3",
                         "1,5",     "1_0",  "1..2",     "--1",  "- 1",  "1e5.5", "infin",
                         "infinit", "nan(", "nan(a b)", "nanx", "inf ", "1\n"};
    for (const char* text : bad) {
        float f = -7;
        double d = -7;
        EXPECT_FALSE(ParseFloat(text, f)) << '"' << text << '"';
        EXPECT_FALSE(ParseDouble(text, d)) << '"' << text << '"';
        EXPECT_EQ(f, -7);
        EXPECT_EQ(d, -7);
    }
    float unused = 0;
    EXPECT_FALSE(ParseFloat(std::string_view("1\0", 2), unused)) << "a NUL inside is not the end";

    // Out of the type's range: too large, or not zero yet reading as zero.
    struct RangeCase {
        const char* text;
        bool floatTakes, doubleTakes;
    };
    for (const RangeCase& c :
         {RangeCase{"1e39", false, true}, RangeCase{"-1e39", false, true},
          RangeCase{"3.4028236e38", false, true}, RangeCase{"1e-46", false, true},
          RangeCase{"7e-46", false, true}, RangeCase{"-1e-46", false, true},
          RangeCase{"1e309", false, false}, RangeCase{"1e-400", false, false},
          RangeCase{"1e999999999999999999999", false, false},
          RangeCase{"1e-999999999999999999999", false, false},
          RangeCase{"4.9e-324", false, true}}) {
        float f = -7;
        double d = -7;
        EXPECT_EQ(ParseFloat(c.text, f), c.floatTakes) << c.text;
        EXPECT_EQ(ParseDouble(c.text, d), c.doubleTakes) << c.text;
        if (!c.floatTakes) {
            EXPECT_EQ(f, -7) << c.text;
        }
        if (!c.doubleTakes) {
            EXPECT_EQ(d, -7) << c.text;
        }
    }
}

// A locale whose decimal point is a comma, compiled into a temporary folder; the process is
// switched to it and back.
class CommaLocale {
  public:
    CommaLocale() {
        const std::string source = dir_.str() + "/comma.def";
        std::ofstream(source) << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep "
                                 "\"<U002E>\"\ngrouping 3;3\nEND LC_NUMERIC\n";
        const std::string command =
            "localedef -c -i '" + source + "' '" + dir_.str() + "/xx_COMMA' >/dev/null 2>&1";
        if (std::system(command.c_str()) == -1) return;
        setenv("LOCPATH", dir_.str().c_str(), 1);
        active_ = std::setlocale(LC_NUMERIC, "xx_COMMA") != nullptr;
    }
    ~CommaLocale() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    bool active() const { return active_; }

  private:
    testing_support::TempDir dir_;
    bool active_ = false;
};

TEST(FloatTextTest, AProcessLocaleWithADecimalCommaChangesNothing) {
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "localedef could not make a comma locale here";
    char shown[16];
    std::snprintf(shown, sizeof shown, "%.1f", 1.5);
    ASSERT_STREQ(shown, "1,5") << "the C library should now write a comma";

    EXPECT_EQ(ShortestFloatText(1.5f), "1.5");
    EXPECT_EQ(ShortestFloatText(-2.5e-6f), "-2.5e-06");
    EXPECT_EQ(ShortestFixedFloatText(1234.5f), "1234.5");
    float f = 0;
    EXPECT_TRUE(ParseFloat("1.25", f));
    EXPECT_EQ(f, 1.25f);
    double d = 0;
    EXPECT_TRUE(ParseDouble("-0.5e1", d));
    EXPECT_EQ(d, -5);
    EXPECT_FALSE(ParseFloat("1,25", f));
    EXPECT_FALSE(ParseDouble("1,25", d));
    for (const float v : EdgeValues()) {
        ASSERT_TRUE(ReadsBackAs(ShortestFloatText(v), v)) << ShortestFloatText(v);
        ASSERT_TRUE(ReadsBackAs(ShortestFixedFloatText(v), v)) << ShortestFixedFloatText(v);
    }
}

}  // namespace

#include "platform/FloatText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

// Only snprintf and strtof/strtod do the decimal work, both correctly rounded on the C libraries
// we build with. Neither ever sees a decimal point: the C library writes and reads that in the
// process locale's form (a comma in many), so digits go in and out as "DIGITSeEXPONENT", which
// every locale reads and writes alike. That needs no locale object (newlocale/strtod_l are not
// in every C library) and is safe on any thread.

namespace engine {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `digits` (no point, maybe a sign) times ten to the power `scale`, as the C library reads it.
std::string DigitsAndScale(std::string_view digits, int64_t scale) {
    std::string text(digits);
    text += 'e';
    text += std::to_string(scale);
    return text;
}

// ---- Writing ----------------------------------------------------------------------------

// The `count` significant digits nearest to d > 0, correctly rounded by snprintf.
FloatDigits Nearest(double d, int count) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", count - 1, d);
    // Whatever the locale puts between the first digit and the rest is not a digit.
    FloatDigits out;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p)) out.digits += *p;
    out.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    return out;
}

// The next number with as many significant digits, up (+1) or down (-1).
FloatDigits Neighbour(FloatDigits n, int direction) {
    std::string& d = n.digits;
    if (direction > 0) {
        size_t i = d.size();
        while (i > 0 && d[i - 1] == '9') d[--i] = '0';
        if (i == 0) {
            d.insert(d.begin(), '1');  // 999 + 1 = 1000: one more decade, same digit count
            d.pop_back();
            ++n.exponent;
        } else {
            ++d[i - 1];
        }
    } else {
        if (d[0] == '1' && d.find_first_not_of('0', 1) == std::string::npos) {
            // Below 100 the digits are a decade finer: 100 - 1 step = 99.9.
            d.assign(d.size(), '9');
            --n.exponent;
            return n;
        }
        size_t i = d.size();
        while (d[i - 1] == '0') d[--i] = '9';
        --d[i - 1];
    }
    return n;
}

bool ReadsBackAs(const FloatDigits& n, float target) {
    const std::string text =
        DigitsAndScale(n.digits, static_cast<int64_t>(n.exponent) - (int64_t(n.digits.size()) - 1));
    return std::strtof(text.c_str(), nullptr) == target;
}

std::string NonFinite(float v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    return v < 0 ? "-inf" : "inf";
}

// The exact decimal value of a whole float: its 24-bit mantissa doubled as often as it takes.
std::string ExactWhole(float magnitude) {
    int power = 0;
    const float fraction = std::frexp(magnitude, &power);  // magnitude = fraction * 2^power
    const auto mantissa = static_cast<uint32_t>(std::ldexp(fraction, 24));
    power -= 24;
    if (power <= 0) return std::to_string(mantissa >> -power);
    std::string digits = std::to_string(mantissa);  // least significant digit last
    for (int i = 0; i < power; ++i) {
        int carry = 0;
        for (size_t k = digits.size(); k-- > 0;) {
            const int twice = (digits[k] - '0') * 2 + carry;
            digits[k] = static_cast<char>('0' + twice % 10);
            carry = twice / 10;
        }
        if (carry) digits.insert(digits.begin(), '1');
    }
    return digits;
}

std::string Fixed(const FloatDigits& n, float magnitude) {
    const int count = static_cast<int>(n.digits.size());
    // A whole number: every text of it has the same length, and the exact one is the closest.
    if (n.exponent >= count - 1) return ExactWhole(magnitude);
    if (n.exponent < 0)
        return std::string("0.").append(static_cast<size_t>(-n.exponent - 1), '0').append(n.digits);
    const auto point = static_cast<size_t>(n.exponent) + 1;
    return n.digits.substr(0, point).append(".").append(n.digits, point);
}

std::string Scientific(const FloatDigits& n) {
    std::string text(1, n.digits[0]);
    if (n.digits.size() > 1) text.append(".").append(n.digits, 1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", n.exponent < 0 ? '-' : '+',
                  std::abs(n.exponent));
    return text + exponent;
}

// ---- Reading ----------------------------------------------------------------------------

enum class Kind { Bad, Number, Infinity, NaN };

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

bool IsNaNText(std::string_view s) {
    if (EqualsIgnoringCase(s, "nan")) return true;
    if (s.size() < 5 || !EqualsIgnoringCase(s.substr(0, 4), "nan(") || s.back() != ')')
        return false;
    for (char c : s.substr(4, s.size() - 5))
        if (!(IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'))
            return false;
    return true;
}

// Checks the text and, for a finite number, rewrites it as "[-]DIGITSeSCALE".
struct Checked {
    Kind kind = Kind::Bad;
    bool negative = false;
    bool nonZero = false;  // some digit is not 0
    std::string plain;
};

// Past this an exponent means zero or infinity for any digits a text can hold.
constexpr int64_t kExponentCap = int64_t{1} << 53;

Checked Check(std::string_view s) {
    Checked c;
    size_t i = 0;
    c.negative = !s.empty() && s[0] == '-';
    if (c.negative) ++i;
    const std::string_view rest = s.substr(i);
    if (EqualsIgnoringCase(rest, "inf") || EqualsIgnoringCase(rest, "infinity")) {
        c.kind = Kind::Infinity;
        return c;
    }
    if (IsNaNText(rest)) {
        c.kind = Kind::NaN;
        return c;
    }

    std::string digits;
    int64_t fractionDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) digits += s[i];
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i, ++fractionDigits) digits += s[i];
    }
    if (digits.empty()) return c;

    int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool down = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        if (i == s.size() || !IsDigit(s[i])) return c;  // "1e" or "1e+" is not a whole number
        for (; i < s.size() && IsDigit(s[i]); ++i)
            exponent = std::min(exponent * 10 + (s[i] - '0'), kExponentCap);
        if (down) exponent = -exponent;
    }
    if (i != s.size()) return c;

    c.kind = Kind::Number;
    c.nonZero = digits.find_first_not_of('0') != std::string::npos;
    if (c.negative) digits.insert(digits.begin(), '-');
    c.plain = DigitsAndScale(digits, exponent - fractionDigits);
    return c;
}

float Read(const char* plain, float) {
    return std::strtof(plain, nullptr);
}

double Read(const char* plain, double) {
    return std::strtod(plain, nullptr);
}

template <class T>
bool Parse(std::string_view text, T& value) {
    const Checked c = Check(text);
    switch (c.kind) {
        case Kind::Bad:
            return false;
        case Kind::Infinity:
            value = c.negative ? -std::numeric_limits<T>::infinity()
                               : std::numeric_limits<T>::infinity();
            return true;
        case Kind::NaN:
            value = std::copysign(std::numeric_limits<T>::quiet_NaN(), c.negative ? T(-1) : T(1));
            return true;
        case Kind::Number:
            break;
    }
    // Range errors are judged by the result, not errno: C libraries differ on whether a
    // denormal result sets ERANGE, and a denormal is a good answer.
    const T read = Read(c.plain.c_str(), T{});
    if (std::isinf(read) || (c.nonZero && read == 0)) return false;
    value = read;
    return true;
}

}  // namespace

FloatDigits ShortestFloatDigits(float v) {
    const float magnitude = std::fabs(v);
    if (magnitude == 0 || !std::isfinite(v)) return {"0", 0};
    const double exact = magnitude;
    // Nine significant digits tell every float apart.
    for (int count = 1; count < 9; ++count) {
        const FloatDigits nearest = Nearest(exact, count);
        // The nearest digits never end in 0 here: with one digit fewer they were nearest too.
        if (ReadsBackAs(nearest, magnitude)) return nearest;
        // Just above a power of two the gap to the next float below is half the gap above, so
        // the nearest digits may fall outside on the narrow side while the next number on the
        // wide side still reads back.
        for (int direction : {+1, -1}) {
            FloatDigits other = Neighbour(nearest, direction);
            if (ReadsBackAs(other, magnitude)) {
                while (other.digits.size() > 1 && other.digits.back() == '0')
                    other.digits.pop_back();
                return other;
            }
        }
    }
    FloatDigits all = Nearest(exact, 9);
    while (all.digits.size() > 1 && all.digits.back() == '0') all.digits.pop_back();
    return all;
}

std::string ShortestFloatText(float v) {
    if (!std::isfinite(v)) return NonFinite(v);
    const std::string sign = std::signbit(v) ? "-" : "";
    if (v == 0) return sign + "0";
    const FloatDigits n = ShortestFloatDigits(v);
    const std::string scientific = Scientific(n);
    const int count = static_cast<int>(n.digits.size());
    // The plain text's length, known without writing it out.
    const size_t plainLength = n.exponent >= count - 1 ? static_cast<size_t>(n.exponent) + 1
                               : n.exponent < 0        ? static_cast<size_t>(count - n.exponent + 1)
                                                       : static_cast<size_t>(count + 1);
    return sign + (scientific.size() < plainLength ? scientific : Fixed(n, std::fabs(v)));
}

std::string ShortestFixedFloatText(float v) {
    if (!std::isfinite(v)) return NonFinite(v);
    const std::string sign = std::signbit(v) ? "-" : "";
    if (v == 0) return sign + "0";
    return sign + Fixed(ShortestFloatDigits(v), std::fabs(v));
}

bool ParseFloat(std::string_view text, float& value) {
    return Parse(text, value);
}

bool ParseDouble(std::string_view text, double& value) {
    return Parse(text, value);
}

}  // namespace engine

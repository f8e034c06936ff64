/*
 * Turns floats into text by arranging and rounding strings of digits, so the layout adds no binary
 * error of its own. Decimals keeps a fixed number of places, General picks plain or exponent form
 * from the shortest digits, and Format chooses between these two by its pattern. NaN and the
 * infinities are answered first, since the digit handling needs finite input.
 */
#include "economy/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/FloatText.h"

namespace {

std::string NonFinite(float v) {
    // NaN has to be tested first: it compares false with 0 and would come out as Infinity.
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Adds one unit in the last place of a string of decimal digits; returns false on overflow
// (all nines), leaving the digits as zeros.
bool IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    // An empty string also ends here, which is how a carry reaches the whole part when no decimals
    // are kept.
    return false;
}

}  // namespace

std::string NumberText::Shortest(float v) {
    if (!std::isfinite(v)) return NonFinite(v);
    return engine::ShortestFixedFloatText(v);
}

std::string NumberText::Decimals(float v, int decimals) {
    if (!std::isfinite(v)) return NonFinite(v);
    if (decimals < 0) decimals = 0;
    // Seven significant digits d.dddddd and the decimal exponent, correctly rounded.
    char sci[32];
    // The fixed layout puts six fraction digits at offset 2 and the signed exponent at offset 9;
    // 12.345 gives the digits 1234500 and exponent 1. The sign of v is left out here and put back
    // at the end.
    std::snprintf(sci, sizeof sci, "%.6e", std::fabs(static_cast<double>(v)));
    std::string sig;
    sig += sci[0];
    sig.append(sci + 2, 6);
    int exponent = std::atoi(sci + 9);
    if (v == 0) exponent = 0;

    // Lay the digits out around the decimal point.
    std::string whole, frac;
    if (exponent >= 0) {
        const size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (intDigits >= sig.size()) {
            whole = sig + std::string(intDigits - sig.size(), '0');
        } else {
            whole = sig.substr(0, intDigits);
            frac = sig.substr(intDigits);
        }
    } else {
        whole = "0";
        frac = std::string(static_cast<size_t>(-exponent - 1), '0') + sig;
    }

    // Round to the decimals, halves away from zero.
    if (frac.size() > static_cast<size_t>(decimals)) {
        const bool up = frac[static_cast<size_t>(decimals)] >= '5';
        frac.resize(static_cast<size_t>(decimals));
        // The carry runs from the decimals into the whole part: 9.996 with two decimals turns 99
        // into 00, then 9 into 0, and the added 1 makes 10.00.
        if (up && !IncrementDigits(frac) && !IncrementDigits(whole)) whole = '1' + whole;
    }
    frac.resize(static_cast<size_t>(decimals), '0');

    const size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    // A value such as -0.001 with two decimals rounds to zero and must not show as -0.00.
    const bool zero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;

    std::string text = (v < 0 && !zero) ? "-" : "";
    text += whole;
    if (decimals > 0) {
        text += '.';
        text += frac;
    }
    return text;
}

std::string NumberText::General(float v) {
    if (!std::isfinite(v)) return NonFinite(v);
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    // The shortest round-trip digits and their exponent.
    const auto [digits, exponent] = engine::ShortestFloatDigits(v);
    const int pointPos = exponent + 1;  // digits before the decimal point
    // Longer digit strings raise the limit of 7: 16777216 needs all eight digits and stays plain,
    // while 15000000 has only two and becomes 1.5E+07.
    const int maxDigits = std::max(static_cast<int>(digits.size()), 7);

    std::string text = v < 0 ? "-" : "";
    if (pointPos > maxDigits || pointPos < -3) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        char expText[16];
        std::snprintf(expText, sizeof expText, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        return text + expText;
    }
    const size_t point = static_cast<size_t>(std::max(pointPos, 0));
    if (pointPos <= 0) {
        text += "0.";
        text.append(static_cast<size_t>(-pointPos), '0');
        return text + digits;
    }
    if (point >= digits.size()) return (text + digits).append(point - digits.size(), '0');
    text.append(digits, 0, point);
    text += '.';
    return text.append(digits, point);
}

std::string NumberText::Format(float v, std::string_view format) {
    if (!format.empty() && format[0] == '0') {
        if (format.size() == 1) return Decimals(v, 0);
        // The pattern "0." passes too and gives no decimals; one such as "0.0#" falls through to
        // General.
        if (format[1] == '.' && format.find_first_not_of('0', 2) == std::string_view::npos)
            return Decimals(v, static_cast<int>(format.size()) - 2);
    }
    return General(v);
}

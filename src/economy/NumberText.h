#pragma once
// Decimal texts of floats as the money texts write them; the decimal separator is always ".".
#include <string>
#include <string_view>

struct NumberText {
    // The shortest decimal text that reads back as the same float, never in exponent form:
    // 7, 1.5, 12.34, 2500.
    static std::string Shortest(float v);

    // At least one integer digit and exactly `decimals` decimals ("0.00" for two). The float is
    // first taken to seven significant digits, then rounded to the decimals with halves going
    // away from zero, so 1.005 shows 1.01 and 2.465 shows 2.47 although the nearest floats lie
    // just below those halves.
    static std::string Decimals(float v, int decimals);

    // The general number format: the shortest round-trip digits, written plainly unless the
    // decimal exponent is 7 or more past the digits, or the value is below 0.0001; then as
    // 1.5E+07 or 1E-05.
    static std::string General(float v);

    // A format of the form "0", "0.0", "0.00", ... gives Decimals with that many decimals;
    // the empty format (and any other) gives General.
    static std::string Format(float v, std::string_view format);
};

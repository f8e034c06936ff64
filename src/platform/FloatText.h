#pragma once
// Decimal texts of floats and doubles that come out the same on every standard library and in
// every locale: the decimal point is always ".".
#include <string>
#include <string_view>

namespace engine {

// The fewest significant digits that read back as |v|, and the decimal exponent of the first:
// 1500 gives {"15", 3}, 0.001 gives {"1", -3}, zero gives {"0", 0}. For finite values.
struct FloatDigits {
    std::string digits;
    int exponent = 0;
};
FloatDigits ShortestFloatDigits(float v);

// The shortest text that reads back as the same float, written plainly or with an exponent,
// whichever is shorter (plainly on a tie): "0.1", "10800", "1e+05", "1e-45", "-0", "inf",
// "-inf", "nan".
std::string ShortestFloatText(float v);

// The same digits never with an exponent: "100000", "0.00001". Whole numbers past the digits
// a float holds are written exactly ("123456792"), as that is as short as any other and closest.
std::string ShortestFixedFloatText(float v);

// Reads a whole text as a number: an optional "-", digits with an optional "." (at least one
// digit on either side of it), an optional exponent ("e" or "E", an optional sign, digits);
// or "inf", "infinity", "nan", "nan(chars)" in any case. No spaces, no "+" in front, no hex,
// nothing after. A finite text whose value is beyond the type's range, or that is not zero but
// would read as zero, is refused too. On refusal `value` is left as it was.
bool ParseFloat(std::string_view text, float& value);
bool ParseDouble(std::string_view text, double& value);

}  // namespace engine

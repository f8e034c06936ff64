/*
 * Turns a float into short display text by scaling it to the largest magnitude it reaches and
 * appending that magnitude's suffix.
 */
#include "economy/ShortText.h"

#include <array>

#include "economy/NumberText.h"

namespace {

struct Magnitude {
    float threshold;
    const char* suffix;
};

// Must stay in descending order, since the first threshold reached wins: with K first, 2500000
// would be scaled to 2500K instead of 2.5M.
constexpr std::array<Magnitude, 12> kMagnitudes{{{1e36f, "U"},
                                                 {1e33f, "d"},
                                                 {1e30f, "N"},
                                                 {1e27f, " O"},
                                                 {1e24f, "S"},
                                                 {1e21f, "s"},
                                                 {1e18f, "Q"},
                                                 {1e15f, "q"},
                                                 {1e12f, "T"},
                                                 {1e9f, "B"},
                                                 {1e6f, "M"},
                                                 {1e3f, "K"}}};

}  // namespace

std::string ShortText(float money, std::string_view format) {
    for (const Magnitude& m : kMagnitudes)
        if (money >= m.threshold) return NumberText::Format(money / m.threshold, format) + m.suffix;
    // Values below 1000, negative ones and NaN reach no threshold and are formatted unscaled,
    // without a suffix.
    return NumberText::Format(money, format);
}

#pragma once
// How money texts write big amounts: with the rank letters (12.34M, the default) or in
// scientific form (1.23e7). Game-wide, chosen in the settings and stored as "Notation".
#include <cstdint>
#include <string>

namespace engine {
class PreferencesStore;
}

class MoneyNotation {
  public:
    enum Kind : int32_t { kLetters = 0, kScientific = 1 };

    // The notation every money text follows; a stored value outside the kinds reads as letters.
    static Kind current;
    static void Load(const engine::PreferencesStore& prefs);
    static void Store(engine::PreferencesStore& prefs, Kind kind);
    static bool Scientific() { return current == kScientific; }

    // `digits` (decimal, the first one not 0) times 10^`exponent` with one digit before the
    // point and `decimals` after it, then "e" and the power of ten of the first digit:
    // ("1234567", 0, 2) reads "1.23e6". `cut` drops the further digits, else they round half
    // up; `trim` leaves out zeros at the end of the decimals (and a point left alone).
    static std::string Scientific(const std::string& digits, int64_t exponent, int decimals,
                                  bool cut, bool trim);

    static void ResetStatics();
};

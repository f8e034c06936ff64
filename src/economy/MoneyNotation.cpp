/*
 * Turns a string of decimal digits into scientific text and keeps the game-wide choice of
 * notation. The rounding works on the characters themselves, so a number of any length never
 * passes through a float. Load and Store tie that choice to the preferences store, and the reset
 * object registers ResetStatics, which returns it to letters.
 */
#include "economy/MoneyNotation.h"

#include "economy/PrefKeys.h"
#include "platform/GameWide.h"
#include "platform/PreferencesStore.h"

MoneyNotation::Kind MoneyNotation::current = MoneyNotation::kLetters;
static const engine::GameWideReset kGameWideReset{&MoneyNotation::ResetStatics};

void MoneyNotation::Load(const engine::PreferencesStore& prefs) {
    current = prefs.GetInt(PrefKeys::Notation, kLetters) == kScientific ? kScientific : kLetters;
}

void MoneyNotation::Store(engine::PreferencesStore& prefs, Kind kind) {
    current = kind;
    prefs.SetInt(PrefKeys::Notation, kind);
}

std::string MoneyNotation::Scientific(const std::string& digits, int64_t exponent, int decimals,
                                      bool cut, bool trim) {
    if (digits.empty()) return "0";
    const size_t kept = static_cast<size_t>(decimals < 0 ? 0 : decimals) + 1;
    std::string mantissa = digits.substr(0, kept);
    mantissa.resize(kept, '0');
    // The power belongs to the first digit: seven digits with exponent 0 give 6.
    int64_t power = exponent + static_cast<int64_t>(digits.size()) - 1;
    if (!cut && digits.size() > kept && digits[kept] >= '5') {
        // Carries through trailing nines: "1996" with two decimals keeps "199", which becomes
        // "200" and reads 2.00e3.
        size_t i = kept;
        while (i > 0 && mantissa[i - 1] == '9') mantissa[--i] = '0';
        if (i == 0) {
            // 9.995 rounds to 10.00: one more power of ten, the same number of digits.
            mantissa.insert(mantissa.begin(), '1');
            mantissa.pop_back();
            ++power;
        } else {
            ++mantissa[i - 1];
        }
    }
    std::string text(1, mantissa[0]);
    std::string rest = mantissa.substr(1);
    // With nothing but zeros the search gives npos, and npos + 1 wraps to 0, so all decimals go.
    if (trim) rest.erase(rest.find_last_not_of('0') + 1);
    if (!rest.empty()) text += '.' + rest;
    return text + "e" + std::to_string(power);
}

void MoneyNotation::ResetStatics() {
    current = kLetters;
}

#include "app/PrefsTool.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

#include "app/Options.h"
#include "platform/Excerpt.h"
#include "platform/FloatText.h"

namespace {

// Keeps one key on one line whatever a string holds.
std::string Escaped(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A number too close to zero for any float (1e-50) is stored as the nearest float: zero, of
// the number's sign. (Numbers among the denormals read as the nearest denormal already.) It is
// refused only when the text is no number at all.
bool BelowTheFloats(const std::string& text, float& v) {
    double d = 0;
    bool tiny = false;
    if (engine::ParseDouble(text, d)) {
        tiny = std::isfinite(d) && std::fabs(d) < std::numeric_limits<float>::min();
    } else {
        // Too small even for a double (1e-400): a mantissa and a negative exponent that
        // together lie far below the smallest double.
        size_t e = text.find_first_of("eE");
        double exponent = 0;
        if (e != std::string::npos && text.find_first_of("eE", e + 1) == std::string::npos &&
            engine::ParseDouble(text.substr(0, e), d) &&
            engine::ParseDouble(text.substr(e + 1), exponent) && std::isfinite(d) && d != 0 &&
            std::isfinite(exponent) && exponent == std::floor(exponent))
            tiny = std::log10(std::fabs(d)) + exponent < -300;
    }
    if (tiny) v = std::signbit(d) ? -0.0f : 0.0f;
    return tiny;
}

}  // namespace

engine::PrefValue PrefsTool::ParseValue(const std::string& type, const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (type == "int") {
        int v = 0;
        auto [end, ec] = std::from_chars(first, last, v);
        if (ec != std::errc{} || end != last || text.empty())
            throw UsageError("'" + engine::Excerpt(text) +
                             "' is not an int (a whole number from -2147483648 to 2147483647)");
        return engine::PrefValue::Int(v);
    }
    if (type == "float") {
        float v = 0;
        if (!engine::ParseFloat(text, v) || !std::isfinite(v)) {
            if (!BelowTheFloats(text, v))
                throw UsageError("'" + engine::Excerpt(text) +
                                 "' is not a float (a finite number like 2.5 or -1e3)");
        }
        return engine::PrefValue::Float(v);
    }
    if (type == "string") return engine::PrefValue::String(text);
    throw UsageError("unknown type '" + engine::Excerpt(type) + "': int, float or string");
}

void PrefsTool::Store(engine::PreferencesStore& prefs, const std::string& key,
                      const engine::PrefValue& value) {
    prefs.Set(key, value);
}

void PrefsTool::Print(const engine::PreferencesStore& prefs, std::ostream& out,
                      const std::string& prefix) {
    for (const auto& [key, value] : prefs.Entries()) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        out << Escaped(key) << '\t' << engine::TypeName(value.type) << '\t'
            << Escaped(engine::ValueText(value)) << '\n';
    }
    out.flush();
}

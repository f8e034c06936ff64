#pragma once
// Pieces of the names cached pictures are kept under: built every frame for every sprite and
// stamp, so by hand rather than through printf.
#include <string>

namespace render_keys {

// Two lower-case hex digits, as "%02x" writes a channel of 0..255.
inline void AppendHex2(std::string& to, int channel) {
    constexpr char kDigits[] = "0123456789abcdef";
    to += kDigits[(channel >> 4) & 15];
    to += kDigits[channel & 15];
}

}  // namespace render_keys

#include "platform/Excerpt.h"

namespace engine {

namespace {

// A byte that continues a UTF-8 character rather than starting one.
bool Continues(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string Excerpt(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Continues(text[i])) continue;
        if (chars == maxChars) return std::string(text.substr(0, i)) + "\u2026";
        ++chars;
    }
    return std::string(text);
}

}  // namespace engine

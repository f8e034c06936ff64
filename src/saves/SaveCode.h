#pragma once
// A save code: the whole stored game as one line of text a player can copy to another device.
// "LOOPLINE-SAVE." then base64url of a header (magic, version, length), the keys sorted with
// each one's shared start with the key before left out, and a CRC-32 over all of it. The same
// code reads on the desktop and in the page; a code that is damaged, cut short, foreign or from
// a newer game is refused whole.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PreferencesStore.h"

namespace saves {

using Entries = std::vector<std::pair<std::string, engine::PrefValue>>;

// Why a code cannot be read, in one line that follows "the save code ": "is cut short", ...
class SaveCodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SaveCode {
    static constexpr std::string_view kPrefix = "LOOPLINE-SAVE.";
    static constexpr int kVersion = 1;
    // Far past a real game's code (about 10 KB): a pasted book is refused before it is decoded.
    static constexpr std::size_t kMaxCodeBytes = 1 << 20;
    static constexpr std::size_t kMaxEntries = 20000;

    // Every entry, in any order; keys must be unique.
    static std::string Encode(const Entries& entries);
    // The entries of a code, sorted by key, each value brought into the bounds the store's own
    // loading applies. Spaces and line breaks a paste may add are skipped. Throws SaveCodeError.
    static Entries Decode(std::string_view code);

    // The steps of the format, for tools and tests that build codes of their own.
    static std::string ToLetters(std::string_view bytes);   // base64url, no padding
    static std::string FromLetters(std::string_view text);  // throws SaveCodeError
    static uint32_t Checksum(std::string_view bytes);       // CRC-32
};

}  // namespace saves

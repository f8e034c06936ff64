/*
 * Turns a game's entries into one line of letters and back. Encode sorts the keys, packs them into
 * a body, puts the header before it and the checksum after, and spells the bytes with ToLetters.
 * Decode works from the outside in: prefix, letters, header, length, checksum, and only then the
 * body through Reader. A failed check throws SaveCodeError, so no part of a bad code is returned.
 * Both directions must change together, as tag numbers, byte order and key order belong to the
 * format.
 */
#include "saves/SaveCode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "economy/StoredBounds.h"

namespace saves {

namespace {

constexpr char kMagic[4] = {'L', 'L', 'S', 'V'};
constexpr std::size_t kHeaderBytes = 4 + 1 + 4;  // magic, version, body length
constexpr std::size_t kCrcBytes = 4;
// A letter's place is its six-bit value; Sextet is the inverse and has to agree with this order.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

}  // namespace

// CRC-32 worked from the low bit, one table step per byte; the table is built on the first call.
// Empty input gives 0, as the starting and final masks cancel.
uint32_t SaveCode::Checksum(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {

// Lowest byte first whatever the machine's own order, so 0x01020304 is written 04 03 02 01; GetU32
// reads it the same way.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t GetU32(std::string_view in, std::size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

// Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02,
// and anything below 128 takes one byte.
void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

}  // namespace

std::string SaveCode::ToLetters(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(acc >> bits) & 0x3F];
        }
    }
    // One or two bytes past a multiple of three leave 2 or 4 bits, which are filled up with zeros
    // on the right: the single byte 0x01 becomes "AQ".
    if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 0x3F];
    return out;
}

namespace {

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

namespace {

// The bytes of the letters; `tidy` tells whether the last letter's spare bits are zero, as an
// encoder leaves them. A letter outside base64url means the text was changed.
std::string Unletter(std::string_view text, bool& tidy) {
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (IsSpace(c)) continue;
        const int v = Sextet(c);
        if (v < 0) throw SaveCodeError("is damaged: it holds a character no save code has");
        acc = ((acc << 6) | static_cast<uint32_t>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    // Six bits left over mean a last letter that completes no byte. "AR" decodes to 0x01 just as
    // "AQ" does, but its spare bits are 0001, so it is not tidy.
    tidy = bits < 6 && (acc & ((1u << bits) - 1)) == 0;
    return out;
}

}  // namespace

std::string SaveCode::FromLetters(std::string_view text) {
    bool tidy = true;
    std::string out = Unletter(text, tidy);
    if (!tidy) throw SaveCodeError("is damaged: its last characters do not fit together");
    return out;
}

namespace {

// Reads the body; every step is checked, since a code with a matching checksum may still have
// been made by hand.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool done() const { return at_ == bytes_.size(); }
    uint64_t Varint() {
        uint64_t v = 0;
        // Ten bytes at most, with shifts 0 to 63; a tenth byte that still has its top bit set is
        // refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned char b = static_cast<unsigned char>(Bytes(1)[0]);
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        Damaged("a number runs on too long");
    }
    std::string_view Bytes(uint64_t n) {
        // Comparing with what is left, instead of adding n to at_, keeps a huge n from wrapping
        // round. The view returned points into the body and copies nothing.
        if (n > bytes_.size() - at_) Damaged("an entry runs past its end");
        std::string_view out = bytes_.substr(at_, n);
        at_ += n;
        return out;
    }
    [[noreturn]] static void Damaged(const std::string& why) {
        throw SaveCodeError("is damaged: " + why);
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// These numbers are written into codes, so changing one would make existing codes read wrongly.
enum : unsigned char { kInt = 0, kFloat = 1, kString = 2 };

void CheckLength(uint64_t n, const char* what) {
    if (n > engine::kMaxStoredTextBytes)
        throw SaveCodeError("holds a " + std::string(what) + " of " + std::to_string(n) +
                            " bytes, far longer than any the game writes");
}

engine::PrefValue ReadValue(Reader& in) {
    const unsigned char type = static_cast<unsigned char>(in.Bytes(1)[0]);
    switch (type) {
        case kInt: {
            const uint64_t z = in.Varint();
            if (z > 0xFFFFFFFFull) Reader::Damaged("a whole number is past 32 bits");
            const uint32_t u = static_cast<uint32_t>(z);
            // Undoes the zigzag: an even u is u / 2, an odd one is flipped below zero, so 2 gives
            // 1 and 3 gives 1 ^ -1 = -2. In 64 bits the largest u, 0xFFFFFFFF, comes out as
            // -2147483648, which still fits an int.
            const int64_t v = (u >> 1) ^ -static_cast<int64_t>(u & 1);
            return engine::PrefValue::Int(static_cast<int>(v));
        }
        case kFloat: {
            const uint32_t bits = GetU32(in.Bytes(4), 0);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return engine::PrefValue::Float(f);
        }
        case kString: {
            const uint64_t n = in.Varint();
            CheckLength(n, "text");
            return engine::PrefValue::String(std::string(in.Bytes(n)));
        }
    }
    throw SaveCodeError("holds a kind of value this version of the game does not know (" +
                        std::to_string(type) + ")");
}

Entries ReadBody(std::string_view body) {
    Reader in(body);
    const uint64_t count = in.Varint();
    // Checked before the reserve below, so a false count cannot ask for a huge block of memory.
    if (count > SaveCode::kMaxEntries)
        throw SaveCodeError("holds " + std::to_string(count) + " keys, far more than a game has");
    Entries out;
    out.reserve(count);
    std::string key;
    for (uint64_t n = 0; n < count; ++n) {
        const uint64_t shared = in.Varint();
        const uint64_t fresh = in.Varint();
        // The first key has none before it, so its shared part must be 0. After "Gem", a shared 3
        // and a fresh 1 with "s" make "Gems".
        if (shared > key.size()) Reader::Damaged("a key starts with more than the key before");
        // The fresh part is checked before it is read and the joined key after, since two parts
        // within the limit can exceed it together.
        CheckLength(fresh, "key");
        std::string next = key.substr(0, shared);
        next += in.Bytes(fresh);
        CheckLength(next.size(), "key");
        // Strictly rising order also rules out a key given twice.
        if (n > 0 && next <= key) Reader::Damaged("its keys are out of order");
        key = std::move(next);
        engine::PrefValue value = ReadValue(in);
        StoredBounds::Bound(key, value);
        out.emplace_back(key, std::move(value));
    }
    if (!in.done()) Reader::Damaged("bytes follow its last key");
    return out;
}

}  // namespace

std::string SaveCode::Encode(const Entries& entries) {
    std::vector<const std::pair<std::string, engine::PrefValue>*> sorted;
    sorted.reserve(entries.size());
    for (const auto& e : entries) sorted.push_back(&e);
    // ReadBody refuses keys out of order, so the sort is part of the format; sorting pointers
    // leaves the entries uncopied.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });

    std::string body;
    PutVarint(body, sorted.size());
    std::string_view previous;
    for (const auto* e : sorted) {
        const std::string& key = e->first;
        std::size_t shared = 0;
        while (shared < previous.size() && shared < key.size() && previous[shared] == key[shared])
            ++shared;
        PutVarint(body, shared);
        PutVarint(body, key.size() - shared);
        body.append(key, shared);
        const engine::PrefValue& v = e->second;
        switch (v.type) {
            case engine::PrefValue::Type::Int: {
                const uint32_t u = static_cast<uint32_t>(v.i);
                body += static_cast<char>(kInt);
                // Small negative numbers stay short this way: -2 becomes 3, one byte, instead of
                // the five its plain 32 bits would take.
                PutVarint(body, (u << 1) ^ static_cast<uint32_t>(v.i >> 31));  // zigzag
                break;
            }
            case engine::PrefValue::Type::Float: {
                uint32_t bits;
                std::memcpy(&bits, &v.f, sizeof bits);
                body += static_cast<char>(kFloat);
                PutU32(body, bits);
                break;
            }
            case engine::PrefValue::Type::String:
                body += static_cast<char>(kString);
                PutVarint(body, v.s.size());
                body += v.s;
                break;
        }
        previous = key;
    }

    std::string bytes(kMagic, sizeof kMagic);
    bytes += static_cast<char>(kVersion);
    PutU32(bytes, static_cast<uint32_t>(body.size()));
    bytes += body;
    // The checksum is worked out before its own bytes are appended, so it covers header and body
    // but not the text prefix.
    PutU32(bytes, Checksum(bytes));
    return std::string(kPrefix) + ToLetters(bytes);
}

Entries SaveCode::Decode(std::string_view code) {
    if (code.size() > kMaxCodeBytes)
        throw SaveCodeError("is " + std::to_string(code.size()) +
                            " bytes long, far longer than any game's code");
    while (!code.empty() && IsSpace(code.front())) code.remove_prefix(1);
    if (!code.starts_with(kPrefix))
        throw SaveCodeError("is not a save code of this game (it does not start with " +
                            std::string(kPrefix) + ")");
    // A cut code is told as cut before its ragged end is called damage.
    bool tidy = true;
    const std::string bytes = Unletter(code.substr(kPrefix.size()), tidy);
    if (bytes.size() < kHeaderBytes) throw SaveCodeError("is cut short: its header is incomplete");
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        throw SaveCodeError("is damaged: its header is not a save's");
    const int version = static_cast<unsigned char>(bytes[4]);
    // Judged before length and checksum, so a newer code is reported as newer even if the rest of
    // it is laid out differently.
    if (version > kVersion)
        throw SaveCodeError("comes from a newer version of the game (code version " +
                            std::to_string(version) + "; this one reads up to " +
                            std::to_string(kVersion) + "): update the game first");
    if (version == 0) throw SaveCodeError("is damaged: its version is 0");
    const uint64_t length = GetU32(bytes, 5);
    // Summed in 64 bits so that a length near 2^32 cannot wrap. A 100-byte body makes 9 + 100 + 4
    // = 113 bytes.
    const uint64_t whole = kHeaderBytes + length + kCrcBytes;
    if (bytes.size() < whole)
        throw SaveCodeError("is cut short: it holds " + std::to_string(bytes.size()) + " of its " +
                            std::to_string(whole) + " bytes");
    if (bytes.size() > whole) throw SaveCodeError("is damaged: bytes follow its end");
    if (!tidy) throw SaveCodeError("is damaged: its last characters do not fit together");
    const std::string_view all(bytes);
    if (Checksum(all.substr(0, whole - kCrcBytes)) != GetU32(bytes, whole - kCrcBytes))
        throw SaveCodeError("is damaged: its checksum does not match (a character was changed)");
    return ReadBody(all.substr(kHeaderBytes, length));
}

}  // namespace saves

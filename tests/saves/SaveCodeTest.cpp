// Save codes: every key kind of the key table and odd keys of every type survive a round trip
// bit for bit; each kind of damage is refused with its own line; a thousand damaged and random
// codes are refused and leave a real store as it was; every value is bounded as at loading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "economy/PrefKeys.h"
#include "economy/StoredBounds.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "saves/SaveCode.h"
#include "saves/SaveGame.h"
#include "support/TestSupport.h"

namespace {

using engine::PrefValue;
using saves::Entries;
using saves::SaveCode;
using saves::SaveCodeError;

// Decoded entries come back in key order and ExpectSame compares by position, so expected lists
// are sorted first.
void SortByKey(Entries& e) {
    std::sort(e.begin(), e.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Plain == would not do for a bit-for-bit check: a NaN is unequal to itself, and -0.0f equals
// 0.0f.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Exact, NaNs and signed zeros included.
void ExpectSame(const Entries& want, const Entries& got) {
    // The loop indexes both lists by the size of the first, so a difference in size must end the
    // comparison here.
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].first);
        EXPECT_EQ(want[i].first, got[i].first);
        ASSERT_EQ(want[i].second.type, got[i].second.type);
        // All three value fields are compared whatever the type, so the ones a type does not use
        // must match as well.
        EXPECT_EQ(want[i].second.i, got[i].second.i);
        EXPECT_EQ(Bits(want[i].second.f), Bits(got[i].second.f));
        EXPECT_EQ(want[i].second.s, got[i].second.s);
    }
}

// Every key of every row of the key table, each at a value of its type within its bounds
// (alternately the low end, the high end and between), as a long game would hold them.
Entries EveryTableKey() {
    Entries out;
    int turn = 0;
    for (const PrefKeys::Entry& row : PrefKeys::Table()) {
        const auto range = StoredBounds::Of(row.name);
        // A negative last marks a row with a single key and no index; the range 0 to 0 makes the
        // loop run once for it.
        const int first = row.last < 0 ? 0 : row.first;
        const int last = row.last < 0 ? 0 : row.last;
        // turn carries on from row to row. If it restarted with each row, every single-key row
        // would get the low end only.
        for (int i = first; i <= last; ++i, ++turn) {
            const std::string key =
                row.last < 0 ? std::string(row.name) : PrefKeys::Indexed(row.name, i);
            const float lo = range ? range->lo : 0, hi = range ? range->hi : 1e6f;
            // A row without bounds uses 0 to 1e6, so its three turns are 0, 1000000 and about
            // 370000.
            const float v = turn % 3 == 0 ? lo : turn % 3 == 1 ? hi : lo + (hi - lo) * 0.37f;
            switch (row.type) {
                case PrefKeys::Type::Int:
                    // The point in between is seldom whole; rounding down cannot take it past the
                    // high end.
                    out.emplace_back(key, PrefValue::Int(static_cast<int>(std::floor(v))));
                    break;
                case PrefKeys::Type::Float:
                    out.emplace_back(key, PrefValue::Float(v));
                    break;
                case PrefKeys::Type::String:
                    out.emplace_back(key, PrefValue::String("2026-01-31T08:00:00+01:00"));
                    break;
            }
        }
    }
    SortByKey(out);
    return out;
}

TEST(SaveCode, EveryTableKeyRoundTrips) {
    const Entries game = EveryTableKey();
    ASSERT_GT(game.size(), 400u);  // the table's 468 keys
    const std::string code = SaveCode::Encode(game);
    EXPECT_TRUE(code.starts_with(SaveCode::kPrefix));
    EXPECT_EQ(
        code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.",
                               SaveCode::kPrefix.size()),
        std::string::npos);
    ExpectSame(game, SaveCode::Decode(code));
}

TEST(SaveCode, OddKeysAndValuesOfEveryTypeRoundTrip) {
    // Keys of no row keep what they hold, whatever it is: the game of a later version may own them.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The extremes of each type. The string with a NUL is given its length of 10, or it would end
    // at the NUL. The largest and smallest ints become 4294967294 and 4294967295 in zigzag form,
    // the last two values that fit 32 bits. The text and the key of kMaxStoredTextBytes are the
    // longest that must still pass.
    Entries odd = {
        {"", PrefValue::String("")},
        {"a\tb\nc", PrefValue::String(std::string("nul\0inside", 10))},
        {"big", PrefValue::Int(std::numeric_limits<int>::max())},
        {"denormal", PrefValue::Float(std::numeric_limits<float>::denorm_min())},
        {"huge", PrefValue::Float(std::numeric_limits<float>::max())},
        {"inf", PrefValue::Float(-std::numeric_limits<float>::infinity())},
        {"long", PrefValue::String(std::string(engine::kMaxStoredTextBytes, 'x'))},
        {"nan", PrefValue::Float(nan)},
        {"negzero", PrefValue::Float(-0.0f)},
        {"small", PrefValue::Int(std::numeric_limits<int>::min())},
        {"utf8 \xc3\xa9\xe2\x82\xac", PrefValue::String("\xf0\x9f\x9a\x87 metro")},
        {std::string(engine::kMaxStoredTextBytes, 'k'), PrefValue::Int(-1)},
    };
    SortByKey(odd);
    ExpectSame(odd, SaveCode::Decode(SaveCode::Encode(odd)));
    ExpectSame({}, SaveCode::Decode(SaveCode::Encode({})));
}

TEST(SaveCode, PastedWhitespaceIsSkipped) {
    const Entries game = {{"Gems", PrefValue::Int(42)}, {"Level", PrefValue::Int(7)}};
    std::string code = SaveCode::Encode(game);
    // Breaks the code in the middle, as a wrapped line would; the check below also adds whitespace
    // at both ends.
    code.insert(code.size() / 2, "\r\n  ");
    ExpectSame(game, SaveCode::Decode("\n " + code + "\n"));
}

// A code built byte by byte, with a correct checksum unless told otherwise.
std::string Build(int version, const std::string& body, bool goodChecksum = true) {
    // The layout is four fixed bytes, one version byte, the body's length in four bytes, the body,
    // and a checksum in four bytes. Numbers go lowest byte first, so a body of 300 bytes is
    // written 2C 01 00 00. With an empty body that makes 13 bytes.
    std::string bytes = "LLSV";
    bytes += static_cast<char>(version);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((body.size() >> (8 * i)) & 0xFF);
    bytes += body;
    // The checksum covers the header as well as the body. Being right by default, it lets a bad
    // body get as far as the check meant for it; flipping one bit makes the checksum the only
    // thing wrong.
    const uint32_t crc = SaveCode::Checksum(bytes) ^ (goodChecksum ? 0 : 1);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((crc >> (8 * i)) & 0xFF);
    return std::string(SaveCode::kPrefix) + SaveCode::ToLetters(bytes);
}

// Seven bits to a byte, lowest first, with the top bit set while more follow: 5000 becomes 88 27
// in hex, and 0 is still one byte.
std::string Varint(uint64_t v) {
    std::string out;
    for (; v >= 0x80; v >>= 7) out += static_cast<char>((v & 0x7F) | 0x80);
    return out + static_cast<char>(v);
}

// One int entry "Key" = 1 (zigzag 2), as the encoder writes it.
const std::string kOneEntry = Varint(1) + Varint(0) + Varint(3) + "Key" + '\0' + Varint(2);

// says is a fragment looked for inside the message, not the whole of it.
struct Refusal {
    const char* name;
    std::string code;
    const char* says;
};

TEST(SaveCode, EachKindOfDamageIsRefusedWithItsOwnLine) {
    // This code must reach index 30, which a case below changes. Nine bytes of header, ten of body
    // and four of checksum make 23 bytes, or 31 letters, besides the prefix.
    const std::string good = SaveCode::Encode({{"Level", PrefValue::Int(3)}});
    // All 5000 bytes are really there, so the key is refused for its length and not for running
    // past the end.
    const std::string tooLongKey = Varint(1) + Varint(0) + Varint(5000) + std::string(5000, 'k');
    // A body is a count, then for each entry the number of letters shared with the key before, the
    // number of new letters, those letters, a type byte and the value. So "shares 1, adds 0" after
    // "a" spells "a" again. The body with one entry gives a code of 21 bytes, exactly 28 letters,
    // so the "AAAA" added to it decodes to three whole extra bytes.
    const Refusal cases[] = {
        {"empty", "", "is not a save code of this game"},
        {"another program's text", "hello, world", "is not a save code of this game"},
        {"JSON", "{\"Level\": 3}", "is not a save code of this game"},
        {"a letter outside base64url", good.substr(0, 20) + "*" + good.substr(21),
         "holds a character no save code has"},
        {"cut in the header", good.substr(0, SaveCode::kPrefix.size() + 6),
         "is cut short: its header"},
        {"cut in the body", good.substr(0, good.size() - 8), "is cut short"},
        {"one letter changed", good.substr(0, 30) + (good[30] == 'A' ? 'B' : 'A') + good.substr(31),
         "is damaged"},
        {"a foreign header", std::string(SaveCode::kPrefix) + SaveCode::ToLetters("ABCDEFGHIJKLMN"),
         "its header is not a save's"},
        {"a newer version", Build(SaveCode::kVersion + 1, kOneEntry),
         "comes from a newer version of the game (code version 2"},
        {"version 0", Build(0, kOneEntry), "its version is 0"},
        {"a bad checksum", Build(1, kOneEntry, false), "its checksum does not match"},
        {"bytes past its end", Build(1, kOneEntry) + "AAAA", "bytes follow its end"},
        {"an unknown kind of value", Build(1, Varint(1) + Varint(0) + Varint(1) + "K" + '\x07'),
         "a kind of value this version of the game does not know (7)"},
        {"a key longer than the store takes", Build(1, tooLongKey), "holds a key of 5000 bytes"},
        {"keys out of order",
         Build(1, Varint(2) + Varint(0) + Varint(1) + "b" + '\0' + Varint(0) + Varint(0) +
                      Varint(1) + "a" + '\0' + Varint(0)),
         "its keys are out of order"},
        {"a key that repeats",
         Build(1, Varint(2) + Varint(0) + Varint(1) + "a" + '\0' + Varint(0) + Varint(1) +
                      Varint(0) + '\0' + Varint(0)),
         "its keys are out of order"},
        {"an entry past the end", Build(1, Varint(3) + kOneEntry.substr(1)),
         "an entry runs past its end"},
        {"bytes after the last key", Build(1, kOneEntry + "x"), "bytes follow its last key"},
        {"a count past any game", Build(1, Varint(1'000'000)), "far more than a game has"},
        {"an int past 32 bits",
         Build(1, Varint(1) + Varint(0) + Varint(1) + "K" + '\0' + Varint(1ull << 33)),
         "past 32 bits"},
        {"a code of more than a megabyte", std::string(SaveCode::kMaxCodeBytes + 1, 'A'),
         "far longer than any game's code"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Only SaveCodeError is caught: any other exception leaves the test and fails it, and a
        // code that decodes is reported by name.
        try {
            SaveCode::Decode(c.code);
            ADD_FAILURE() << "was read";
        } catch (const SaveCodeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
    }
}

TEST(SaveCode, ValuesAreBoundedAsTheStoreBoundsThemAtLoading) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Entries wild = {
        {"Gems", PrefValue::Int(-5)},
        {"Level", PrefValue::Int(std::numeric_limits<int>::min())},
        {"Money0", PrefValue::Int(5000)},
        {"MoneyCoefficient", PrefValue::Float(nan)},
        {"Multiplier", PrefValue::Float(std::numeric_limits<float>::infinity())},
        {"StationsAmount3", PrefValue::Int(99)},
        {"TrainsAmount0", PrefValue::String("many")},  // another type: kept, reads as missing
    };
    Entries want = wild;
    // The expected values come from the same function that bounds the store, so they follow when a
    // bound changes. The list is already in key order and needs no sorting.
    for (auto& [key, value] : want) StoredBounds::Bound(key, value);
    ASSERT_NE(want[1].second.i, wild[1].second.i);  // the bounds do act on these
    ExpectSame(want, SaveCode::Decode(SaveCode::Encode(wild)));
}

// A real store in a file, holding a game; a refused import must leave both as they were.
class ImportRefusal : public ::testing::Test {
  protected:
    void SetUp() override {
        store_ = Open();
        saves::SaveGame::Replace(*store_, EveryTableKey());
        // Writes the game out, so that before_ is also what the file holds and the store starts
        // with nothing unsaved; the dirty() check relies on that.
        store_->Checkpoint();
        before_ = store_->Entries();
    }
    // Opens the same file each time. The tests reset store_ before calling it again, so what they
    // then read comes from the file.
    std::unique_ptr<engine::PreferencesStore> Open() {
        return std::make_unique<engine::PreferencesStore>(
            std::make_unique<engine::SqlitePrefsBackend>(dir_.path() / "prefs.sqlite"));
    }
    // What the settings panel and the tool do: decode first, replace only a good code.
    bool TryImport(const std::string& code) {
        try {
            // Decode runs as an argument, before Replace is entered, so when it throws the store
            // has not been touched.
            saves::SaveGame::Replace(*store_, SaveCode::Decode(code));
        } catch (const SaveCodeError&) {
            return false;
        }
        return true;
    }
    testing_support::TempDir dir_;
    std::unique_ptr<engine::PreferencesStore> store_;
    Entries before_;
};

TEST_F(ImportRefusal, AThousandDamagedAndRandomCodesChangeNothing) {
    const std::string good = SaveCode::Encode(saves::SaveGame::Of(*store_));
    // The fixed seed repeats the same codes from run to run with the same standard library, so the
    // number in the trace is enough to find a failing one.
    std::mt19937 rng(22);
    // Gives 0 to n - 1. n must not be 0, as n - 1 would wrap round to the largest size_t.
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const size_t body = SaveCode::kPrefix.size();
    for (int n = 0; n < 1000; ++n) {
        std::string code = good;
        switch (n % 6) {
            case 0:  // one letter changed
                code[body + pick(code.size() - body)] = letters[pick(letters.size())];
                // One time in 64 the letter drawn is the one already there, and the undamaged code
                // would rightly be accepted; the first letter behind the prefix is then changed
                // instead.
                if (code == good) code[body] = good[body] == 'A' ? 'B' : 'A';
                break;
            case 1:  // cut anywhere
                // The new length is below the old one, so at least one letter goes; it may be 0,
                // or fall inside the prefix.
                code.resize(pick(code.size()));
                break;
            case 2:  // a letter lost
                code.erase(body + pick(code.size() - body), 1);
                break;
            case 3:  // a letter added
                code.insert(body + pick(code.size() - body), 1, letters[pick(letters.size())]);
                break;
            case 4: {  // two letters swapped
                const size_t a = body + pick(code.size() - body),
                             b = body + pick(code.size() - body);
                // Swapping equal letters would change nothing, so one is altered first: two A's
                // become B and A, then A and B. If both picks are the same place, the swap does
                // nothing but the altered letter stays.
                if (code[a] == code[b]) code[a] = code[a] == 'A' ? 'B' : 'A';
                std::swap(code[a], code[b]);
                break;
            }
            case 5: {  // random letters behind the prefix, or random bytes
                // n % 6 is 5 here, so n % 12 is 5 or 11: codes 5, 17, 29 get the prefix and
                // letters, codes 11, 23, 35 bare bytes. Either way up to 1999 characters follow.
                code = n % 12 == 5 ? std::string(SaveCode::kPrefix) : std::string();
                for (size_t k = pick(2000); k-- > 0;)
                    code +=
                        n % 12 == 5 ? letters[pick(letters.size())] : static_cast<char>(pick(256));
                break;
            }
        }
        SCOPED_TRACE("code " + std::to_string(n));
        ASSERT_FALSE(TryImport(code));
        // Checked after each code, so that an import which wrote something is caught at the code
        // that did it.
        ASSERT_FALSE(store_->dirty());
    }
    store_->Checkpoint();
    EXPECT_EQ(before_, store_->Entries());
    // Memory was compared above; closing the store and opening the file again shows that the disk
    // kept the same game.
    store_.reset();
    EXPECT_EQ(before_, Open()->Entries());
}

TEST_F(ImportRefusal, AGoodCodeReplacesTheWholeGame) {
    // Money1 stands before Money0 on purpose or not, the code still has to decode, and decoding
    // refuses keys out of order; so the encoder must sort them.
    const Entries other = {{"Gems", PrefValue::Int(77)},
                           {"Level", PrefValue::Int(12)},
                           {"Money1", PrefValue::Int(3)},
                           {"Money0", PrefValue::Int(400)},
                           {"UnlockedCity1", PrefValue::Int(1)}};
    ASSERT_TRUE(TryImport(SaveCode::Encode(other)));
    store_->Checkpoint();
    store_.reset();
    auto reopened = Open();
    Entries want = other;
    SortByKey(want);
    // Equality of the whole list also proves that the hundreds of keys SetUp stored are gone and
    // not merged with these five.
    EXPECT_EQ(want, reopened->Entries());
    // Money1 counts thousands, so 3 and 400 make 3400, shown as 3.40K. The first city needs no
    // unlock key, so UnlockedCity1 makes two.
    EXPECT_EQ("level 12, cash 3.40K, gems 77, 2 cities",
              saves::SaveGame::Summarize(*reopened).Text());
}

}  // namespace

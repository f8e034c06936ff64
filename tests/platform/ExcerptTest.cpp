// Quoting bad input short: whole characters only, and the mark that something was cut.
#include <gtest/gtest.h>

#include "platform/Excerpt.h"

namespace {

// Runs Excerpt over a table of texts whose characters take one to four bytes and compares the
// whole result, so both the place of the cut and the mark are checked.
TEST(Excerpt, KeepsShortTextsAndCutsLongOnesOnWholeCharacters) {
    const std::string e = "\u00e9";          // two bytes
    const std::string kanji = "\u6771";      // three bytes
    const std::string metro = "\U0001F687";  // four bytes
    struct Case {
        const char* what;
        std::string text;
        // Counted in characters, not bytes: three two-byte letters fit a limit of 3 although they
        // take six bytes.
        size_t max;
        // The mark comes on top of the limit: 81 letters at 80 show as 80 and the mark.
        std::string shown;
    };
    const Case cases[] = {
        {"empty", "", 80, ""},
        {"short", "Gems", 80, "Gems"},
        {"exactly the limit", std::string(80, 'x'), 80, std::string(80, 'x')},
        {"one past the limit", std::string(81, 'x'), 80, std::string(80, 'x') + "\u2026"},
        {"ten megabytes", std::string(10 << 20, 'n'), 80, std::string(80, 'n') + "\u2026"},
        {"two-byte letters count once", std::string() + e + e + e, 3, e + e + e},
        {"a cut after whole two-byte letters", e + e + e + e, 2, e + e + "\u2026"},
        {"three-byte and four-byte characters", kanji + metro + kanji + metro, 3,
         kanji + metro + kanji + "\u2026"},
        {"a cut right before a wide character", "ab" + metro, 2, "ab\u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::Excerpt(c.text, c.max), c.shown);
    }
}

}  // namespace

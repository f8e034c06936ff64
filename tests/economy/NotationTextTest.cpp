// The money texts in both notations over one table of amounts: the cash from its digit groups,
// amounts, and float amounts; the letters are today's texts, scientific writes 1.23e6. The
// stored choice is read back, and a value outside the two reads as letters.
#include <string>
#include <vector>

#include "EconomyTestSupport.h"
#include "economy/CostsData.h"
#include "economy/MoneyNotation.h"
#include "economy/PrefKeys.h"

namespace {

using economy_test::EconomyTest;

// One row holds the same kind of text from three sources, and index 0 to 2 of both text arrays
// must keep their order: cash, amount, float amount. A group is a base-1000 digit from 0 to 999,
// and a rank counts the same thousands, so 1234567 at rank 0 is {567, 234, 1}.
struct NotationCase {
    const char* name;
    std::vector<int> groups;  // the cash, from group 0 up
    RankedAmount amount;
    FloatAmount floatAmount;
    const char* letters[3];     // cash, amount, float amount
    const char* scientific[3];  // the same in scientific form
};

// Cash is cut while amounts round: 9 999 000 in groups gives "9.99M", but 9999 at rank 1 becomes
// 9.999 one rank up and rounds to "10M". In letters an amount moves up a single rank, hence
// "1234.57K" for 1234567, whereas the scientific form normalises fully to "1.23e6".
const NotationCase kCases[] = {
    {"Nothing", {}, {0, 0}, {0, 0}, {"0", "0", "0"}, {"0", "0", "0"}},
    {"BelowAThousand",
     {512},
     {512, 0},
     {512.5f, 0},
     {"512", "512", "512.5"},
     {"512", "512", "512.5"}},
    {"AMillionAndMore",
     {567, 234, 1},
     {1234567, 0},
     {1234.567f, 1},
     {"1.23M", "1234.57K", "1.23M"},
     {"1.23e6", "1.23e6", "1.23e6"}},
    {"TheCashIsCutAmountsRound",
     {0, 999, 9},
     {9999, 1},
     {9.999f, 2},
     {"9.99M", "10M", "10M"},
     {"9.99e6", "1e7", "1e7"}},
    {"ExactThousands",
     {0, 1},
     {1000, 0},
     {1000, 0},
     {"1.00K", "1K", "1K"},
     {"1.00e3", "1e3", "1e3"}},
    {"TrailingZerosOfAmounts",
     {0, 500, 1},
     {1500, 2},
     {1.5f, 3},
     {"1.50M", "1.5B", "1.5B"},
     {"1.50e6", "1.5e9", "1.5e9"}},
    {"TheDoubledLetters",
     {0, 420, 5},
     {123456, 5},
     {12.5f, 5},
     {"5.42M", "123.46bb", "12.5aa"},
     {"5.42e6", "1.23e20", "1.25e16"}},
    {"TheTopCashGroup",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 420, 5},
     {1000, 48},
     {999, 48},
     {"5.42oo", "1SS", "999RR"},
     {"5.42e57", "1e147", "9.99e146"}},
};

class NotationTextTest : public EconomyTest, public ::testing::WithParamInterface<NotationCase> {
  protected:
    // The notation is a static that outlives the fixture, and the test ends in scientific, which
    // would otherwise leak into later tests that expect letters.
    void TearDown() override { MoneyNotation::ResetStatics(); }
    // Taking a reference to an array of exactly three makes a text list of another length fail to
    // compile.
    void ExpectTexts(const char* const (&texts)[3]) {
        const NotationCase& c = GetParam();
        // Only the cash text is read from the store, so the groups must be written first; the
        // other two texts take their value from the row.
        SetGroups(c.groups);
        EXPECT_EQ(CostsData::GetMoneyString(*store), texts[0]);
        EXPECT_EQ(CostsData::MoneyToString(c.amount), texts[1]);
        EXPECT_EQ(CostsData::MoneyToStringFloat(c.floatAmount), texts[2]);
    }
};

TEST_P(NotationTextTest, EachMoneyTextFollowsTheChosenNotation) {
    MoneyNotation::current = MoneyNotation::kLetters;
    ExpectTexts(GetParam().letters);
    MoneyNotation::current = MoneyNotation::kScientific;
    ExpectTexts(GetParam().scientific);
}

INSTANTIATE_TEST_SUITE_P(Amounts, NotationTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyTest, TheNotationIsReadFromTheStoreAndAnythingElseReadsAsLetters) {
    struct Row {
        int stored;
        MoneyNotation::Kind read;
    };
    // 0 and 1 are the two stored kinds; 2 and -1 lie just outside on either side.
    for (const Row& r : {Row{0, MoneyNotation::kLetters}, Row{1, MoneyNotation::kScientific},
                         Row{2, MoneyNotation::kLetters}, Row{-1, MoneyNotation::kLetters}}) {
        store->SetInt(PrefKeys::Notation, r.stored);
        MoneyNotation::Load(*store);
        EXPECT_EQ(MoneyNotation::current, r.read) << r.stored;
    }
    MoneyNotation::Store(*store, MoneyNotation::kScientific);
    Reopen();
    // Letters are set by hand so that only a successful Load can bring scientific back.
    MoneyNotation::current = MoneyNotation::kLetters;
    MoneyNotation::Load(*store);
    EXPECT_EQ(MoneyNotation::current, MoneyNotation::kScientific);
    // This test runs on the plain fixture, whose notation is reset by hand here.
    MoneyNotation::ResetStatics();
}

TEST(ScientificTextTest, RoundsCarriesAndTrims) {
    struct Row {
        const char* digits;
        int64_t exponent;
        int decimals;
        bool cut, trim;
        const char* text;
    };
    // The value is the digits times ten to the exponent, so the printed power is the digit count
    // less one plus the exponent: "1500" with 6 gives 3 + 6 = 9. Rounding can carry into a new
    // digit: 9.995 becomes 10.00 and is written 1.00e7, while cut keeps 9.99e6. Trim drops
    // trailing zeros, 1.50 to 1.5.
    const Row rows[] = {
        {"1234567", 0, 2, false, false, "1.23e6"}, {"1235", 0, 2, false, false, "1.24e3"},
        {"1235", 0, 2, true, false, "1.23e3"},     {"9995", 3, 2, false, false, "1.00e7"},
        {"9995", 3, 2, true, false, "9.99e6"},     {"1", 0, 2, false, false, "1.00e0"},
        {"1500", 6, 2, false, true, "1.5e9"},      {"1000", 0, 2, false, true, "1e3"},
        {"19", 0, 0, false, false, "2e1"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MoneyNotation::Scientific(r.digits, r.exponent, r.decimals, r.cut, r.trim),
                  r.text)
            << r.digits;
}

}  // namespace

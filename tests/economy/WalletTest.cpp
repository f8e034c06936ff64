// The wallet: digit-group addition and removal against an exact big-number model, the
// affordability test against the exact comparison, multiplied amounts, gems and the texts.
#include <algorithm>
#include <random>

#include "EconomyTestSupport.h"
#include "economy/CostsData.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "support/TestWorld.h"

namespace {

using economy_test::EconomyTest;
using Family = DigitGroups::Family;

// An exact non-negative number in base-1000 digits, lowest first.
struct BigNumber {
    // The digits are 64-bit so that a whole amount can sit in one digit before it is split. The
    // tests reach rank 21 with values up to 2147483647, which ends in group 24, so 32 digits leave
    // room for every carry.
    std::vector<int64_t> digits = std::vector<int64_t>(32, 0);

    // The whole value goes into the digit of its rank and is then spread upwards: 2345678 at rank
    // 17 becomes 678, 345 and 2 in digits 17 to 19.
    static BigNumber Of(int64_t value, int rank) {
        BigNumber n;
        n.digits[static_cast<size_t>(rank)] = value;
        n.Normalise();
        return n;
    }
    // Brings every digit below the top one into 0 to 999. It must go from low to high, since each
    // carry changes the next digit before that one is split.
    void Normalise() {
        for (size_t g = 0; g + 1 < digits.size(); ++g) {
            // A negative digit needs a borrow rounded away from zero: -1 gives a carry of -1 and
            // leaves 999, and -1000 gives -1 and leaves 0. Plain division would give 0 for -1 and
            // leave the digit negative.
            int64_t carry = digits[g] >= 0 ? digits[g] / 1000 : -((-digits[g] + 999) / 1000);
            digits[g] -= carry * 1000;
            digits[g + 1] += carry;
        }
    }
    // With sign -1 the other number must not be larger, or the missing part ends up as a negative
    // top digit. The tests compare before they subtract.
    void Add(const BigNumber& o, int sign) {
        for (size_t g = 0; g < digits.size(); ++g) digits[g] += sign * o.digits[g];
        Normalise();
    }
    // The first difference from the top decides, which holds only when both numbers are
    // normalised: 1000 in digit 0 and 1 in digit 1 are equal but would compare as different.
    friend int Compare(const BigNumber& a, const BigNumber& b) {
        for (size_t g = a.digits.size(); g-- > 0;)
            if (a.digits[g] != b.digits[g]) return a.digits[g] < b.digits[g] ? -1 : 1;
        return 0;
    }
    std::vector<int> Low(int count) const { return {digits.begin(), digits.begin() + count}; }
};

// Copies without normalising, so the groups must already be 0 to 999 and no more than 32 of them.
BigNumber FromGroups(const std::vector<int>& groups) {
    BigNumber n;
    std::copy(groups.begin(), groups.end(), n.digits.begin());
    return n;
}

// Builds the expected groups for one high rank, zeros below and the value at the top, so a row
// need not spell out 45 zeros.
std::vector<int> WithTop(int top, int value) {
    std::vector<int> g(static_cast<size_t>(top) + 1, 0);
    g.back() = value;
    return g;
}

// The sizes of before and after may differ: after is compared over its own length, so trailing
// zeros there assert that nothing leaked into higher groups.
struct GroupCase {
    const char* name;
    std::vector<int> before;
    bool add;
    RankedAmount amount;
    std::vector<int> after;
    int keysWritten;  // groups 0 .. keysWritten - 1 exist afterwards, the next one does not
};

class DigitGroupTest : public EconomyTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(DigitGroupTest, CarriesThroughTheGroupsItReads) {
    const GroupCase& c = GetParam();
    // Both operations take the same arguments, so the row's flag only picks the function.
    SetGroups(c.before);
    (c.add ? DigitGroups::Add : DigitGroups::Remove)(*store, Family::Money, c.amount.value,
                                                     c.amount.rank);
    EXPECT_EQ(Groups(static_cast<int>(c.after.size())), c.after);
    EXPECT_TRUE(store->HasKey(DigitGroups::Key(Family::Money, c.keysWritten - 1)));
    // When the starting cash already reaches past the groups the operation writes, the next key
    // may exist from the setup, as in borrow_off_the_top with six groups before and five written.
    // Its absence then says nothing and is not checked.
    if (c.keysWritten > static_cast<int>(c.before.size())) {
        EXPECT_FALSE(store->HasKey(PrefKeys::Indexed(PrefKeys::Money, c.keysWritten)));
    }
}

// An operation works on five groups from the amount's rank up, so rank 0 ends with 5 keys, rank 1
// with 6 and rank 17 with 22. Rank 45 would need 50 but stops at 49, since group 48 is the last.
// The final row borrows twice: 1 000 000 000 less 1 999 999 is 998 000 001, stored as {1, 0, 998,
// 0}.
INSTANTIATE_TEST_SUITE_P(
    Cases, DigitGroupTest,
    ::testing::Values(
        GroupCase{"999_to_1", {1}, true, {999, 0}, {0, 1}, 5},
        GroupCase{"1500_to_empty", {}, true, {1500, 0}, {500, 1, 0, 0, 0, 0}, 5},
        GroupCase{"1_1_from_a_million", {0, 0, 1}, false, {1, 1}, {0, 999, 0}, 6},
        GroupCase{"big_amount_high_rank",
                  {},
                  true,
                  {2345678, 17},
                  {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 678, 345, 2},
                  22},
        GroupCase{"rank_45_writes_to_48", {}, true, {7, 45}, WithTop(45, 7), 49},
        // A carry out of the highest group read is not kept.
        GroupCase{
            "carry_off_the_top", {999, 999, 999, 999, 999}, true, {1, 0}, {0, 0, 0, 0, 0, 0}, 5},
        // A borrow out of the highest group read is dropped: callers test the cash first.
        GroupCase{"borrow_off_the_top",
                  {0, 0, 0, 0, 0, 1},
                  false,
                  {1, 0},
                  {999, 999, 999, 999, 999, 1},
                  5},
        GroupCase{
            "removal_borrows_across_groups", {5, 0, 0, 3}, false, {6, 0}, {999, 999, 999, 2}, 5},
        GroupCase{
            "removal_of_a_large_value", {0, 0, 0, 1}, false, {1999999, 0}, {1, 0, 998, 0}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyTest, ExperienceAndCashAreSeparateFamilies) {
    SetGroups({5, 1});
    // 2500 splits into 500 and 2 in the experience groups, while the cash keeps its own 5 and 1.
    DigitGroups::Add(*store, Family::XP, 2500, 0);
    EXPECT_EQ(Groups(3, Family::XP), (std::vector<int>{500, 2, 0}));
    EXPECT_EQ(Groups(3, Family::Money), (std::vector<int>{5, 1, 0}));
}

// Runs the store and the model through the same steps and compares them after each. The store
// drops a carry or borrow beyond the five groups it reads and the model does not. As a value below
// a million fills two groups, they could part only if the three groups above were all 999, or all
// 0 for a removal.
TEST_F(EconomyTest, RandomAdditionsAndRemovalsMatchAnExactModel) {
    std::mt19937 gen(1234);
    std::uniform_int_distribution<int> group(0, 999), value(0, 999999), rank(0, 19), coin(0, 1);
    std::vector<int> start(20);
    for (int& g : start) g = group(gen);
    SetGroups(start);
    BigNumber model = FromGroups(start);
    for (int step = 0; step < 3000; ++step) {
        const RankedAmount amount{value(gen), rank(gen)};
        const BigNumber delta = BigNumber::Of(amount.value, amount.rank);
        if (coin(gen) == 0) {
            DigitGroups::Add(*store, Family::Money, amount.value, amount.rank);
            model.Add(delta, +1);
        } else if (Compare(delta, model) <= 0) {
            // A removal is made only when the model can cover it, the same precondition the game's
            // callers keep. A step with too large a removal changes nothing and is still compared.
            DigitGroups::Remove(*store, Family::Money, amount.value, amount.rank);
            model.Add(delta, -1);
        }
        // Stops at the first difference, because every later step would build on it. Twenty-five
        // groups leave room above the highest rank drawn, 19.
        ASSERT_EQ(Groups(25), model.Low(25)) << "step " << step;
    }
    // The groups are on file, not only in memory.
    Reopen();
    EXPECT_EQ(Groups(25), model.Low(25));
}

struct AffordCase {
    std::vector<int> cash;
    RankedAmount price;
    bool tooDear;
};

class AffordabilityTest : public EconomyTest, public ::testing::WithParamInterface<AffordCase> {};

TEST_P(AffordabilityTest, ComparesTheTwoHighestGroupsThenEveryGroupBelow) {
    SetGroups(GetParam().cash);
    EXPECT_EQ(DigitGroups::IsMoreThanCash(*store, GetParam().price), GetParam().tooDear);
}

// A price equal to the cash is affordable, as 1000 against {0, 1} shows. In the last groups a
// single coin can decide: {677, 344, 12} is 12 344 677 and the price 12 344 678. A stored zero
// above the cash, as in {64, 912, 3, 0}, must not be taken for its top group.
INSTANTIATE_TEST_SUITE_P(
    Cases, AffordabilityTest,
    ::testing::Values(AffordCase{{999}, {1000, 0}, true}, AffordCase{{0, 1}, {1000, 0}, false},
                      AffordCase{{}, {0, 0}, false}, AffordCase{{512, 7, 3}, {0, 0}, false},
                      // Value 0 above the cash's top group still counts as more.
                      AffordCase{{1}, {0, 5}, true}, AffordCase{{}, {1, 0}, true},
                      AffordCase{{0, 0, 1}, {999, 1}, false},
                      AffordCase{{0, 0, 1}, {1001, 1}, true}, AffordCase{{0, 0, 1}, {1, 2}, false},
                      AffordCase{{0, 1}, {1, 2}, true},
                      // Where the top two groups agree, the ones below decide: a price the
                      // cash misses by a coin is refused (its removal would wrap round).
                      AffordCase{{0, 345, 12}, {12345678, 0}, true},
                      AffordCase{{678, 345, 12}, {12345678, 0}, false},
                      AffordCase{{677, 344, 12}, {12344678, 0}, true},
                      AffordCase{{64, 912, 3, 0}, {3912064, 0}, false},
                      AffordCase{{55, 912, 3, 0}, {3912064, 0}, true},
                      AffordCase{{0, 346, 12}, {1234600, 1}, true}));

TEST_F(EconomyTest, AffordabilityIsExactForAnyValue) {
    std::mt19937 gen(99);
    // Values start at 1 because a price of 0 ranked above the cash counts as too dear in the game,
    // while the exact comparison would call it affordable.
    std::uniform_int_distribution<int> group(0, 999), top(0, 19), value(1, 2147483647), rank(0, 21),
        nudge(-1, 1);
    for (int round = 0; round < 400; ++round) {
        std::vector<int> cash(20, 0);
        const int k = top(gen);
        for (int g = 0; g <= k; ++g) cash[static_cast<size_t>(g)] = group(gen);
        // Every tenth round has no cash at all, where each price must be too dear.
        if (round % 10 == 0) std::fill(cash.begin(), cash.end(), 0);
        SetGroups(cash);
        const BigNumber exact = FromGroups(cash);
        std::vector<RankedAmount> prices;
        for (int i = 0; i < 40; ++i) prices.push_back({value(gen), rank(gen)});
        // Prices right at the cash's top two groups.
        if (k > 0) {
            // Random prices seldom land near the cash, so these are built from its two top groups
            // and moved by at most one. With groups 12 and 345 the price is 12344, 12345 or 12346
            // at the lower group's rank. The floor of 1 covers top groups that are both zero.
            const int near = cash[static_cast<size_t>(k)] * 1000 + cash[static_cast<size_t>(k) - 1];
            for (int i = 0; i < 3; ++i) prices.push_back({std::max(1, near + nudge(gen)), k - 1});
        }
        // And at its top three: only the lowest of them tells these apart.
        if (k > 1) {
            const auto at = [&](int g) { return cash[static_cast<size_t>(g)]; };
            // Three groups of at most 999 give no more than 999 999 999, which still fits an int.
            const int near = at(k) * 1000000 + at(k - 1) * 1000 + at(k - 2);
            for (int i = 0; i < 3; ++i) prices.push_back({std::max(1, near + nudge(gen)), k - 2});
        }
        for (const RankedAmount& p : prices)
            ASSERT_EQ(DigitGroups::IsMoreThanCash(*store, p),
                      Compare(BigNumber::Of(p.value, p.rank), exact) > 0)
                << p.value << "@" << p.rank << " round " << round;
    }
}

// The two products share the rank in these rows, but the integer one cuts the fraction that the
// float one keeps.
struct ProductCase {
    RankedAmount amount;
    int multiplier;
    RankedAmount product;
    FloatAmount floatProduct;
};

class MultiplyTest : public ::testing::TestWithParam<ProductCase> {};

TEST_P(MultiplyTest, KeepsTheHighestGroup) {
    const ProductCase& c = GetParam();
    EXPECT_EQ(MoneyManager::GetMultipliedMoney(c.amount.value, c.amount.rank, c.multiplier),
              c.product);
    const FloatAmount f = MoneyManager::GetMultipliedMoneyFloat(static_cast<float>(c.amount.value),
                                                                c.amount.rank, c.multiplier);
    EXPECT_EQ(f.rank, c.floatProduct.rank);
    EXPECT_FLOAT_EQ(f.value, c.floatProduct.value);
}

// 700 × 2 is 1400, which moves up a rank to 1 as an integer and 1.4 as a float. Ranks are held
// between 0 and 19, so rank 25 comes out as 19 and -2 as 0. At rank 19 there is nowhere to move up
// to and 9990 stays whole. A zero product loses its rank.
INSTANTIATE_TEST_SUITE_P(Cases, MultiplyTest,
                         ::testing::Values(ProductCase{{150, 2}, 2, {300, 2}, {300, 2}},
                                           ProductCase{{700, 2}, 2, {1, 3}, {1.4f, 3}},
                                           ProductCase{{5700, 0}, 1, {5, 1}, {5.7f, 1}},
                                           ProductCase{{1500000, 0}, 1, {1, 2}, {1.5f, 2}},
                                           ProductCase{{0, 3}, 5, {0, 0}, {0, 0}},
                                           ProductCase{{999, 19}, 10, {9990, 19}, {9990, 19}},
                                           ProductCase{{4, 25}, 3, {12, 19}, {12, 19}},
                                           ProductCase{{4, -2}, 3, {12, 0}, {12, 0}},
                                           ProductCase{{632700, 1}, 2, {1, 3}, {1.2654f, 3}}));

// The wallet in a running city scene: texts drawn at start, gems loaded and written back.
class WalletSceneTest : public ::testing::Test {
  protected:
    // The statics are reset before the scene is registered and again in the destructor, so neither
    // an earlier test nor this one leaves gems or an instance behind.
    WalletSceneTest() {
        economy_test::ResetEconomyStatics();
        // The builder runs at each load of the scene, not here, and appends its new texts to the
        // list. StartScene therefore empties the list first.
        world.engine().RegisterScene("Game", [this](engine::Scene& s) {
            auto& wallet = s.Create("MoneyManager").AddComponent<MoneyManager>();
            // The wallet draws each value into two texts. Pushing money and gems in turn puts
            // equal kinds two places apart, which Shown relies on.
            for (int i = 0; i < 2; ++i) {
                wallet.MoneyText[i] = &s.Create("MoneyText").AddComponent<engine::Text>();
                wallet.GemsText[i] = &s.Create("GemsText").AddComponent<engine::Text>();
                texts.push_back(wallet.MoneyText[i]);
                texts.push_back(wallet.GemsText[i]);
            }
        });
    }
    ~WalletSceneTest() override { economy_test::ResetEconomyStatics(); }

    void StartScene() {
        // The old pointers belong to the scene about to be replaced and must not be read after the
        // load.
        texts.clear();
        world.engine().LoadScene("Game");
        world.RunFrames(2);
    }
    // Looks the wallet up at each call, so it stays right after a reload; it needs a running scene
    // that has one.
    MoneyManager& wallet() { return *world.scene().FindObjectOfType<MoneyManager>(); }
    // Pass 0 for the two money texts or 1 for the two gem texts.
    std::vector<std::string> Shown(int first) {
        return {texts[static_cast<size_t>(first)]->text,
                texts[static_cast<size_t>(first) + 2]->text};
    }

    testing_support::TestWorld world;
    std::vector<engine::Text*> texts;  // money, gems, money, gems
};

TEST_F(WalletSceneTest, StartShowsTheStoredCashAndGems) {
    // The stored values must be in place before the scene starts, because the wallet loads its
    // gems and draws its texts then. The cash 12 345 is cut to "12.34K", not rounded to 12.35K.
    world.prefs().SetInt("Money1", 12);
    world.prefs().SetInt("Money0", 345);
    world.prefs().SetInt(PrefKeys::Gems, 42);
    StartScene();
    EXPECT_EQ(MoneyManager::instance, &wallet());
    EXPECT_EQ(MoneyManager::Gems, 42);
    EXPECT_EQ(Shown(0), (std::vector<std::string>{"12.34K", "12.34K"}));
    EXPECT_EQ(Shown(1), (std::vector<std::string>{"42", "42"}));
}

TEST_F(WalletSceneTest, GemsAreWrittenAtEveryChangeAndReloadedAtTheNextStart) {
    world.prefs().SetInt(PrefKeys::Gems, 30);
    StartScene();
    // 30 - 12 + 5 = 23 must show in the static, both texts and the store alike.
    wallet().AddOrRemoveGems(-12);
    wallet().AddOrRemoveGems(5);
    EXPECT_EQ(MoneyManager::Gems, 23);
    EXPECT_EQ(Shown(1), (std::vector<std::string>{"23", "23"}));
    EXPECT_EQ(world.prefs().GetInt(PrefKeys::Gems), 23);
    // The map scene adds to the stored count directly; the next city start reads it.
    world.prefs().SetInt(PrefKeys::Gems, 40);
    StartScene();
    EXPECT_EQ(MoneyManager::Gems, 40);
    world.Restart();
    EXPECT_EQ(world.prefs().GetInt(PrefKeys::Gems), 40);
}

TEST_F(WalletSceneTest, CashOperationsGoThroughTheStoreAndTheTextFollows) {
    StartScene();
    EXPECT_EQ(Shown(0), (std::vector<std::string>{"0", "0"}));
    wallet().AddCoinFunc(1500, 1);
    wallet().AddXp(70, 0);
    // The wallet holds exactly 1500 at rank 1, so that price is affordable and 1501 is not. Taking
    // 250 leaves 1250 at rank 1, shown as "1.25M".
    EXPECT_FALSE(wallet().IsMoreThenMoney({1500, 1}));
    EXPECT_TRUE(wallet().IsMoreThenMoney({1501, 1}));
    wallet().RemoveCoinFunc(250, 1);
    wallet().MoneyTextUpdate();
    EXPECT_EQ(Shown(0), (std::vector<std::string>{"1.25M", "1.25M"}));
    EXPECT_EQ(world.prefs().GetInt("XP0"), 70);
    world.RunFrames(1);  // the frame's end commits
    world.Restart();
    EXPECT_EQ(CostsData::GetMoneyString(world.prefs()), "1.25M");
}

TEST_F(WalletSceneTest, TheAffordabilityAnswerFollowsTheCashWhoeverChangesIt) {
    // The wallet answers many questions between two changes of the cash; the answers must be
    // the store's, whether the wallet, a script, the prefs tool or a reset changed it.
    StartScene();
    engine::PreferencesStore& store = world.prefs();
    std::mt19937 rng(20261224);
    // The prices cover several ranks and include one amount in two forms, 1000 at rank 1 being 1
    // at rank 2. The price at rank 10 stays above any cash these steps can build, since they write
    // no group past 8.
    const std::vector<RankedAmount> prices = {{1, 0},   {999, 0}, {1, 1},   {500, 1},
                                              {999, 2}, {1, 3},   {25, 3},  {999, 4},
                                              {1, 6},   {7, 10},  {120, 2}, {1000, 1}};
    for (int step = 0; step < 2000; ++step) {
        switch (rng() % 6) {
            case 0:
                wallet().AddCoinFunc(static_cast<int32_t>(rng() % 1000),
                                     static_cast<int32_t>(rng() % 5));
                break;
            case 1: {
                const RankedAmount price = prices[rng() % prices.size()];
                // Buys only what the wallet itself says it can pay, so a wrong answer here would
                // also spoil the cash.
                if (!wallet().IsMoreThenMoney(price))
                    wallet().RemoveCoinFunc(price.value, price.rank);
                break;
            }
            case 2:
                // Writes a cash group straight into the store, past the wallet, which must still
                // notice the change.
                store.SetInt(
                    DigitGroups::Key(DigitGroups::Family::Money, static_cast<int>(rng() % 8)),
                    static_cast<int>(rng() % 1000));
                break;
            case 3:
                // Wiping the store is kept to about one step in 120, so cash can build up between
                // resets.
                if (rng() % 20 == 0) store.DeleteAll();
                break;
            case 4:
                wallet().AddXp(static_cast<int32_t>(rng() % 1000), 0);  // not the cash
                break;
            default:
                world.RunFrames(1);
                break;
        }
        // Every price is asked after every step, so an answer kept from before a change is caught
        // at the step that made it stale.
        for (const RankedAmount& price : prices)
            ASSERT_EQ(wallet().IsMoreThenMoney(price), DigitGroups::IsMoreThanCash(store, price))
                << "step " << step << ", price " << price.value << " at rank " << price.rank;
    }
}

TEST_F(WalletSceneTest, TheInstanceGoesWithItsScene) {
    StartScene();
    EXPECT_NE(MoneyManager::instance, nullptr);
    // The next scene is empty on purpose: with no wallet of its own to take over the instance, a
    // pointer left to the destroyed one would show as not null.
    world.engine().RegisterScene("WorldMap", [](engine::Scene&) {});
    world.engine().LoadScene("WorldMap");
    world.RunFrames(1);
    EXPECT_EQ(MoneyManager::instance, nullptr);
}

}  // namespace

// Stored values the game itself never writes (a damaged or edited file) are used as they are,
// but none may crash, read outside a table or overflow: every consumer of the economy runs on
// each of them, and the cases with a defined answer check it.
#include <cmath>
#include <compare>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "EconomyTestSupport.h"
#include "economy/CostsData.h"
#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "support/TestWorld.h"

namespace {

using economy_test::EconomyTest;
using Value = std::variant<int, float>;

struct Damage {
    const char* name;
    std::vector<std::pair<std::string, Value>> writes;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::vector<std::pair<std::string, Value>> EveryIndex(std::string_view name, int count, Value v) {
    std::vector<std::pair<std::string, Value>> out;
    for (int i = 0; i < count; ++i) out.emplace_back(PrefKeys::Indexed(name, i), v);
    return out;
}

void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

// An amount as a number, for comparing amounts of different ranks.
long double Number(RankedAmount a) {
    return a.value * std::pow(1000.0L, a.rank);
}

// The text of an amount must read back as that amount: below 1000 the value itself with the
// suffix of its rank, above it the thousands with at most two decimals and the next suffix.
void ExpectTextReadsAs(RankedAmount a, const std::string& what) {
    const std::string text = CostsData::MoneyToString(a);
    const size_t digits = text.find_first_not_of("0123456789.");
    const std::string number = text.substr(0, digits);
    const std::string suffix = digits == std::string::npos ? "" : text.substr(digits);
    const bool thousands = a.value >= 1000;
    EXPECT_EQ(suffix, CostsData::GetMoneyRank(thousands ? a.rank + 1 : a.rank))
        << what << ": " << text;
    ASSERT_FALSE(number.empty() || number.front() == '.') << what << ": " << text;
    const size_t point = number.find('.');
    if (point != std::string::npos) {
        EXPECT_TRUE(thousands) << what << ": " << text;
        EXPECT_LE(number.size() - point - 1, 2u) << what << ": " << text;
        EXPECT_EQ(number.find('.', point + 1), std::string::npos) << what << ": " << text;
    }
    const long double read = std::strtold(number.c_str(), nullptr) * (thousands ? 1000 : 1);
    // Hundredths of a thousand, and the float's own rounding of values past 2^24.
    const long double slack = thousands ? 5 + a.value * 1e-6L : 0;
    EXPECT_LE(std::fabs(read - a.value), slack) << what << ": " << text << " for " << a.value;
}

// The two highest base-1000 groups of each side, compared from the top: the affordability
// test's documented rule (a value 0 at a rank above the cash still counts as more).
struct TopGroups {
    int64_t rank = 0, top = 0, below = 0;
    auto operator<=>(const TopGroups&) const = default;
};

TopGroups TopOfAmount(RankedAmount a) {
    TopGroups t{a.rank, a.value, 0};
    for (int64_t v = a.value; v >= 1000; v /= 1000) {
        t.below = v % 1000;
        t.top = v / 1000;
        ++t.rank;
    }
    return t;
}

TopGroups TopOfCash(const std::vector<int>& cash) {
    TopGroups t;
    for (int g = 0; g < static_cast<int>(cash.size()); ++g)
        if (cash[g] != 0) t = {g, cash[g], g > 0 ? cash[g - 1] : 0};
    return t;
}

// Base-1000 sums of groups 0..n: far past 64 bits for damaged groups at high spots.
__extension__ typedef __int128 Wide;

Wide Sum(const std::vector<int>& groups, int n) {
    Wide sum = 0, place = 1;
    for (int g = 0; g <= n; ++g, place *= 1000) sum += groups[g] * place;
    return sum;
}

Wide PowerOf1000(int n) {
    Wide p = 1;
    while (n-- > 0) p *= 1000;
    return p;
}

class DamagedStoreTest : public EconomyTest, public ::testing::WithParamInterface<Damage> {
  protected:
    void Write(const Damage& d) {
        for (int c = 0; c < GameData::kCities; ++c)
            store->SetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, c), 1);
        for (const auto& [key, value] : d.writes) {
            if (std::holds_alternative<int>(value))
                store->SetInt(key, std::get<int>(value));
            else
                store->SetFloat(key, std::get<float>(value));
        }
    }

    // Adds (or removes) an amount at `spot` and checks what the wallet promises of the groups
    // it writes, 0..spot + 4: each below 1000 (each within 0..999 after a removal), and their
    // sum moved by the amount, up to the carry or borrow out of the highest that is dropped.
    void ExpectWalletStep(DigitGroups::Family family, bool add, int num, int spot) {
        const int n = spot + 4;
        const std::vector<int> before = Groups(n + 1, family);
        if (add)
            DigitGroups::Add(*store, family, num, spot);
        else
            DigitGroups::Remove(*store, family, num, spot);
        const std::vector<int> after = Groups(n + 1, family);
        const char* what = add ? "add" : "remove";
        for (int g = 0; g <= n; ++g) {
            EXPECT_TRUE(store->HasKey(DigitGroups::Key(family, g))) << what << " group " << g;
            EXPECT_LT(after[g], 1000) << what << " group " << g;
            if (!add) {
                EXPECT_GE(after[g], 0) << what << " group " << g;
            }
        }
        const Wide moved = (add ? 1 : -1) * static_cast<Wide>(num) * PowerOf1000(spot);
        const Wide off = Sum(after, n) - Sum(before, n) - moved;
        EXPECT_TRUE(off % PowerOf1000(n + 1) == 0) << what << " " << num << " at " << spot;
    }
};

// Runs every formula, cache update and wallet operation over the damaged state, and checks
// each result against what its documentation promises for any stored value.
TEST_P(DamagedStoreTest, EveryConsumerRunsAndPricesStayNonNegative) {
    Write(GetParam());
    GameData::Load(*store, std::nullopt);
    ASSERT_TRUE(GameData::IsCity(LevelSystem::SelectedCity));
    LevelSystem::Level = store->GetInt(PrefKeys::Level, 1);
    const TopGroups cash = TopOfCash(Groups(DigitGroups::kCashGroups));
    const auto check = [&](RankedAmount price, const char* what, int where) {
        EXPECT_GE(price.value, 0) << what << " " << where;
        EXPECT_GE(price.rank, 0) << what << " " << where;
        ExpectTextReadsAs(price, std::string(what) + " " + std::to_string(where));
        EXPECT_EQ(DigitGroups::IsMoreThanCash(*store, price), TopOfAmount(price) > cash)
            << what << " " << where << ": (" << price.value << ", " << price.rank << ")";
    };
    for (int city = 0; city < GameData::kCities; ++city) {
        LevelSystem::SelectedCity = city;
        GameData::TicketPriceCostUpdate();
        GameData::TrackAmountCostUpdate();
        GameData::TrainSpeedCostUpdate();
        check(GameData::TicketPriceUpgCost, "ticket", city);
        check(GameData::TracksAmountUpgCost, "tracks", city);
        check(GameData::TrainSpeedUpgCost, "speed", city);
        for (int track = -1; track <= 5; ++track) {
            GameData::TrainAmountCostUpdate(track);
            GameData::StationsAmountCostUpdate(track);
            check(GameData::TrainsAmountUpgCost, "trains", track);
            check(GameData::StationsAmountUpgCost, "stations", track);
        }
        // A negative level needs no experience; any other fills its bar with some.
        const RankedAmount xp = CostsData::RequiredXP(LevelSystem::Level - 1);
        EXPECT_GE(xp.value, 0) << city;
        EXPECT_EQ(xp.value == 0, LevelSystem::Level - 1 < 0) << city << " " << xp.value;
        ExpectTextReadsAs(xp, "experience " + std::to_string(city));
        // A level-up pays from the table, nothing below level 0.
        const RankedAmount bonus = CostsData::LevelUpBonus(LevelSystem::Level);
        EXPECT_EQ(bonus.value > 0, LevelSystem::Level >= 0) << city << " " << bonus.value;
        check(bonus, "bonus", city);
        // A caught golden train always pays, and a higher draw never pays less.
        long double lastReward = 0;
        for (int r : {0, 8, 13, 16}) {
            const RankedAmount reward = CostsData::GoldenMetroRewardFor(r);
            EXPECT_GT(reward.value, 0) << city << " draw " << r;
            check(reward, "golden", r);
            EXPECT_GE(Number(reward), lastReward) << city << " draw " << r;
            lastReward = Number(reward);
        }
    }
    for (int line = -1; line <= GameData::kLines; ++line)
        EXPECT_GE(CostsData::PrestigeUpgPrice(line), 0) << line;
    for (int city = -1; city <= GameData::kCities; ++city) {
        const RankedAmount earned = CostsData::WorldSecEarnings(*store, city);
        EXPECT_GE(earned.rank, city) << city;
        EXPECT_GE(earned.value, 0) << city;
        // Every city is unlocked: only one outside the game or without a line earns nothing.
        if (!GameData::IsCity(city) || GameData::TracksAmountInCity[city] < 1) {
            EXPECT_EQ(earned, (RankedAmount{0, city})) << city;
        }
        ExpectTextReadsAs(earned, "earnings " + std::to_string(city));
    }
    // The cash text shows the highest group that is not 0, plainly, then two digits of the
    // group below and its suffix.
    const std::string text = CostsData::GetMoneyString(*store);
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(text.starts_with(std::to_string(cash.top))) << text;
    if (cash.rank > 0) {
        EXPECT_EQ(text.size(),
                  std::to_string(cash.top).size() + 3 + CostsData::GetMoneyRank(cash.rank).size())
            << text;
        EXPECT_TRUE(text.ends_with(CostsData::GetMoneyRank(cash.rank))) << text;
    } else {
        EXPECT_EQ(text, std::to_string(cash.top));
    }
    ExpectWalletStep(DigitGroups::Family::Money, true, 999999, 3);
    ExpectWalletStep(DigitGroups::Family::Money, false, 999999, 3);
    ExpectWalletStep(DigitGroups::Family::Money, false, 1, 0);
    ExpectWalletStep(DigitGroups::Family::XP, true, 5, 0);
    EXPECT_EQ(Groups(5, DigitGroups::Family::XP), (std::vector<int>{5, 0, 0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedStoreTest,
    ::testing::Values(
        Damage{"TicketLevel0", EveryIndex(PrefKeys::TicketPriceCoefficient, 12, 0)},
        Damage{"TicketLevel999", EveryIndex(PrefKeys::TicketPriceCoefficient, 12, 999)},
        Damage{"PrestigeMinus5", EveryIndex(PrefKeys::PrestigeLevel, 60, -5)},
        Damage{"Prestige40", EveryIndex(PrefKeys::PrestigeLevel, 60, 40)},
        Damage{"PrestigeHuge", EveryIndex(PrefKeys::PrestigeLevel, 60, 2147483647)},
        Damage{"Stations0", EveryIndex(PrefKeys::StationsAmount, 60, 0)},
        Damage{"Stations99", EveryIndex(PrefKeys::StationsAmount, 60, 99)},
        Damage{"StationsNegative", EveryIndex(PrefKeys::StationsAmount, 60, -3)},
        Damage{"Trains99", EveryIndex(PrefKeys::TrainsAmount, 60, 99)},
        Damage{"TrainsHuge", EveryIndex(PrefKeys::TrainsAmount, 60, 2147483647)},
        Damage{"TrainsLowest", EveryIndex(PrefKeys::TrainsAmount, 60, -2147483647 - 1)},
        Damage{"Tracks9", EveryIndex(PrefKeys::TracksAmountInCity, 12, 9)},
        Damage{"TracksNegative", EveryIndex(PrefKeys::TracksAmountInCity, 12, -4)},
        Damage{"SelectedCity42", {{std::string(PrefKeys::SelectedCity), 42}}},
        Damage{"SelectedCityNegative", {{std::string(PrefKeys::SelectedCity), -1}}},
        Damage{"SpeedMinus3_5", EveryIndex(PrefKeys::TrainSpeedUpgradeCoefficients, 12, -3.5f)},
        Damage{"SpeedNaN", EveryIndex(PrefKeys::TrainSpeedUpgradeCoefficients, 12, kNaN)},
        Damage{"SpeedAtTheDivisorsZero",
               EveryIndex(PrefKeys::TrainSpeedUpgradeCoefficients, 12, 16.3f / 0.682f)},
        Damage{"SpeedPastTheDivisorsZero",
               EveryIndex(PrefKeys::TrainSpeedUpgradeCoefficients, 12, 30.0f)},
        Damage{"SpeedHuge", EveryIndex(PrefKeys::TrainSpeedUpgradeCoefficients, 12, 3e38f)},
        Damage{"Level0", {{std::string(PrefKeys::Level), 0}}},
        Damage{"LevelMinus7", {{std::string(PrefKeys::Level), -7}}},
        Damage{"LevelHuge", {{std::string(PrefKeys::Level), 2147483647}}},
        Damage{"LevelLowest", {{std::string(PrefKeys::Level), -2147483647}}},
        Damage{"MoneyGroup5000", EveryIndex(PrefKeys::Money, 20, 5000)},
        Damage{"MoneyGroupsExtreme",
               {{"Money0", -2147483647 - 1}, {"Money1", 2147483647}, {"Money3", -5}}},
        Damage{"MoneyCoefficientInfinite", {{std::string(PrefKeys::MoneyCoefficient), kInf}}},
        Damage{"MoneyCoefficientNaN", {{std::string(PrefKeys::MoneyCoefficient), kNaN}}},
        Damage{"MultiplierHuge", {{std::string(PrefKeys::Multiplier), 3e38f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The answers a damaged value gets where the tables have them.
TEST_F(EconomyTest, TicketLevelsOutsideTheCurveCostNothingAndLevel0IsTheCurvesFirst) {
    struct Case {
        int level;
        RankedAmount price;
    };
    for (const Case& c :
         {Case{999, {0, 0}}, Case{0, {10, 0}}, Case{-1, {0, 0}}, Case{26, {0, 0}}}) {
        store->SetInt(PrefKeys::Indexed(PrefKeys::TicketPriceCoefficient, 0), c.level);
        GameData::Load(*store, std::nullopt);
        EXPECT_EQ(GameData::TicketPriceUpgCost, c.price) << c.level;
    }
}

TEST_F(EconomyTest, HighPrestigeKeepsDoublingPastThe32BitRange) {
    for (int track = 0; track < 5; ++track) {
        FreshCities(4);
        GameData::StationsAmount[20 + track] = 3;
        const RankedAmount base = CostsData::StationUpgPrice(track);
        for (int p : {14, 15, 20, 40, 100}) {
            GameData::PrestigeLevel[20 + track] = p;
            const RankedAmount raised = CostsData::StationUpgPrice(track);
            ASSERT_GT(raised.value, 0) << p;
            const double ratio =
                raised.value * std::pow(1000.0, raised.rank - base.rank) / base.value;
            EXPECT_NEAR(std::log2(ratio), p, 1e-3) << "track " << track << " prestige " << p;
        }
        // A negative prestige prices like prestige 0, and costs no gems.
        GameData::PrestigeLevel[20 + track] = -5;
        EXPECT_EQ(CostsData::StationUpgPrice(track), base);
        EXPECT_EQ(CostsData::PrestigeUpgPrice(20 + track), 0);
    }
}

TEST_F(EconomyTest, StationAndTrainCountsOutsideOneToFivePriceLikeTheNearestEnd) {
    struct Case {
        int stored, like;
    };
    for (int track = 0; track < 5; ++track) {
        for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{99, 5}, Case{6, 5}}) {
            FreshCities(2);
            const int line = 10 + track;
            GameData::StationsAmount[line] = c.like;
            GameData::TrainsAmount[line] = c.like;
            const RankedAmount stations = CostsData::StationUpgPrice(track);
            // Train prices of line 0 also see k − 1, so only the clamped count matters elsewhere.
            const RankedAmount trains = CostsData::MetrosUpgPrice(track);
            GameData::StationsAmount[line] = c.stored;
            GameData::TrainsAmount[line] = c.stored;
            EXPECT_EQ(CostsData::StationUpgPrice(track), stations) << track << " " << c.stored;
            if (track != 0) {
                EXPECT_EQ(CostsData::MetrosUpgPrice(track), trains) << track;
            }
        }
    }
}

TEST_F(EconomyTest, ACityReadsOnlyItsOwnFiveLinesWhateverItsTrackCount) {
    for (int city : {0, 5, 11}) {
        FreshCities();
        store->SetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, city), 1);
        for (int line = 0; line < GameData::kLines; ++line) {
            const bool own = line / 5 == city;
            GameData::TrainsAmount[line] = own ? 2 + line % 5 : 1000;
            GameData::StationsAmount[line] = own ? 3 : 1000;
        }
        GameData::TracksAmountInCity[city] = 5;
        const RankedAmount five = CostsData::WorldSecEarnings(*store, city);
        GameData::TracksAmountInCity[city] = 9;
        EXPECT_EQ(CostsData::WorldSecEarnings(*store, city), five) << city;
        store->DeleteAll();
    }
    FreshCities();
    GameData::TracksAmountInCity[0] = 9;
    GameData::TrackAmountCostUpdate();
    EXPECT_EQ(GameData::TracksAmountUpgCost, (RankedAmount{0, 0}));
}

TEST_F(EconomyTest, AStoredCityOutsideTheGameOpensCityZero) {
    for (int stored : {42, 12, -1, 2147483647}) {
        store->SetInt(PrefKeys::SelectedCity, stored);
        GameData::Load(*store, std::nullopt);
        EXPECT_EQ(LevelSystem::SelectedCity, 0) << stored;
        EXPECT_EQ(GameData::TicketPriceUpgCost, (RankedAmount{15, 0}));
    }
    GameData::Load(*store, 42);  // nor from a scene
    EXPECT_EQ(LevelSystem::SelectedCity, 0);
    EXPECT_EQ(CostsData::WorldSecEarnings(*store, 42), (RankedAmount{0, 42}));
}

TEST_F(EconomyTest, DamagedSpeedLevelsHaveAPriceAndEarnNothingWhenNotANumber) {
    struct Case {
        float speed;
        RankedAmount price;
    };
    store->SetInt(PrefKeys::Indexed(PrefKeys::UnlockedCity, 0), 1);
    for (const Case& c :
         {Case{-3.5f, {0, 0}}, Case{kNaN, {11, 0}}, Case{3e38f, {0, 0}}, Case{-3e38f, {0, 0}}}) {
        store->SetFloat(PrefKeys::Indexed(PrefKeys::TrainSpeedUpgradeCoefficients, 0), c.speed);
        GameData::Load(*store, std::nullopt);
        EXPECT_EQ(GameData::TrainSpeedUpgCost, c.price) << c.speed;
        if (std::isnan(c.speed)) {
            EXPECT_EQ(CostsData::WorldSecEarnings(*store, 0), (RankedAmount{0, 0}));
        }
    }
}

TEST_F(EconomyTest, ALevelBelowOneNeedsNoExperienceAndPaysTheTable) {
    struct Case {
        int level;
        RankedAmount bonus;
    };
    for (const Case& c : {Case{0, {100, 0}}, Case{-7, {0, 0}}}) {
        FreshCities(3);
        LevelSystem::Level = c.level;
        EXPECT_EQ(CostsData::RequiredXP(c.level - 1).value, 0) << c.level;
        EXPECT_EQ(CostsData::LevelUpBonus(c.level), c.bonus) << c.level;
        // The golden train counts a level below the city's band as its first place.
        LevelSystem::Level = 60;
        const RankedAmount first = CostsData::GoldenMetroRewardFor(4);
        LevelSystem::Level = c.level;
        EXPECT_EQ(CostsData::GoldenMetroRewardFor(4), first);
    }
}

struct CashDamage {
    std::vector<int> groups;
    std::string text;
};

class DamagedCashTest : public EconomyTest, public ::testing::WithParamInterface<CashDamage> {};

TEST_P(DamagedCashTest, KeepsTheShapeOfTheCashText) {
    SetGroups(GetParam().groups);
    EXPECT_EQ(CostsData::GetMoneyString(*store), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Groups, DamagedCashTest,
                         ::testing::Values(CashDamage{{5000}, "5000"},
                                           CashDamage{{0, 5000}, "5000.00K"},
                                           CashDamage{{5000, 1}, "1.99K"},
                                           CashDamage{{-50, 1}, "1.00K"},
                                           CashDamage{{0, -3}, "-3.00K"}));

TEST_F(EconomyTest, TheWalletNormalisesDamagedGroupsAndIgnoresSpotsOutsideIt) {
    SetGroups({5000, 0, 0, 0, 0});
    DigitGroups::Add(*store, DigitGroups::Family::Money, 1, 0);
    EXPECT_EQ(Groups(2), (std::vector<int>{1, 5}));

    SetGroups({-2000000000, 0, 0, 0, 0, 0, 0, 0});
    DigitGroups::Remove(*store, DigitGroups::Family::Money, 0, 3);
    for (int g : Groups(8)) EXPECT_TRUE(g >= 0 && g <= 999) << g;

    store->DeleteAll();
    for (int spot : {50, 60, -1, -2147483647 - 1, 2147483647}) {
        DigitGroups::Add(*store, DigitGroups::Family::Money, 5, spot);
        DigitGroups::Remove(*store, DigitGroups::Family::Money, 5, spot);
    }
    EXPECT_TRUE(store->Entries().empty());
    // Spot 49 lies just above the written groups: the amount is lost, the groups are written.
    DigitGroups::Add(*store, DigitGroups::Family::Money, 5, 49);
    EXPECT_TRUE(store->HasKey("Money48"));
    EXPECT_FALSE(store->HasKey("Money49"));
    EXPECT_EQ(CostsData::GetMoneyString(*store), "0");
    // The product of a multiplication saturates instead of overflowing.
    EXPECT_EQ(MoneyManager::GetMultipliedMoney(2147483647, 0, 3), (RankedAmount{2, 3}));
}

TEST(DamagedGemsTest, TheGemCountSaturates) {
    economy_test::ResetEconomyStatics();
    testing_support::TestWorld world;
    world.prefs().SetInt(PrefKeys::Gems, 2147483647);
    world.engine().RegisterScene(
        "Game", [](engine::Scene& s) { s.Create("MoneyManager").AddComponent<MoneyManager>(); });
    world.engine().LoadScene("Game");
    world.RunFrames(1);
    MoneyManager::instance->AddOrRemoveGems(10);
    EXPECT_EQ(MoneyManager::Gems, 2147483647);
    EXPECT_EQ(world.prefs().GetInt(PrefKeys::Gems), 2147483647);
    economy_test::ResetEconomyStatics();
}

}  // namespace

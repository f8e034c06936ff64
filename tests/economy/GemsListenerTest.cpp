// The wallet's gem hook: every change is told once to every listener, after the count, the store
// and the texts have moved, and a listener that has gone hears nothing more.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "economy/EconomyTestSupport.h"
#include "economy/GemsListener.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "support/TestWorld.h"

namespace {

struct Heard {
    int64_t amount;
    bool spent;
    int32_t gemsThen;    // the wallet's count when told
    int32_t storedThen;  // the store's count when told
    bool operator==(const Heard&) const = default;
};

class Recorder : public GemsListener {
  public:
    explicit Recorder(engine::PreferencesStore& prefs) : prefs_(prefs) {}
    void GemsChanged(int64_t amount, bool spent) override {
        heard.push_back({amount, spent, MoneyManager::Gems, prefs_.GetInt(PrefKeys::Gems, -1)});
        if (then) then();
    }
    std::vector<Heard> heard;
    std::function<void()> then;  // run after each report

  private:
    engine::PreferencesStore& prefs_;
};

class GemsHook : public ::testing::Test {
  protected:
    GemsHook() {
        economy_test::ResetEconomyStatics();
        world.engine().RegisterScene("Game", [](engine::Scene& s) {
            s.Create("MoneyManager").AddComponent<MoneyManager>();
        });
        world.prefs().SetInt(PrefKeys::Gems, 100);
        world.engine().LoadScene("Game");
        world.RunFrames(2);
    }
    ~GemsHook() override { economy_test::ResetEconomyStatics(); }

    MoneyManager& wallet() { return *MoneyManager::instance; }

    testing_support::TestWorld world;
    Recorder first{world.prefs()}, second{world.prefs()};
};

struct GemsCase {
    const char* name;
    int32_t price;
    std::vector<Heard> heard;
};

TEST_F(GemsHook, EveryChangeIsToldWithItsSizeAndDirectionOnceItHasHappened) {
    const GemsCase cases[] = {
        {"a spend", -30, {{30, true, 70, 70}}},
        {"a gain", 5, {{5, false, 105, 105}}},
        {"no change", 0, {}},
        {"the largest spend the int can hold",
         INT32_MIN,
         {{2147483648, true, INT32_MIN + 100, INT32_MIN + 100}}},
    };
    wallet().AddGemsListener(&first);
    wallet().AddGemsListener(&first);  // a second add does not double the reports
    for (const GemsCase& c : cases) {
        SCOPED_TRACE(c.name);
        MoneyManager::Gems = 100;
        first.heard.clear();
        wallet().AddOrRemoveGems(c.price);
        EXPECT_EQ(first.heard, c.heard);
    }
}

TEST_F(GemsHook, AListenerThatHasGoneHearsNothingMore) {
    wallet().AddGemsListener(&first);
    wallet().AddGemsListener(&second);
    // The first leaves while it is being told: the second still hears this change.
    first.then = [&] { wallet().RemoveGemsListener(&first); };
    wallet().AddOrRemoveGems(-1);
    wallet().AddOrRemoveGems(-2);
    EXPECT_EQ(first.heard.size(), 1u);
    ASSERT_EQ(second.heard.size(), 2u);
    EXPECT_EQ(second.heard[1].amount, 2);

    // One removed by another mid-report is not told of that change.
    first.heard.clear();
    second.heard.clear();
    first.then = [&] { wallet().RemoveGemsListener(&second); };
    wallet().AddGemsListener(&first);
    wallet().RemoveGemsListener(&second);
    wallet().AddGemsListener(&second);  // now told after the first
    wallet().AddOrRemoveGems(3);
    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_TRUE(second.heard.empty());
}

}  // namespace

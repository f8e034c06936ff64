// The game quit and started again on the same data folder, as a player closes and reopens it,
// with the clock moved on between the runs: a bought multiplier counts down on after a restart
// less the time the game was closed, ends at the first start after it ran out, and the time
// away pays its bonus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LooplineProcess.h"
#include "support/TestSupport.h"

namespace {

using app_tests::Finished;

class RestartTest : public ::testing::Test {
  protected:
    // One run of `script` from the local time `clock`, on the test's data folder.
    std::string Run(const std::string& clock, const std::string& script) {
        const std::string path = dir.str() + "/run.script";
        app_tests::WriteFile(path, script);
        Finished f = app_tests::RunLoopline(
            {"--headless", "--script", path, "--clock", clock, "--data-dir", dir.str() + "/data"});
        EXPECT_EQ(f.exitCode, 0) << f.err;
        EXPECT_EQ(f.err, "");
        return f.out;
    }
    testing_support::TempDir dir;
};

TEST_F(RestartTest, AMultiplierCountsOnAcrossRestartsAndEndsAtTheStartAfterItRanOut) {
    EXPECT_EQ(Run("2026-01-15T12:00:00",
                  "set Gems int 1000\nscene Game\npress ShopBut\npress MultiplierBut1\n"
                  "print MultiplierTimerText1\nwait 5\n"),
              "MultiplierTimerText1: 02:59:59\n");
    // Closed at 12:00:05 and opened an hour later: 2 h 55 min left, the hour paid for.
    EXPECT_EQ(Run("2026-01-15T13:00:05",
                  "frames 1\nprint AwayText\npress ShopBut\nprint MultiplierTimerText1\n"
                  "print moneyCoeffText\n"),
              "AwayText: Away 1 h 0 min\nMultiplierTimerText1: 01:59:54\nmoneyCoeffText: x2.00\n");
    // Opened three hours after that: it ran out while closed and ends as the city starts (the
    // seconds it had left stay stored as they were).
    const std::string third =
        Run("2026-01-15T16:00:05",
            "frames 1\nprefs Multiplier\nshown ProfitMultiplyerPan\n"
            "press GetEarnButton\npress ShopBut\nshown MultiplierTimerText1\n");
    EXPECT_TRUE(third.starts_with("Multiplier\tfloat\t1\nMultiplierSeconds\tfloat\t7194."))
        << third;
    EXPECT_TRUE(third.ends_with("ProfitMultiplyerPan: hidden\nMultiplierTimerText1: hidden\n"))
        << third;
}

}  // namespace

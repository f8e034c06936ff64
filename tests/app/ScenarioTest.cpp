// Every tests/scenarios/*.script run by the real binary on a fresh data folder, its output
// compared with the .expected file next to it. LOOPLINE_UPDATE_SCENARIOS=1 rewrites the
// .expected files from what the runs print (then read the diff before committing it).
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/LooplineProcess.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Scenarios() {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(fs::path(LOOPLINE_TESTS_DIR) / "scenarios"))
        if (e.path().extension() == ".script") found.push_back(e.path().stem().string());
    std::sort(found.begin(), found.end());
    return found;
}

class ScenarioTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioTest, OutputMatchesTheExpectedFile) {
    const fs::path base = fs::path(LOOPLINE_TESTS_DIR) / "scenarios" / GetParam();
    const std::string script = base.string() + ".script",
                      expectedFile = base.string() + ".expected";
    testing_support::TempDir data;
    // A fixed seed and a fixed clock: the same run every time, on every machine.
    app_tests::Finished f =
        app_tests::RunLoopline({"--headless", "--script", script, "--seed", "1", "--clock",
                                "2026-01-15T12:00:00", "--data-dir", data.str()});
    EXPECT_EQ(f.exitCode, 0) << f.err;
    EXPECT_EQ(f.err, "");
    const char* update = std::getenv("LOOPLINE_UPDATE_SCENARIOS");
    if (update && std::string(update) == "1") {
        app_tests::WriteFile(expectedFile, f.out);
        return;
    }
    ASSERT_TRUE(fs::exists(expectedFile)) << expectedFile << " is missing";
    EXPECT_EQ(f.out, app_tests::ReadFile(expectedFile)) << "from " << script;
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioTest, ::testing::ValuesIn(Scenarios()), TestName);

}  // namespace

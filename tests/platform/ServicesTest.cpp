// The service stand-ins: the log, the rewarded-ads state machine and analytics in files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Services.h"
#include "support/CapturedLog.h"
#include "support/OddFiles.h"
#include "support/TestSupport.h"
#include "support/Unprivileged.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// Quarter-second steps: their sums are exact, so the timings below hold to the frame.
void Pass(RewardedAds& ads, double seconds) {
    // Adding 0.5 before the cut rounds to the nearest step: 1.75 seconds give 7.5, cut to 7
    // updates. Zero seconds give no update at all.
    for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) ads.Update(0.25f);
}

std::string ReadAll(const std::filesystem::path& p) {
    // Binary mode keeps line ends as they are in the file, so the comparison is byte for byte. A
    // file that cannot be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& p, const std::string& text) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // code under test finds the whole text. Earlier content is replaced.
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

TEST(LogTest, LinesGoToTheSinkOrToStandardOutput) {
    Log log;
    testing::internal::CaptureStdout();
    log.Line("Mission 4");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Mission 4\n");
    std::vector<std::string> lines;
    // From here on the sink takes the place of standard output instead of adding to it. It gets
    // the bare line, without the newline that is printed otherwise.
    log.sink = [&](const std::string& l) { lines.push_back(l); };
    testing::internal::CaptureStdout();
    log.Line("Mission 5");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(lines, (std::vector<std::string>{"Mission 5"}));
}

// ---- Rewarded ads -------------------------------------------------------------------------

TEST(StandInAdsTest, AnAdIsReadyOnlyOnceTheLoadDelayHasPassed) {
    StandInAds ads;
    ads.loadSeconds = 2;
    EXPECT_EQ(ads.state(), StandInAds::State::Idle);
    Pass(ads, 5);
    EXPECT_FALSE(ads.IsReady()) << "nothing loads before Initialize";
    ads.Initialize("key-1", "unit-1");
    EXPECT_EQ(ads.key(), "key-1");
    EXPECT_EQ(ads.unitId(), "unit-1");
    EXPECT_EQ(ads.state(), StandInAds::State::Loading);
    // Seven quarter steps make 1.75 of the 2 seconds; the eighth, passed below, completes the
    // load.
    Pass(ads, 1.75);
    EXPECT_FALSE(ads.IsReady());
    Pass(ads, 0.25);
    EXPECT_TRUE(ads.IsReady());
}

TEST(StandInAdsTest, WithNoFillAnAdIsNeverReadyAndTheLoadsKeepRetrying) {
    StandInAds ads;
    ads.fill = 0;
    ads.Initialize("k", "u");
    // Counts the changes into Loading. The load that Initialize starts is not among them, since
    // `last` is read after it.
    int loads = 0;
    auto last = ads.state();
    // One update per turn, so no change of state can slip by between two looks.
    for (int i = 0; i < 4 * 300; ++i) {
        Pass(ads, 0.25);
        EXPECT_FALSE(ads.IsReady());
        if (ads.state() == StandInAds::State::Loading && last != StandInAds::State::Loading)
            ++loads;
        last = ads.state();
    }
    // A load fails after 2 seconds and is tried again 10 later, so retries begin at 12, 24 and so
    // on up to 300: 25 of them, the last on the final step.
    EXPECT_EQ(loads, 25) << "a retry every 2 + 10 seconds over 300 seconds";
}

TEST(StandInAdsTest, ForcedFailuresWaitForTheirRetriesAndThenTheAdFills) {
    StandInAds ads;
    // Makes the next two loads fail whatever the fill says. No failure listener is set, so the ads
    // retry by themselves.
    ads.failNext = 2;
    ads.Initialize("k", "u");
    Pass(ads, 2);
    EXPECT_EQ(ads.state(), StandInAds::State::Failed);
    // The retry begins at 12 seconds and fails at 14. The second wait then ends at 24, so the
    // state is still Failed at 23.75, Loading at 25.75 and Ready at 26.
    Pass(ads, 10 + 2);
    EXPECT_EQ(ads.state(), StandInAds::State::Failed);
    Pass(ads, 9.75);
    EXPECT_EQ(ads.state(), StandInAds::State::Failed);
    Pass(ads, 0.25 + 1.75);
    EXPECT_EQ(ads.state(), StandInAds::State::Loading);
    Pass(ads, 0.25);
    EXPECT_TRUE(ads.IsReady()) << "ready 2 + 10 + 2 + 10 + 2 seconds after the start";
    EXPECT_EQ(ads.failNext, 0);
}

TEST(StandInAdsTest, PartFillIsRepeatableForAUnitAndNearItsShare) {
    // Each call makes its own StandInAds, so equal results for one unit must come from the unit's
    // name and not from state left by an earlier run.
    auto fills = [](const std::string& unit) {
        StandInAds ads;
        ads.fill = 0.3f;
        std::vector<bool> out;
        for (int i = 0; i < 400; ++i) {
            // Initialize starts a new load whether the previous one filled or failed, so each turn
            // adds one independent look at the outcome after the 2 second load.
            ads.Initialize("k", unit);
            Pass(ads, 2);
            out.push_back(ads.IsReady());
        }
        return out;
    };
    auto a = fills("loopline-rewarded-1");
    EXPECT_EQ(a, fills("loopline-rewarded-1"));
    EXPECT_NE(a, fills("another-unit"));
    long filled = std::count(a.begin(), a.end(), true);
    // A share of 0.3 over 400 loads is about 120. The bounds leave 40 on either side, over four
    // standard deviations, so they test the share and not the exact draw.
    EXPECT_GT(filled, 80);
    EXPECT_LT(filled, 160);
}

TEST(StandInAdsTest, TheRewardNeedsTheWholeCountdown) {
    struct Case {
        double watched;
        bool rewarded;
    };
    // The countdown lasts 5 seconds: 4.75 stops one quarter step short of it, 5 meets it exactly,
    // and 9 shows that staying longer adds nothing.
    for (const Case c : {Case{0, false}, Case{4.75, false}, Case{5, true}, Case{9, true}}) {
        StandInAds ads;
        std::vector<bool> closes;
        ads.onClosed = [&](bool r) { closes.push_back(r); };
        ads.Initialize("k", "u");
        // Shown while still loading, the call is ignored and is not remembered for when the ad
        // becomes ready.
        ads.Show();
        EXPECT_EQ(ads.shownCount(), 0) << "not ready yet";
        Pass(ads, 2);
        ads.Show();
        ASSERT_EQ(ads.state(), StandInAds::State::Showing);
        EXPECT_FALSE(ads.IsReady());
        ads.Show();  // a second show of the same card counts for nothing
        Pass(ads, c.watched);
        EXPECT_EQ(ads.canClose(), c.rewarded) << c.watched;
        // Stops at zero: after 4.75 seconds 0.25 is left, and after 9 it is 0, not -4.
        EXPECT_FLOAT_EQ(ads.secondsLeft(), std::max(0.0, 5 - c.watched));
        // Close works before the countdown ends as well; it then reports false, and no reward is
        // due.
        ads.Close();
        ads.Close();  // already closed
        // One entry after two calls of Close: the listener hears of a card once, with the outcome
        // it had when first closed.
        EXPECT_EQ(closes, (std::vector<bool>{c.rewarded})) << c.watched;
        EXPECT_EQ(ads.shownCount(), 1);
        EXPECT_EQ(ads.state(), StandInAds::State::Loading) << "the next ad loads at once";
        Pass(ads, 2);
        EXPECT_TRUE(ads.IsReady());
    }
}

// What a listener of the stand-in hears, one word per event.
struct AdEvents {
    std::vector<std::string> heard;
    void Listen(StandInAds& ads, bool toFailures) {
        // The handlers keep `this`, so the object must stay where it is for as long as the ads can
        // report to it.
        ads.onLoaded = [this] { heard.push_back("loaded"); };
        if (toFailures) {
            // This handler does more than listen. With it set, a failed load waits until Load is
            // called; without it, the ads retry after 10 seconds.
            ads.onLoadFailed = [this](int code) {
                heard.push_back("load failed " + std::to_string(code));
            };
            ads.onDisplayFailed = [this](int code) {
                heard.push_back("display failed " + std::to_string(code));
            };
        }
        ads.onDisplayed = [this] { heard.push_back("displayed"); };
        ads.onClosed = [this](bool r) { heard.push_back(r ? "closed watched" : "closed early"); };
    }
};

TEST(StandInAdsTest, TheSwitchesAreNamedForTheCommandLineAndTheRemoteConfiguration) {
    using M = StandInAds::Mode;
    const std::pair<const char*, M> names[] = {{"fills", M::Fills},
                                               {"never-fills", M::NeverFills},
                                               {"load-fails", M::LoadFails},
                                               {"display-fails", M::DisplayFails}};
    for (const auto& [name, mode] : names) {
        M parsed = M::Fills;
        // Starts from a value other than the expected one. Otherwise a parse that returned true
        // without setting anything would pass for "fills".
        if (mode == M::Fills) parsed = M::LoadFails;
        EXPECT_TRUE(StandInAds::ParseMode(name, parsed)) << name;
        EXPECT_EQ(parsed, mode) << name;
    }
    M kept = M::DisplayFails;
    // Names must match whole and in case: an empty one, a capital, a shortened name and a trailing
    // space are refused, and the caller's value stays as it was.
    for (const char* bad : {"", "Fills", "never", "load-fails "}) {
        EXPECT_FALSE(StandInAds::ParseMode(bad, kept)) << bad;
        EXPECT_EQ(kept, M::DisplayFails);
    }
}

TEST(StandInAdsTest, AFillThatNeverArrivesOffersNoAdAndReportsNothing) {
    StandInAds ads;
    ads.mode = StandInAds::Mode::NeverFills;
    AdEvents events;
    events.Listen(ads, true);
    ads.Initialize("k", "u");
    // Far beyond the load delay. Unlike a fill of 0, which fails and retries, this mode stays in
    // Loading, so no failure is reported either.
    Pass(ads, 300);
    EXPECT_FALSE(ads.IsReady());
    EXPECT_EQ(ads.state(), StandInAds::State::Loading);
    // With no ad ready this does nothing at all; it does not even count as a failed display.
    ads.Show();
    EXPECT_EQ(ads.shownCount(), 0);
    EXPECT_TRUE(events.heard.empty());
}

TEST(StandInAdsTest, AFailedLoadWaitsForItsListenerToLoadAgain) {
    StandInAds ads;
    ads.mode = StandInAds::Mode::LoadFails;
    AdEvents events;
    events.Listen(ads, true);
    ads.Load();  // before Initialize there is no unit to load
    EXPECT_EQ(ads.state(), StandInAds::State::Idle);
    ads.Initialize("k", "u");
    Pass(ads, 2);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"load failed 2"}));
    // Six times the 10 second wait after which an ad without a failure listener would have been
    // loading again.
    Pass(ads, 60);
    EXPECT_EQ(ads.state(), StandInAds::State::Failed) << "no retry of its own";
    ads.Load();
    EXPECT_EQ(ads.state(), StandInAds::State::Loading);
    ads.Load();  // a load already running is kept
    Pass(ads, 2);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"load failed 2", "load failed 2"}));

    ads.mode = StandInAds::Mode::Fills;  // with nobody listening it tries again by itself
    ads.onLoadFailed = nullptr;
    // Applies in Fills mode too: the coming load fails once, and the one after it is free to fill.
    ads.failNext = 1;
    ads.Load();
    // Two seconds to the failure, ten of waiting and two for the second load. onLoaded is still
    // set, so "loaded" is heard at the end.
    Pass(ads, 2 + 10 + 2);
    EXPECT_TRUE(ads.IsReady());
    EXPECT_EQ(events.heard.back(), "loaded");
}

TEST(StandInAdsTest, AFailedDisplayShowsNoCardAndTheListenerLoadsAgain) {
    StandInAds ads;
    // Loading works as usual in this mode; the failure comes when the ad is to be shown.
    ads.mode = StandInAds::Mode::DisplayFails;
    AdEvents events;
    events.Listen(ads, true);
    ads.Initialize("k", "u");
    Pass(ads, 2);
    ASSERT_TRUE(ads.IsReady());
    ads.Show();
    EXPECT_EQ(ads.shownCount(), 0);
    EXPECT_NE(ads.state(), StandInAds::State::Showing);
    EXPECT_FALSE(ads.IsReady());
    // The ad is gone after the failed display, so another load must run its 2 seconds before Show
    // can work.
    ads.Load();
    Pass(ads, 2);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"loaded", "display failed 3", "loaded"}));

    // The mode counts at the moment of Show: the ad loaded under the old mode is displayed without
    // loading again.
    ads.mode = StandInAds::Mode::Fills;
    ads.Show();
    Pass(ads, 5);
    ads.Close();
    EXPECT_EQ(events.heard, (std::vector<std::string>{"loaded", "display failed 3", "loaded",
                                                      "displayed", "closed watched"}));
}

// ---- Analytics ----------------------------------------------------------------------------

TEST(FileAnalyticsTest, EventsAreAppendedAsJsonLinesAndObserved) {
    TempDir dir;
    FileAnalytics analytics(dir.str());
    std::vector<std::string> seen;
    analytics.observer = [&](const std::string& s, const std::string& n) {
        seen.push_back(s + "/" + n);
    };
    analytics.ProgressionEvent("complete", "Level 2");
    analytics.ProgressionEvent("complete", "New City \"3\"");
    // Has no observer of its own, so the file gets three events while `seen` stays at two.
    FileAnalytics again(dir.str());  // a later run appends to the same file
    again.ProgressionEvent("complete", "Level 3");

    // Read while both objects are still alive, so each event must have reached the file when its
    // call returned. The quotes in the name are escaped here but reach the observer as given.
    EXPECT_EQ(
        ReadAll(dir.path() / "analytics.jsonl"),
        "{\"event\":\"progression\",\"status\":\"complete\",\"name\":\"Level 2\"}\n"
        "{\"event\":\"progression\",\"status\":\"complete\",\"name\":\"New City \\\"3\\\"\"}\n"
        "{\"event\":\"progression\",\"status\":\"complete\",\"name\":\"Level 3\"}\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"complete/Level 2", "complete/New City \"3\""}));
}

TEST(FileAnalyticsTest, WithoutAFolderEventsAreOnlyObserved) {
    TempDir dir;
    auto cwd = std::filesystem::current_path();
    // Works inside the empty folder, so a file written under a relative path would land there and
    // show up in the check below.
    std::filesystem::current_path(dir.path());
    FileAnalytics analytics("");
    int seen = 0;
    analytics.observer = [&](const std::string&, const std::string&) { ++seen; };
    analytics.Start(Log{});
    analytics.ProgressionEvent("complete", "Level 2");
    // The working directory belongs to the whole process, so it is put back before the checks and
    // before the folder goes.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(analytics.RemoteConfigReady());
}

TEST(FileAnalyticsTest, RemoteValuesAreReadWithTheirKindOnceStarted) {
    TempDir dir;
    // "Count" appears twice and the later value wins. "Precise" keeps its final zero, so a
    // number's text comes from the file and is not printed anew. The nested "Train_Speed" must not
    // replace the outer one.
    WriteFile(dir.path() / "remote_config.json",
              R"({"Train_Speed": 1.5, "Precise": 1.50, "Count": 3, "Negative": -2, "Name": "fast",
                  "Flag": true, "Nothing": null, "Nested": {"Train_Speed": 9}, "List": [1, 2],
                  "Count": 4})");
    FileAnalytics analytics(dir.str());
    EXPECT_FALSE(analytics.RemoteConfigReady());
    EXPECT_EQ(analytics.RemoteString("Train_Speed", "1"), "1") << "nothing before Start";
    testing_support::CapturedLog log;
    analytics.Start(log.log);
    EXPECT_TRUE(analytics.started());
    EXPECT_TRUE(analytics.RemoteConfigReady());
    EXPECT_TRUE(log.lines.empty());
    using Kind = RemoteValue::Kind;
    // The two texts differ for null, objects and lists: Remote describes what is there, while
    // RemoteString falls back to the caller's default because none of them is a plain value.
    struct Case {
        const char* key;
        Kind kind;
        const char* text;    // Remote's
        const char* string;  // RemoteString's, with the default "d"
    };
    const Case cases[] = {
        {"Train_Speed", Kind::Number, "1.5", "1.5"}, {"Precise", Kind::Number, "1.50", "1.50"},
        {"Count", Kind::Number, "4", "4"},           {"Negative", Kind::Number, "-2", "-2"},
        {"Name", Kind::String, "fast", "fast"},      {"Flag", Kind::Bool, "true", "true"},
        {"Nothing", Kind::Null, "null", "d"},        {"Nested", Kind::Object, "{...}", "d"},
        {"List", Kind::List, "[...]", "d"},          {"Missing", Kind::Missing, "", "d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(analytics.Remote(c.key).kind, c.kind) << c.key;
        EXPECT_EQ(analytics.Remote(c.key).text, c.text) << c.key;
        EXPECT_EQ(analytics.RemoteString(c.key, "d"), c.string) << c.key;
    }

    WriteFile(dir.path() / "remote_config.json", R"({"Train_Speed": "2"})");
    analytics.Start(log.log);
    EXPECT_EQ(analytics.Remote("Train_Speed").kind, Kind::String) << "a new start reads again";
    // The first file had a "Name" and the second has none. Starting again replaces the old values
    // instead of merging the new ones into them.
    EXPECT_EQ(analytics.RemoteString("Name", "d"), "d");
}

TEST(FileAnalyticsTest, AConfigurationThatCannotBeUsedLeavesTheDefaultsWithOneLine) {
    struct Case {
        const char* text;   // the file, or nullptr for none
        const char* fault;  // what the one line says, or nullptr for no line
    };
    // Having no file is normal and says nothing, while an empty file is a fault. 1e400 is well
    // formed but beyond the range of a double, so it has its own message, and 2.5 is valid JSON
    // without being an object.
    const Case cases[] = {
        {nullptr, nullptr},
        {"", "not valid JSON"},
        {"{", "not valid JSON"},
        {"not json", "not valid JSON"},
        {R"({"Train_Speed": 2,})", "not valid JSON"},
        {R"({"Train_Speed": 2} trailing)", "not valid JSON"},
        {R"({"Train_Speed": 1e400})", "number overflow parsing '1e400'"},
        {R"([{"Train_Speed": 2}])", "not an object"},
        {"2.5", "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        TempDir dir;
        if (c.text) WriteFile(dir.path() / "remote_config.json", c.text);
        FileAnalytics analytics(dir.str());
        testing_support::CapturedLog log;
        analytics.Start(log.log);
        // Ready means that reading has been settled, not that it worked, so a caller waiting for
        // it goes on with the defaults.
        EXPECT_TRUE(analytics.RemoteConfigReady());
        EXPECT_EQ(analytics.RemoteString("Train_Speed", "1"), "1");
        if (!c.fault) {
            EXPECT_TRUE(log.lines.empty());
            continue;
        }
        ASSERT_EQ(log.lines.size(), 1u);
        // rfind with position 0 looks at the very start only, so this asks whether the line begins
        // with the file's path.
        EXPECT_EQ(log.lines[0].rfind((dir.path() / "remote_config.json").string() + ": ", 0), 0u)
            << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.fault), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("the defaults stay"), std::string::npos) << log.lines[0];
    }
}

// A pipe, a device or a folder in the file's place: refused at once (the game starts), with
// the line saying what it is; no file at all says nothing.
TEST(FileAnalyticsTest, AnOddFileInTheConfigurationsPlaceIsRefusedAtOnce) {
    for (const testing_support::OddFile& odd :
         testing_support::OddFiles(FileAnalytics::kMaxConfigBytes)) {
        SCOPED_TRACE(odd.what);
        TempDir dir;
        const auto file = dir.path() / "remote_config.json";
        // Writes a usable file before the odd one is put in its place. If its value 2 were still
        // read, the check for Missing would fail.
        WriteFile(file, R"({"Train_Speed": 2})");
        odd.make(file);
        FileAnalytics analytics(dir.str());
        testing_support::CapturedLog log;
        analytics.Start(log.log);
        EXPECT_TRUE(analytics.RemoteConfigReady());
        EXPECT_EQ(analytics.Remote("Train_Speed").kind, RemoteValue::Kind::Missing);
        // symlink_status does not follow links, so a link that leads nowhere still counts as
        // something in the file's place and must be reported.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file))) {
            EXPECT_TRUE(log.lines.empty());
            continue;
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(std::string("cannot be read: ") + odd.fault), std::string::npos)
            << log.lines[0];
    }
}

// A configuration the game may not read is said in the one line, as the system words it.
TEST(FileAnalyticsTest, AConfigurationItMayNotReadIsLeftOutWithOneLine) {
    TempDir dir;
    const auto file = dir.path() / "remote_config.json";
    WriteFile(file, R"({"Train_Speed": 2})");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // Permission bits do not stop a privileged user, so the reading is done without those rights.
    // What it finds comes back as one string, which is checked outside.
    auto outcome = testing_support::RunUnprivileged(dir.path(), [&]() -> std::string {
        FileAnalytics analytics(dir.str());
        testing_support::CapturedLog log;
        analytics.Start(log.log);
        std::string report = analytics.RemoteString("Train_Speed", "none");
        // Puts "|" before each logged line, so the report shows the default first and a second
        // line would make the comparison fail.
        for (const std::string& line : log.lines) report += "|" + line;
        return report;
    });
    // Where the rights cannot be given up the report means nothing, so the test is skipped with
    // the reason.
    if (!outcome.skipReason.empty()) GTEST_SKIP() << outcome.skipReason;
    EXPECT_EQ(outcome.report,
              "none|" + file.string() + ": cannot be read: Permission denied; the defaults stay");
}

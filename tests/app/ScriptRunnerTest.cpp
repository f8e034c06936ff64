// The script driver on a small scene of its own: what each command does to the frame loop,
// the pointer, the keys, the buttons and the texts, and how a failing line is reported.
#include <sstream>

#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"
#include "app/LooplineProcess.h"
#include "app/ScriptRunner.h"
#include "platform/Engine.h"
#include "support/TestSupport.h"

namespace {

using namespace engine;

struct PointerLog {
    PointerEvent::Type type;
    Vec2 at;
    long frame;
};

// Logs the frames in which a key was down, through the game's log. The key goes by the name
// the window's keyboard gives it.
struct KeyWatcher : ComponentOf<KeyWatcher> {
    bool HasUpdate() const override { return true; }
    void Update() override {
        if (engine().input().GetKeyDown("Space"))
            engine().services().log.Line("space down in frame " +
                                         std::to_string(time().frameCount));
    }
};

GameObject& Node(Scene& s, const std::string& name, GameObject* parent, Vec2 center, Vec2 size) {
    auto& o = s.Create(name, parent);
    o.AddComponent<UiRect>().At({0, 0}, center, size);
    return o;
}

class ScriptRunnerTest : public ::testing::Test {
  protected:
    ScriptRunnerTest() {
        HeadlessRunner::Settings settings;
        settings.dataDir = dir.path();
        settings.clock = kStart;
        runner = std::make_unique<HeadlessRunner>(settings, out);
        runner->engine().RegisterScene("Fixture", [this](Scene& s) { Build(s); });
    }

    // A buy button that counts on a price text, a hidden panel with a close button, two buttons
    // of one name in two places, a label whose text sits on a child, and a drag pad.
    void Build(Scene& s) {
        auto& canvas = s.Create("Canvas");
        canvas.AddComponent<UiCanvas>();
        canvas.AddComponent<UiRect>().Stretch();
        auto& cash = Node(s, "Cash", &canvas, {540, 100}, {400, 80});
        Text& cashText = cash.AddComponent<Text>();
        cashText.text = "0";
        auto& buy = Node(s, "Buy", &canvas, {540, 960}, {200, 100});
        buy.AddComponent<Button>().AddListener([&s, &cashText] {
            cashText.text = std::to_string(std::stoi(cashText.text) + 1);
            s.engine().services().analytics->ProgressionEvent("Complete", "Level " + cashText.text);
        });
        auto& panel = s.Create("Panel", &canvas);
        panel.SetActive(false);
        Node(s, "Close", &panel, {540, 1500}, {100, 100})
            .AddComponent<Button>()
            .AddListener([this] { presses.push_back("close"); });
        s.Create("Ok", &panel).AddComponent<Button>().AddListener([this] {
            presses.push_back("panel ok");
        });
        Node(s, "Ok", &s.Create("Dialog", &canvas), {800, 300}, {240, 120.5f})
            .AddComponent<Button>()
            .AddListener([this] { presses.push_back("dialog ok"); });
        auto& label = s.Create("Label", &canvas);
        s.Create("Value", &label).AddComponent<Text>().text = "12.34K";
        auto& pad = Node(s, "Pad", &canvas, {540, 1700}, {1080, 400});
        auto& target = pad.AddComponent<PointerTarget>();
        auto record = [this](PointerEvent::Type t) {
            return [this, t](Vec2 p) {
                pointer.push_back({t, p, runner->engine().time().frameCount});
            };
        };
        target.onDown = record(PointerEvent::Type::Down);
        target.onDrag = record(PointerEvent::Type::Drag);
        target.onUp = record(PointerEvent::Type::Up);
        s.Create("Keys").AddComponent<KeyWatcher>();
    }

    void Run(const std::string& text) {
        std::istringstream in("scene Fixture\n" + text);
        ScriptRunner(*runner, out).Run(Script::Parse(in, "fixture.script"));
    }
    // The message of the error the script stops with.
    std::string Error(const std::string& text) {
        try {
            Run(text);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "(no error)";
    }
    long Frames() { return runner->engine().time().frameCount; }

    static constexpr LocalTime kStart{1'800'000'000};
    testing_support::TempDir dir;
    std::ostringstream out;
    std::unique_ptr<HeadlessRunner> runner;
    std::vector<std::string> presses;
    std::vector<PointerLog> pointer;
};

TEST_F(ScriptRunnerTest, WaitAndFramesRunWholeFixedStepsAndTheSetClockFollows) {
    struct Case {
        const char* line;
        long frames;
    };
    for (Case c : {Case{"wait 0.5", 30}, Case{"wait 0.01", 1}, Case{"wait 0.005", 0},
                   Case{"frames 7", 7}, Case{"frames 0", 0}, Case{"wait 3600", 216000}}) {
        long before = Frames();
        Run(c.line);
        EXPECT_EQ(Frames() - before, c.frames + 2) << c.line;  // + the scene's load and start
    }
    long frames = Frames();
    EXPECT_NEAR(runner->engine().time().time, frames / 60.0, 1e-2);
    // The set clock has moved by the game's seconds, not by the machine's.
    EXPECT_NEAR(
        static_cast<double>(runner->engine().services().clock->Now().seconds - kStart.seconds),
        frames / 60.0, 1.0);
}

TEST_F(ScriptRunnerTest, PressClicksTheShownButtonAndTextsCanBePrintedAndExpected) {
    Run("press Buy\npress Buy\nprint Cash\nprint Label\nexpect Cash 2\nexpect Label 12.34K\npress "
        "Dialog/Ok\n");
    EXPECT_EQ(out.str(),
              "analytics: Complete Level 1\n"
              "analytics: Complete Level 2\n"
              "Cash: 2\n"
              "Label: 12.34K\n");
    EXPECT_EQ(presses, std::vector<std::string>{"dialog ok"});
    // The events reached the analytics file of the data folder too.
    std::string jsonl = app_tests::ReadFile((dir.path() / "analytics.jsonl").string());
    EXPECT_NE(jsonl.find("\"name\":\"Level 2\""), std::string::npos) << jsonl;
}

TEST_F(ScriptRunnerTest, ShownTellsWhetherAnObjectIsOnTheScreen) {
    Run("shown Buy\nshown Panel\nshown Close\nshown Dialog/Ok\n");
    EXPECT_EQ(out.str(),
              "Buy: shown\n"
              "Panel: hidden\n"
              "Close: hidden\n"  // its panel is hidden
              "Dialog/Ok: shown\n");
    EXPECT_EQ(Error("shown Nobody\n"),
              "fixture.script:2: no object named 'Nobody' in scene Fixture");
}

TEST_F(ScriptRunnerTest, ControlsListsWhatIsShownByPathsThatFindItAndWhereGivesItsBox) {
    // The hidden panel's buttons are left out; the label's text has no box on the screen; the
    // dialog's "Ok" shares its name with the panel's, so its path tells it apart.
    Run("controls\nwhere Buy\nwhere Dialog/Ok\n");
    EXPECT_EQ(out.str(),
              "Cash\nBuy\nDialog/Ok\n"
              "Buy: 440 910 200 100\n"
              "Dialog/Ok: 680 239.75 240 120.5\n");
    EXPECT_EQ(Error("where Label\n"), "fixture.script:2: 'Label' is no control of the screen");
    EXPECT_EQ(Error("where Ok\n"),
              "fixture.script:2: 'Ok' is ambiguous: both Canvas/Panel/Ok and "
              "Canvas/Dialog/Ok match 'Ok'");
}

TEST_F(ScriptRunnerTest, ALineThatCannotBeDoneNamesItsLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"press Close\n", "fixture.script:2: 'Close' is not shown"},
        {"frames 1\npress Panel\n", "fixture.script:3: 'Panel' is not shown"},
        {"press Cash\n", "fixture.script:2: 'Cash' is not a button"},
        {"press Nobody\n", "fixture.script:2: no object named 'Nobody' in scene Fixture"},
        {"press Ok\n",
         "fixture.script:2: 'Ok' is ambiguous: both Canvas/Panel/Ok and "
         "Canvas/Dialog/Ok match 'Ok'"},
        {"press Panel/Ok\n", "fixture.script:2: 'Panel/Ok' is not shown"},
        {"press Dialog/Close\n",
         "fixture.script:2: no object named 'Dialog/Close' in scene Fixture"},
        {"print Pad\n", "fixture.script:2: 'Pad' has no text"},
        {"press Buy\nexpect Cash 2\n", "fixture.script:3: 'Cash' shows '1', expected '2'"},
        {"expect Label 12.34 K\n", "fixture.script:2: 'Label' shows '12.34K', expected '12.34 K'"},
    };
    for (const Case& c : cases) {
        // Each script starts by loading the scene afresh, so no case sees another's clicks.
        EXPECT_EQ(Error(c.script), c.error) << c.script;
    }
    EXPECT_TRUE(presses.empty());
}

TEST_F(ScriptRunnerTest, TapClicksWhatIsUnderThePointInOneFrame) {
    Run("");
    long before = Frames();
    Run("tap 540 960\ntap 10 960\ntap 639 1009\n");
    EXPECT_EQ(Frames() - before, 3 + 2);
    EXPECT_EQ(out.str(), "analytics: Complete Level 1\nanalytics: Complete Level 2\n");
}

TEST_F(ScriptRunnerTest, DragGoesDownMovesOverFramesAndComesUpAtTheEnd) {
    Run("drag 100 1600 900 1800\n");
    ASSERT_EQ(pointer.size(), 12u);
    EXPECT_EQ(pointer.front().type, PointerEvent::Type::Down);
    EXPECT_EQ(pointer.front().at, (Vec2{100, 1600}));
    EXPECT_EQ(pointer.back().type, PointerEvent::Type::Up);
    EXPECT_EQ(pointer.back().at, (Vec2{900, 1800}));
    EXPECT_EQ(pointer[10].at, (Vec2{900, 1800}));
    for (size_t i = 1; i + 1 < pointer.size(); ++i) {
        EXPECT_EQ(pointer[i].type, PointerEvent::Type::Drag) << i;
        EXPECT_GT(pointer[i].at.x, pointer[i - 1].at.x) << i;
        EXPECT_EQ(pointer[i].frame, pointer[i - 1].frame + 1) << "one event a frame";
    }
    EXPECT_EQ(pointer.back().frame, Frames());
}

TEST_F(ScriptRunnerTest, AKeyIsDownForExactlyTheNextFrame) {
    Run("frames 2\nkey space\nframes 3\nkey SPACE\n");
    EXPECT_EQ(out.str(), "space down in frame 5\nspace down in frame 9\n");
}

TEST_F(ScriptRunnerTest, SetAndPrefsWorkOnTheLiveStore) {
    Run("set Money0 int 35\nset Speed float 1.5\nset Name string New  York\nprefs\nprefs Mo\n");
    // The city scene recorded the time as it started: the set clock's, with its offset.
    EXPECT_EQ(out.str(),
              "LastSession\tstring\t2027-01-15T08:00:00+00:00\n"
              "Money0\tint\t35\nName\tstring\tNew  York\nSpeed\tfloat\t1.5\n"
              "UnlockedCity0\tint\t1\nMoney0\tint\t35\n");
    EXPECT_EQ(runner->prefs().GetString("Name"), "New  York");
    EXPECT_EQ(runner->Summary().substr(runner->Summary().find("cash")), "cash 35, gems 0, level 1");
}

}  // namespace

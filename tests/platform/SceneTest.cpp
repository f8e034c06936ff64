// Objects, templates, the two start-up phases, removal, and scenes with kept objects.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

std::vector<std::string>* journal = nullptr;

struct Phases : ComponentOf<Phases> {
    std::string id;
    int updates = 0;
    void Awake() override { journal->push_back("awake " + id); }
    void Start() override { journal->push_back("start " + id); }
    void Update() override { ++updates; }
};

// Holds a reference into its own template, which each copy must point into its copy.
struct Pointer : ComponentOf<Pointer> {
    GameObject* target = nullptr;
    void Remap(const CloneMap& m) override {
        if (auto it = m.find(target); it != m.end()) target = it->second;
    }
};

struct Ticker : ComponentOf<Ticker> {
    int ticks = 0;
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { journal = &lines; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> lines;
    TestWorld w;
};

}  // namespace

TEST_F(SceneTest, EveryAwakeRunsBeforeAnyStartAndStartBeforeTheFirstUpdate) {
    w.engine().RegisterScene("S", [](Scene& s) {
        s.Create("a").AddComponent<Phases>().id = "a";
        s.Create("b").AddComponent<Phases>().id = "b";
    });
    w.engine().LoadScene("S");
    EXPECT_EQ(lines, (std::vector<std::string>{"awake a", "awake b"}));
    w.RunFrames(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"awake a", "awake b", "start a", "start b"}));
    EXPECT_EQ(w.scene().FindObjectOfType<Phases>()->updates, 2);
}

TEST_F(SceneTest, HiddenObjectsDoNotStartOrUpdateUntilShown) {
    w.engine().RegisterScene("S", [](Scene& s) {
        auto& parent = s.Create("parent");
        s.Create("child", &parent).AddComponent<Phases>().id = "c";
        parent.SetActive(false);
    });
    w.engine().LoadScene("S");
    w.RunFrames(3);
    auto* p = w.scene().FindObjectOfType<Phases>();
    EXPECT_EQ(p->updates, 0);
    EXPECT_FALSE(p->gameObject().activeInHierarchy());
    w.scene().FindByName("parent")->SetActive(true);
    w.RunFrames(1);
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(lines.back(), "start c");
}

TEST_F(SceneTest, TemplateCopiesWakeAtOnceAndPointIntoThemselves) {
    w.engine().RegisterScene("S", [](Scene&) {});
    w.engine().LoadScene("S");
    auto& tmpl = w.scene().CreateTemplate("train");
    auto& model = w.scene().CreateTemplateChild(tmpl, "model");
    w.scene().CreateTemplateChild(tmpl, "tail");
    tmpl.AddComponent<Phases>().id = "copy";
    tmpl.AddComponent<Pointer>().target = &model;
    EXPECT_EQ(w.scene().FindObjectOfType<Phases>(), nullptr);  // templates are not live

    auto& copy = w.scene().Instantiate(tmpl, Vec3{1, 0, 2}, Vec3{0, 90, 0});
    EXPECT_EQ(lines, (std::vector<std::string>{"awake copy"}));
    EXPECT_EQ(copy.GetComponent<Pointer>()->target, copy.GetChild(0));
    EXPECT_EQ(copy.Find("tail"), copy.GetChild(1));
    EXPECT_EQ(copy.position(), (Vec3{1, 0, 2}));
    // A child one unit ahead of a train turned 90 degrees lies one unit along +x.
    copy.GetChild(0)->localPosition = {0, 0, 1};
    Vec3 p = copy.GetChild(0)->position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.z, 2, 1e-5);
}

TEST_F(SceneTest, RemovalHappensAtTheEndOfTheFrameOrAfterTheDelay) {
    w.engine().RegisterScene("S", [](Scene&) {});
    w.engine().LoadScene("S");
    auto& now = w.scene().Create("now");
    auto& later = w.scene().Create("later");
    w.scene().Remove(now);
    w.scene().Remove(later, 0.6f);
    EXPECT_EQ(w.scene().FindByName("now"), nullptr);  // gone for finders at once
    EXPECT_EQ(w.scene().objects().size(), 2u);        // but alive until the frame ends
    w.RunFrames(1);
    EXPECT_EQ(w.scene().objects().size(), 1u);
    w.RunSeconds(0.5);
    EXPECT_NE(w.scene().FindByName("later"), nullptr);
    w.RunSeconds(0.2);
    EXPECT_EQ(w.scene().FindByName("later"), nullptr);
}

TEST_F(SceneTest, FindsByTypeChildIndexAndChildName) {
    w.engine().RegisterScene("S", [](Scene& s) {
        auto& root = s.Create("root");
        s.Create("zero", &root);
        s.Create("one", &root).AddComponent<Phases>().id = "x";
    });
    w.engine().LoadScene("S");
    GameObject* root = w.scene().FindByName("root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetChild(1)->name, "one");
    EXPECT_EQ(root->GetChild(2), nullptr);
    EXPECT_EQ(root->Find("zero"), root->GetChild(0));
    EXPECT_EQ(root->Find("nope"), nullptr);
    EXPECT_EQ(&w.scene().FindObjectOfType<Phases>()->gameObject(), root->GetChild(1));
    EXPECT_NE(root->GetComponentInChildren<Phases>(), nullptr);
}

TEST_F(SceneTest, LoadRequestedMidFrameTakesEffectAfterTheFrameAndKeptObjectsGoOn) {
    static bool sawOldSceneAfterRequest;
    sawOldSceneAfterRequest = false;
    struct Loader : ComponentOf<Loader> {
        bool requested = false;
        void Update() override {
            if (requested) return;
            requested = true;
            engine().LoadScene("B");
            sawOldSceneAfterRequest = scene().FindByName("a-thing") != nullptr;
        }
    };
    w.engine().RegisterScene("A", [](Scene& s) {
        s.Create("a-thing").AddComponent<Loader>();
        auto& keeper = s.Create("keeper");
        keeper.AddComponent<Ticker>();
        s.Keep(keeper);
    });
    w.engine().RegisterScene("B", [](Scene& s) { s.Create("b-thing"); });
    w.engine().LoadScene("A");
    auto* ticker = w.scene().FindObjectOfType<Ticker>();
    ticker->StartRoutine(ticker->Tick());
    w.RunFrames(1);
    EXPECT_TRUE(sawOldSceneAfterRequest);
    EXPECT_EQ(w.scene().name(), "B");
    EXPECT_EQ(w.scene().FindByName("a-thing"), nullptr);
    EXPECT_NE(w.scene().FindByName("b-thing"), nullptr);
    ASSERT_NE(w.scene().FindByName("keeper"), nullptr);
    int before = ticker->ticks;
    w.RunFrames(3);
    EXPECT_EQ(ticker->ticks, before + 3);
}

// Objects, templates, the two start-up phases, removal, and scenes with kept objects.
#include <random>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/References.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Points at the running test's `lines`. Components are made by AddComponent or copied from a
// template, so no test can hand them the vector; they reach it through here. SetUp sets it,
// TearDown clears it, and the hooks of Phases write through it unchecked.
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
    // Hands the field itself over, so that Instantiate can rewrite it in the copy. A pointer field
    // left out here would not be offered for that.
    void VisitReferences(const References& refs) override { refs(target); }
};

struct Ticker : ComponentOf<Ticker> {
    int ticks = 0;
    // Counts first and waits after, so each resumption adds one. The test that uses it compares
    // two readings, which leaves the tick at the start out of the sum.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

// Says when its object is gone for good (its destructor runs with the object's).
struct Farewell : ComponentOf<Farewell> {
    std::string id;
    // The null check is needed: objects still alive at the end of a test are destroyed with the
    // fixture's world, after TearDown has cleared `journal`.
    ~Farewell() override {
        if (journal) journal->push_back("gone " + id);
    }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { journal = &lines; }
    // GoogleTest calls this before it destroys the fixture, so destructors running in `w` find
    // null and write nothing.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> lines;
    // Declared after `lines`, so it is destroyed first: members go in reverse order.
    TestWorld w;
};

}  // namespace

TEST_F(SceneTest, EveryAwakeRunsBeforeAnyStartAndStartBeforeTheFirstUpdate) {
    w.engine().RegisterScene("S", [](Scene& s) {
        s.Create("a").AddComponent<Phases>().id = "a";
        s.Create("b").AddComponent<Phases>().id = "b";
    });
    w.engine().LoadScene("S");
    // Both wake inside LoadScene, before any frame has run. The ids are set after AddComponent
    // returns and still show up here, so waking waits until the builder has filled the components
    // in.
    EXPECT_EQ(lines, (std::vector<std::string>{"awake a", "awake b"}));
    w.RunFrames(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"awake a", "awake b", "start a", "start b"}));
    // Two frames give two updates: a component is updated in the same frame that started it.
    EXPECT_EQ(w.scene().FindObjectOfType<Phases>()->updates, 2);
}

TEST_F(SceneTest, HiddenObjectsDoNotStartOrUpdateUntilShown) {
    w.engine().RegisterScene("S", [](Scene& s) {
        auto& parent = s.Create("parent");
        s.Create("child", &parent).AddComponent<Phases>().id = "c";
        // The child keeps its own switch on; its parent alone hides it. Being active in the
        // hierarchy needs both.
        parent.SetActive(false);
    });
    w.engine().LoadScene("S");
    w.RunFrames(3);
    // A search by type finds hidden objects too, which is why `p` can be used while the parent is
    // off.
    auto* p = w.scene().FindObjectOfType<Phases>();
    EXPECT_EQ(p->updates, 0);
    EXPECT_FALSE(p->gameObject().activeInHierarchy());
    w.scene().FindByName("parent")->SetActive(true);
    w.RunFrames(1);
    // The three hidden frames are not made up for. The first frame after the showing runs Start
    // and one Update.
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
    // The target is the template's own child, so a plain copy of the pointer would leave the new
    // object aiming into the template.
    tmpl.AddComponent<Pointer>().target = &model;
    EXPECT_EQ(w.scene().FindObjectOfType<Phases>(), nullptr);  // templates are not live

    auto& copy = w.scene().Instantiate(tmpl, Vec3{1, 0, 2}, Vec3{0, 90, 0});
    // One line, although two Phases now exist: Instantiate wakes the copy before it returns, and
    // the template's component stays asleep.
    EXPECT_EQ(lines, (std::vector<std::string>{"awake copy"}));
    EXPECT_EQ(copy.GetComponent<Pointer>()->target, copy.GetChild(0));
    EXPECT_EQ(copy.Find("tail"), copy.GetChild(1));
    EXPECT_EQ(copy.position(), (Vec3{1, 0, 2}));
    // A child one unit ahead of a train turned 90 degrees lies one unit along +x.
    copy.GetChild(0)->localPosition = {0, 0, 1};
    // The local offset (0, 0, 1) turned by 90 degrees about y becomes (1, 0, 0); added to the
    // parent's (1, 0, 2) it gives (2, 0, 2). The turn goes through floating-point trigonometry,
    // hence the tolerance.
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
    // Half a second stays short of the 0.6 asked for. The 0.2 below brings the total to at least
    // 0.7, past the delay.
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
    // Children are numbered in the order they were made, and an index past the last gives null
    // instead of failing.
    EXPECT_EQ(root->GetChild(2), nullptr);
    EXPECT_EQ(root->Find("zero"), root->GetChild(0));
    EXPECT_EQ(root->Find("nope"), nullptr);
    EXPECT_EQ(&w.scene().FindObjectOfType<Phases>()->gameObject(), root->GetChild(1));
    EXPECT_NE(root->GetComponentInChildren<Phases>(), nullptr);
}

TEST_F(SceneTest, LoadRequestedMidFrameTakesEffectAfterTheFrameAndKeptObjectsGoOn) {
    // A local class cannot use its function's ordinary variables, but it can use static ones. The
    // value outlives the test, so it is reset on the next line in case the test is repeated in one
    // process.
    static bool sawOldSceneAfterRequest;
    sawOldSceneAfterRequest = false;
    struct Loader : ComponentOf<Loader> {
        bool requested = false;
        void Update() override {
            // Update may run again before the object goes; the flag keeps it to one request.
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
    // This pointer is used again after scene B has replaced A. That holds because its object is
    // kept: the same component moves on, not a copy of it.
    auto* ticker = w.scene().FindObjectOfType<Ticker>();
    ticker->StartRoutine(ticker->Tick());
    w.RunFrames(1);
    EXPECT_TRUE(sawOldSceneAfterRequest);
    EXPECT_EQ(w.scene().name(), "B");
    EXPECT_EQ(w.scene().FindByName("a-thing"), nullptr);
    EXPECT_NE(w.scene().FindByName("b-thing"), nullptr);
    // An assertion that ends the test, since reading `ticker` below makes sense only if its object
    // came through the change.
    ASSERT_NE(w.scene().FindByName("keeper"), nullptr);
    int before = ticker->ticks;
    w.RunFrames(3);
    // The routine was started under scene A and goes on under B, one tick a frame, without being
    // started again.
    EXPECT_EQ(ticker->ticks, before + 3);
}

// Controls are found by a scene-unique name or a path of names, and an ambiguous one is an error.
TEST_F(SceneTest, LooksUpByUniqueNameOrPathAndNamesBothMatchesOfAnAmbiguousOne) {
    w.engine().RegisterScene("S", [](Scene& s) {
        auto& window = s.Create("Window");
        for (const char* panel : {"Panel0", "Panel1"}) {
            // Builds Window/CardPanel0/Panel0/ClaimBut and the same under Panel1, so ClaimBut
            // occurs twice while the panel names stay unique.
            auto& p = s.Create(panel, &s.Create("Card" + std::string(panel), &window));
            s.Create("ClaimBut", &p);
        }
        s.CreateTemplate("ClaimBut");  // templates are not live: never found
    });
    w.engine().LoadScene("S");
    Scene& s = w.scene();
    // The path leaves out CardPanel1: its names must follow one another down the hierarchy but may
    // skip levels. PathOf gives the full line of parents.
    EXPECT_EQ(Scene::PathOf(s.Lookup("Window/Panel1/ClaimBut")),
              "Window/CardPanel1/Panel1/ClaimBut");
    EXPECT_EQ(&s.Lookup("Panel0"), s.FindByName("Panel0"));
    // Where Lookup throws, TryLookup answers a missing object with null.
    EXPECT_EQ(s.TryLookup("Window/Panel2"), nullptr);
    struct Case {
        const char* path;
        const char* says;
    } bad[] = {
        {"ClaimBut",
         "both Window/CardPanel0/Panel0/ClaimBut and Window/CardPanel1/Panel1/ClaimBut"},
        {"Window/ClaimBut", "both Window/CardPanel0/Panel0/ClaimBut and"},
        {"Window//ClaimBut", "empty name"},
        {"Window/Nowhere", "no object 'Window/Nowhere' in scene S"},
    };
    for (const Case& c : bad) {
        try {
            s.Lookup(c.path);
            // Reached only when Lookup returned, which none of these paths may do.
            ADD_FAILURE() << c.path << " was found";
        } catch (const LookupError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// A component pointer into the template points at the same component of the copy.
TEST_F(SceneTest, CopiesPointTheirComponentReferencesIntoThemselves) {
    struct Holder : ComponentOf<Holder> {
        Phases* phases = nullptr;
        std::vector<GameObject*> parts;
        const GameObject* outside = nullptr;
        // Covers the three forms a reference takes here: a component pointer, a list of objects
        // and a pointer to a const object.
        void VisitReferences(const References& refs) override {
            refs(phases);
            refs(parts);
            refs(outside);
        }
    };
    w.engine().RegisterScene("S", [](Scene&) {});
    w.engine().LoadScene("S");
    auto& elsewhere = w.scene().Create("elsewhere");
    auto& tmpl = w.scene().CreateTemplate("t");
    auto& child = w.scene().CreateTemplateChild(tmpl, "child");
    // Put in first, so the Phases below is the child's second component. A copy that simply took
    // the first one would point wrongly.
    child.AddComponent<Ticker>();
    auto& holder = tmpl.AddComponent<Holder>();
    holder.phases = &child.AddComponent<Phases>();
    // The list names the template's root as well as its child; in the copy the root's entry must
    // become the copy itself.
    holder.parts = {&child, &tmpl};
    holder.outside = &elsewhere;

    auto& copy = w.scene().Instantiate(tmpl);
    auto* h = copy.GetComponent<Holder>();
    EXPECT_EQ(h->phases, copy.GetChild(0)->GetComponent<Phases>());
    EXPECT_EQ(h->parts, (std::vector<GameObject*>{copy.GetChild(0), &copy}));
    EXPECT_EQ(h->outside, &elsewhere);  // what lies outside the template is kept
}

// Shown and hidden are told when the hierarchy's state changes, not on every switch.
TEST_F(SceneTest, ComponentsHearWhenTheyAreShownOrHiddenThroughTheirParents) {
    struct Watch : ComponentOf<Watch> {
        std::string id;
        void OnShown() override { journal->push_back("shown " + id); }
        void OnHidden() override { journal->push_back("hidden " + id); }
    };
    w.engine().RegisterScene("S", [](Scene& s) {
        auto& panel = s.Create("panel");
        s.Create("button", &panel).AddComponent<Watch>().id = "button";
        auto& off = s.Create("off", &panel);
        off.AddComponent<Watch>().id = "off";
        // Off by its own switch, so hiding and showing the panel changes nothing for this object
        // and it hears nothing until its own switch goes on.
        off.SetActive(false);
    });
    w.engine().LoadScene("S");
    lines.clear();
    GameObject& panel = w.scene().Lookup("panel");
    panel.SetActive(true);  // no change
    panel.SetActive(false);
    panel.SetActive(false);
    w.scene().Lookup("button").SetActive(false);  // under a hidden parent: nothing changes
    w.scene().Lookup("button").SetActive(true);
    panel.SetActive(true);
    w.scene().Lookup("off").SetActive(true);
    // The panel's first real switch hides the button. Its own off and on under the hidden panel
    // stay silent, and showing the panel shows it again. Only the last call shows `off`.
    EXPECT_EQ(lines, (std::vector<std::string>{"hidden button", "shown button", "shown off"}));
}

TEST_F(SceneTest, KeptObjectsHearThatTheNextSceneHasLoaded) {
    struct Listener : ComponentOf<Listener> {
        void OnSceneLoaded(const std::string& name) override {
            journal->push_back("loaded " + name + " with b-thing " +
                               (scene().FindByName("b-thing") ? "built" : "missing"));
        }
    };
    w.engine().RegisterScene("A", [](Scene& s) {
        auto& keeper = s.Create("keeper");
        keeper.AddComponent<Listener>();
        s.Keep(keeper);
        s.Create("passer").AddComponent<Listener>();  // not kept: gone before the load
    });
    w.engine().RegisterScene("B", [](Scene& s) { s.Create("b-thing"); });
    w.engine().LoadScene("A");
    w.RunFrames(1);
    lines.clear();
    w.engine().LoadScene("B");
    w.RunFrames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"loaded B with b-thing built"}));
    // The frame that was run after the request does not count for B. Its count stands at zero here
    // and reaches one with the next frame.
    EXPECT_EQ(w.engine().sceneFrames(), 0);
    w.RunFrames(1);
    EXPECT_EQ(w.engine().sceneFrames(), 1);
}

TEST_F(SceneTest, RemovalsDueTogetherGoInTheOrderAskedAndTakeTheirChildrenOnce) {
    w.engine().RegisterScene("S", [](Scene&) {});
    w.engine().LoadScene("S");
    Scene& s = w.scene();
    // The id given to Farewell equals the object's name, so the journal tells which object was
    // destroyed and when.
    auto make = [&s](const char* id, GameObject* parent = nullptr) -> GameObject& {
        GameObject& o = s.Create(id, parent);
        o.AddComponent<Farewell>().id = id;
        return o;
    };
    GameObject& p = make("P");
    GameObject& c = make("C", &p);
    GameObject& a = make("A");
    GameObject& q = make("Q");
    GameObject& d = make("D", &q);
    GameObject& later = make("Later");
    GameObject& e = make("E");
    GameObject& f = make("F", &e);
    w.RunFrames(1);
    lines.clear();

    s.Remove(c);  // out of its parent before the parent goes
    s.Remove(later, 0.5f);
    s.Remove(f, 0.3f);  // goes with its parent now, and its own time never comes
    s.Remove(a);
    s.Remove(p);
    s.Remove(q);
    s.Remove(d);  // already on its way with Q
    s.Remove(e);
    w.RunFrames(1);
    // An object's components go before its children.
    EXPECT_EQ(lines, (std::vector<std::string>{"gone C", "gone A", "gone P", "gone Q", "gone D",
                                               "gone E", "gone F"}));
    ASSERT_EQ(s.objects().size(), 1u);
    EXPECT_EQ(s.objects()[0]->name, "Later");
    lines.clear();
    // F's own 0.3 seconds run out in this stretch too. F went with E long before, so its old
    // request must find nothing to do, and Later's 0.5 is the one that counts.
    w.RunSeconds(0.6);
    EXPECT_EQ(lines, (std::vector<std::string>{"gone Later"}));
    EXPECT_TRUE(s.objects().empty());
}

TEST_F(SceneTest, WaitingComponentsStartTheFrameTheyAreShownWhileOthersWakeAroundThem) {
    // Starts a copy of `tmpl` from its own Start: a component woken in the middle of the pass.
    struct Spawner : ComponentOf<Spawner> {
        GameObject* tmpl = nullptr;
        void Start() override {
            journal->push_back("start spawner");
            // A copy takes the field values the template has at that moment, so the id must be set
            // before Instantiate.
            tmpl->GetComponent<Phases>()->id = "spawned";
            scene().Instantiate(*tmpl);
        }
    };
    GameObject* tmpl = nullptr;
    // The builder runs inside LoadScene and fills in the local `tmpl`, which the helpers below
    // then use.
    w.engine().RegisterScene("S", [&tmpl](Scene& s) {
        tmpl = &s.CreateTemplate("copy");
        tmpl->AddComponent<Phases>();
        auto& panel = s.Create("panel");
        s.Create("h1", &panel).AddComponent<Phases>().id = "h1";
        s.Create("spawner").AddComponent<Spawner>().tmpl = tmpl;
        s.Create("h2", &panel).AddComponent<Phases>().id = "h2";
        s.Create("h3", &panel).AddComponent<Phases>().id = "h3";
        panel.SetActive(false);
    });
    w.engine().LoadScene("S");
    Scene& s = w.scene();
    GameObject& panel = s.Lookup("panel");
    auto copy = [&](const char* id, GameObject* parent = nullptr) {
        // Renames the template before each copy; copies made earlier keep the id they were given.
        tmpl->GetComponent<Phases>()->id = id;
        s.Instantiate(*tmpl, parent);
    };
    // The starts of one frame, in their order.
    auto frame = [&] {
        // Clearing first limits the result to one frame. Awake lines are filtered out, and
        // substr(6) cuts the prefix: "start c1" becomes "c1".
        lines.clear();
        w.RunFrames(1);
        std::vector<std::string> starts;
        for (const std::string& l : lines)
            if (l.starts_with("start ")) starts.push_back(l.substr(6));
        return starts;
    };
    using Starts = std::vector<std::string>;
    EXPECT_EQ(frame(), Starts{"spawner"}) << "the panel's components wait";
    EXPECT_EQ(frame(), Starts{"spawned"}) << "woken by a Start: its turn comes next frame";
    copy("c1");
    EXPECT_EQ(frame(), Starts{"c1"});
    copy("c2");
    copy("c3");
    EXPECT_EQ(frame(), (Starts{"c2", "c3"}));
    EXPECT_EQ(frame(), Starts{});
    copy("u", &panel);  // under the hidden panel: waits with it
    copy("c4");
    EXPECT_EQ(frame(), Starts{"c4"});
    s.Remove(s.Lookup("h2"));  // a waiting one goes
    EXPECT_EQ(frame(), Starts{});
    copy("c6");
    EXPECT_EQ(frame(), Starts{"c6"});
    panel.SetActive(true);
    copy("c5");
    // h2 was removed while waiting and is missing. c4 and c6 woke after u but have started
    // already, so u is followed directly by c5.
    EXPECT_EQ(frame(), (Starts{"h1", "h3", "u", "c5"})) << "in the order they woke";
    EXPECT_EQ(frame(), Starts{});
}

TEST_F(SceneTest, ShownInTheHierarchyFollowsEveryShowHideNewParentAndCopy) {
    GameObject* tmpl = nullptr;
    w.engine().RegisterScene("S", [&tmpl](Scene& s) {
        tmpl = &s.CreateTemplate("copy");
        s.CreateTemplateChild(*tmpl, "hiddenPart").SetActive(false);
        s.CreateTemplateChild(*tmpl, "shownPart");
    });
    w.engine().LoadScene("S");
    Scene& s = w.scene();
    // A fixed seed, and the standard fixes this generator's output, so a failing step number names
    // the same step on the next run.
    std::mt19937 rng(20261224);
    // `n` must not be zero. The pool gets its first object before anything is picked from it.
    auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
    std::vector<GameObject*> pool;
    auto add = [&pool](GameObject& o) {
        // Takes the object and its direct children, which is enough for a copy of the template:
        // its two parts lie one level down. The pointers stay good because this test removes
        // nothing.
        pool.push_back(&o);
        for (const auto& c : o.children()) pool.push_back(c.get());
    };
    for (int i = 0; i < 12; ++i) {
        std::string name = "o";  // appended, not "o" + ...: g++ 12 warns wrongly on that
        name += std::to_string(i);
        // The first object has no parent, as the pool is still empty; later ones hang under a
        // random earlier object about half the time.
        add(s.Create(name, i > 0 && rng() % 2 ? pool[pick(pool.size())] : nullptr));
    }
    // What the answer must be: every object up the line shown.
    auto shown = [](const GameObject* o) {
        for (; o; o = o->parent())
            if (!o->activeSelf()) return false;
        return true;
    };
    auto under = [](const GameObject* o, const GameObject* top) {
        for (; o; o = o->parent())
            if (o == top) return true;
        return false;
    };
    for (int step = 0; step < 3000; ++step) {
        // Asked between changes too, as the frame asks.
        for (int k = 0; k < 3; ++k) pool[pick(pool.size())]->activeInHierarchy();
        GameObject& o = *pool[pick(pool.size())];
        switch (rng() % 4) {
            case 0:
            case 1:
                o.SetActive(rng() % 2 == 0);
                break;
            case 2: {
                GameObject* parent = rng() % 4 == 0 ? nullptr : pool[pick(pool.size())];
                // `under` also holds when both are the same object. A parent at or below `o` would
                // close a loop, and the walk up in `shown` would never end.
                if (!parent || !under(parent, &o)) o.SetParent(parent);
                break;
            }
            default:
                // Checked before adding, and a copy adds three at once, so the pool can end
                // slightly above: 199 plus 3 is 202.
                if (pool.size() < 200)
                    add(rng() % 2 ? s.Instantiate(*tmpl, &o) : s.Create("new", &o));
                break;
        }
        if (step % 100 == 0) w.RunFrames(1);
        // Checks the whole pool after each step, since one switch or new parent can change the
        // answer for everything below it.
        for (const GameObject* p : pool)
            ASSERT_EQ(p->activeInHierarchy(), shown(p)) << "step " << step << ", " << p->name;
    }
}

TEST_F(SceneTest, TheLateStepFollowsEveryUpdateAndRoutineOfTheFrameAndSkipsHiddenAndRemoved) {
    struct Early : ComponentOf<Early> {
        void Start() override { StartRoutine(Tick()); }
        void Update() override { journal->push_back("update"); }
        Routine Tick() {
            for (;;) {
                // Waits before it writes, yet the first frame already holds "routine": begun in
                // Start, it gets past this wait in that frame's routine step, after the updates.
                co_await NextFrame{};
                journal->push_back("routine");
            }
        }
    };
    struct Late : ComponentOf<Late> {
        void LateUpdate() override { journal->push_back("late"); }
    };
    w.engine().RegisterScene("S", [](Scene& s) {
        s.Create("late").AddComponent<Late>();  // made first: the late step still comes last
        s.Create("early").AddComponent<Early>();
    });
    w.engine().LoadScene("S");
    w.RunFrames(2);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"update", "routine", "late", "update", "routine", "late"}));

    GameObject& late = *w.scene().FindByName("late");
    late.SetActive(false);
    lines.clear();
    w.RunFrames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"update", "routine"})) << "hidden: no late step";
    late.SetActive(true);
    // Shown again first, so that it is the removal and not the hiding that keeps LateUpdate away.
    // `late` must not be used once the frames below have run.
    w.scene().Remove(late);
    w.RunFrames(2);  // the removal's blank is dropped, never called
    lines.clear();
    w.RunFrames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"update", "routine"}));
}

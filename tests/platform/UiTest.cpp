// UI nodes: anchored layout on the portrait canvas, and presses reaching the topmost button.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Builds small UI trees under one canvas and checks where their rectangles land and which button a
// press reaches. Node places a rectangle by anchor, offset and size, and Tap queues a down and an
// up at one point. Queued events do nothing until a frame runs, so the press tests push first,
// then call RunFrames and read counters raised by the button listeners.
GameObject& Node(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                 Vec2 size) {
    auto& o = s.Create(name, parent);
    o.AddComponent<UiRect>().At(anchor, pos, size);
    return o;
}

void Tap(Engine& e, Vec2 p) {
    e.input().Push({PointerEvent::Type::Down, p});
    e.input().Push({PointerEvent::Type::Up, p});
}

// An empty scene with one UI canvas.
class Ui : public ::testing::Test {
  protected:
    void SetUp() override {
        w.engine().RegisterScene("S", [](Scene&) {});
        w.engine().LoadScene("S");
        w.scene().Create("Canvas").AddComponent<UiCanvas>();
    }
    // Has to stay declared before s, which is initialised from it.
    TestWorld w;
    Scene& s = w.scene();
    GameObject& canvas() { return *s.FindByName("Canvas"); }
};

}  // namespace

TEST(UiRectangle, OverlapsWithinAndDistanceOfCanvasRectangles) {
    const Rect r{100, 200, 300, 100};  // x 100 to 400, y 200 to 300
    struct Case {
        const char* name;
        Rect other;
        bool overlaps, within;
    };
    // A shared edge is no overlap: r ends at y 300 and the third rectangle starts there. Within
    // does accept shared edges, since a rectangle lies within itself.
    const Case cases[] = {
        {"inside", {150, 220, 50, 50}, true, false},
        {"across the right edge", {350, 220, 100, 50}, true, false},
        {"touching the bottom edge only", {150, 300, 50, 50}, false, false},
        {"beside it", {401, 200, 10, 10}, false, false},
        {"around it", {0, 0, 1080, 1920}, true, true},
        {"the same", r, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << "either way round";
        EXPECT_EQ(r.Within(c.other), c.within);
    }
    EXPECT_EQ(r.DistanceTo({250, 250}), 0) << "inside";
    EXPECT_EQ(r.DistanceTo({250, 180}), 20) << "above";
    EXPECT_EQ(r.DistanceTo({430, 250}), 30) << "to the right";
    // The nearest point is the corner (400, 300), so the distance is the root of 30 squared plus
    // 40 squared, which is 50.
    EXPECT_FLOAT_EQ(r.DistanceTo({430, 340}), 50) << "off a corner: 30 across, 40 down";
}

TEST_F(Ui, AnchoredRectanglesFollowTheirParents) {
    // The anchor is the middle of the 1080 wide canvas, x 540. With the centred pivot the left
    // edge is 540 - 500 = 40 and the top is 100 - 100 = 0.
    auto& bar = Node(s, "TopBar", &canvas(), {0.5f, 0}, {0, 100}, {1000, 200});
    bar.GetComponent<UiRect>()->pivot = {0.5f, 0.5f};
    // Anchored to the middle of the bar's left edge: x is 40 + 60 = 100, y is 0 + half of 200 =
    // 100.
    auto& icon = Node(s, "Icon", &bar, {0, 0.5f}, {60, 0}, {80, 80});
    auto& full = s.Create("Full", &canvas());
    full.AddComponent<UiRect>().Stretch();

    Rect b = bar.GetComponent<UiRect>()->CanvasRect();
    EXPECT_FLOAT_EQ(b.x, 40);
    EXPECT_FLOAT_EQ(b.y, 0);
    EXPECT_FLOAT_EQ(b.w, 1000);
    Vec2 ip = icon.GetComponent<UiRect>()->CanvasPosition();
    EXPECT_FLOAT_EQ(ip.x, 100);
    EXPECT_FLOAT_EQ(ip.y, 100);
    Rect f = full.GetComponent<UiRect>()->CanvasRect();
    EXPECT_FLOAT_EQ(f.w, 1080);
    EXPECT_FLOAT_EQ(f.h, 1920);

    // Setting a canvas position works back to the offset from the anchor: the anchor is at y 100,
    // so 300 leaves an anchoredPosition.y of 200.
    icon.GetComponent<UiRect>()->SetCanvasPosition({500, 300});
    EXPECT_FLOAT_EQ(icon.GetComponent<UiRect>()->CanvasPosition().x, 500);
    EXPECT_FLOAT_EQ(icon.GetComponent<UiRect>()->anchoredPosition.y, 200);
}

TEST_F(Ui, APressClicksTheTopmostShownButtonAndTellsTheWorldItWasTaken) {
    // Both buttons are centred on (540, 960). The lower spans x 340 to 740 and the upper 440 to
    // 640, so x 690 below hits the lower one alone.
    auto& below = Node(s, "Below", &canvas(), {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& above = Node(s, "Above", &canvas(), {0.5f, 0.5f}, {0, 0}, {200, 200});
    int belowClicks = 0, aboveClicks = 0;
    below.AddComponent<Button>().AddListener([&] { ++belowClicks; });
    above.AddComponent<Button>().AddListener([&] { ++aboveClicks; });
    // The icon has an Image but no Button, so a press on it must count for the button that is its
    // parent.
    auto& icon = Node(s, "AboveIcon", &above, {0.5f, 0.5f}, {0, 0}, {50, 50});
    icon.AddComponent<Image>();

    bool worldSawFree = false;
    Tap(w.engine(), {540, 960});  // on the icon of the upper button
    w.RunFrames(1);
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    Tap(w.engine(), {540 + 150, 960});  // only the lower button is there
    w.RunFrames(1);
    EXPECT_EQ(belowClicks, 1);

    above.SetActive(false);
    Tap(w.engine(), {540, 960});
    w.RunFrames(1);
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 2);

    w.engine().input().Push({PointerEvent::Type::Down, {10, 10}});
    // No RunFrames here: the events are taken and dispatched by hand so that overUi can be read
    // afterwards. The point (10, 10) lies outside both buttons.
    auto& events = w.engine().input().BeginFrame();  // what the world would read
    ASSERT_EQ(events.size(), 1u);
    UiEvents ui;
    ui.Dispatch(s, events);
    worldSawFree = !events[0].overUi;
    EXPECT_TRUE(worldSawFree);
}

TEST_F(Ui, ReleasingOutsideThePressedButtonDoesNotClick) {
    auto& b = Node(s, "B", &canvas(), {0.5f, 0.5f}, {0, 0}, {200, 200});
    int clicks = 0;
    b.AddComponent<Button>().AddListener([&] { ++clicks; });
    w.engine().input().Push({PointerEvent::Type::Down, {540, 960}});
    // The button spans x 440 to 640, so the pointer leaves it before the release at 900.
    w.engine().input().Push({PointerEvent::Type::Drag, {900, 960}});
    w.engine().input().Push({PointerEvent::Type::Up, {900, 960}});
    w.RunFrames(1);
    EXPECT_EQ(clicks, 0);
}

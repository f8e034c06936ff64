// Looking components up by class: by their own tag, through classes built on them, and
// through bases with no tag of their own.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Not a component, so a lookup by it must cross from one base to another. The virtual destructor
// makes it polymorphic, which the dynamic_cast in Lookup requires.
struct Listener {
    virtual ~Listener() = default;
};
struct Plain : ComponentOf<Plain> {};
struct Other : ComponentOf<Other> {};
struct Widened : ComponentOf<Widened, Plain> {};           // its own tag, built on Plain's
struct Untagged : Plain {  // Plain's tag, a class of its own
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Untagged>(*this); }
};
struct Heard : ComponentOf<Heard>, Listener {};            // a second base, untagged

// Positions in components(), with -1 for none found. LookUp and the case table fill the fields by
// position, so their order must match this one; {} means nothing found and a count of 0.
struct Found {
    int plain = -1, other = -1, widened = -1, untagged = -1, listener = -1, any = -1;
    int everyPlain = 0;
};

// By the whole object's address: a second base lies elsewhere in it.
int IndexOf(const GameObject& o, const void* c) {
    for (size_t i = 0; i < o.components().size(); ++i)
        if (dynamic_cast<const void*>(o.components()[i].get()) == c) return static_cast<int>(i);
    // A component that is not among o's own ends here too, so Lookup reports it just like none
    // found.
    return -1;
}

template <class T>
int Lookup(const GameObject& o) {
    const T* c = o.GetComponent<T>();
    return c ? IndexOf(o, dynamic_cast<const void*>(c)) : -1;
}

// The cases add no child objects, so the count covers o alone. With kWidened and kPlain it is 2,
// since a Widened is a Plain as well.
Found LookUp(const GameObject& o) {
    std::vector<Plain*> plains;
    o.GetComponentsInChildren(plains);
    return {Lookup<Plain>(o),    Lookup<Other>(o),    Lookup<Widened>(o), Lookup<Untagged>(o),
            Lookup<Listener>(o), Lookup<Component>(o), static_cast<int>(plains.size())};
}

void Expect(const Found& got, const Found& want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(got.plain, want.plain);
    EXPECT_EQ(got.other, want.other);
    EXPECT_EQ(got.widened, want.widened);
    EXPECT_EQ(got.untagged, want.untagged);
    EXPECT_EQ(got.listener, want.listener);
    EXPECT_EQ(got.any, want.any);
    EXPECT_EQ(got.everyPlain, want.everyPlain);
}

}  // namespace

TEST(ComponentLookupTest, FindsTheFirstComponentOfEachClassOrBuiltOnItOnObjectsAndTheirCopies) {
    enum Kind { kPlain, kOther, kWidened, kUntagged, kHeard };
    struct Case {
        const char* what;
        std::vector<Kind> parts;
        Found want;
    };
    // Indices follow the order of parts, as a new object must start with no components. For
    // kOther, kUntagged, Other is at 0, while Plain and Untagged both give 1: the same component
    // answers to both classes.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one of its own", {kPlain}, {0, -1, -1, -1, -1, 0, 1}},
        {"another class first", {kOther, kPlain}, {1, 0, -1, -1, -1, 0, 1}},
        {"built on it, first", {kWidened, kPlain}, {0, -1, 0, -1, -1, 0, 2}},
        {"built on it, second", {kPlain, kWidened}, {0, -1, 1, -1, -1, 0, 2}},
        {"untagged, built on it", {kOther, kUntagged}, {1, 0, -1, 1, -1, 0, 1}},
        {"through a second base", {kOther, kHeard}, {-1, 0, -1, -1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Scene& s = w.scene();
        auto fill = [&](GameObject& o) -> GameObject& {
            for (Kind k : c.parts) {
                if (k == kPlain) o.AddComponent<Plain>();
                if (k == kOther) o.AddComponent<Other>();
                if (k == kWidened) o.AddComponent<Widened>();
                if (k == kUntagged) o.AddComponent<Untagged>();
                if (k == kHeard) o.AddComponent<Heard>();
            }
            return o;
        };
        Expect(LookUp(fill(s.Create("o"))), c.want, c.what);
        // The copy must keep both order and classes to meet the same expectations. IndexOf
        // searches the copy's own components, so a pointer back into the template would give -1.
        Expect(LookUp(s.Instantiate(fill(s.CreateTemplate("t")))), c.want, c.what);
    }
}

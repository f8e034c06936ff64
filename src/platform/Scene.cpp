#include "platform/Scene.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/References.h"

namespace engine {

Scene::~Scene() {
    // Components may look at their scene while going away: drop children before roots.
    roots_.clear();
    templates_.clear();
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> obj, GameObject* parent) {
    GameObject& ref = *obj;
    ref.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(obj));
    else
        (ref.template_ ? templates_ : roots_).push_back(std::move(obj));
    return ref;
}

void Scene::Register(GameObject& obj) {
    obj.serial_ = nextSerial_++;
    awakePending_ = true;
    if (!obj.template_) objects_.push_back(&obj);
    ++revision_;
}

GameObject& Scene::Create(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    if (parent && parent->template_) obj->template_ = true;
    GameObject& ref = Adopt(std::move(obj), parent);
    Register(ref);
    return ref;
}

GameObject& Scene::CreateTemplate(std::string name) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    obj->template_ = true;
    GameObject& ref = Adopt(std::move(obj), nullptr);
    Register(ref);
    return ref;
}

GameObject& Scene::CreateTemplateChild(GameObject& parent, std::string name) {
    return Create(std::move(name), &parent);
}

std::unique_ptr<GameObject> Scene::CloneTree(const GameObject& src, CloneMap& map) {
    auto copy = std::make_unique<GameObject>(*this, src.name);
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->active_ = src.active_;
    copy->localPosition = src.localPosition;
    copy->localEulerAngles = src.localEulerAngles;
    copy->localScale = src.localScale;
    map[&src] = copy.get();
    Register(*copy);
    for (auto& c : src.components_) copy->Attach(c->Clone());
    for (auto& child : src.children_) {
        auto cc = CloneTree(*child, map);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& tmpl, Vec3 position, Vec3 euler,
                               GameObject* parent) {
    GameObject& obj = Instantiate(tmpl, parent);
    obj.SetPosition(position);
    obj.localEulerAngles = euler;
    if (parent) obj.SetYaw(euler.y);
    return obj;
}

GameObject& Scene::Instantiate(const GameObject& tmpl, GameObject* parent) {
    CloneMap map;
    const bool pendingBefore = awakePending_;
    auto copy = CloneTree(tmpl, map);
    // A copy made while the scene runs wakes below, whole: it gives the next frame's wake-up
    // nothing to do, and that frame need not walk every object of the scene for it. Whatever
    // its components make on the way raises the flag again.
    if (!building) awakePending_ = pendingBefore;
    GameObject& ref = Adopt(std::move(copy), parent);
    std::vector<Component*> all;
    ref.GetComponentsInChildren(all);
    const References refs(map);
    for (Component* c : all) c->VisitReferences(refs);
    for (Component* c : all) c->OnCopied();
    if (!building) AwakeTree(ref);
    return ref;
}

void Scene::Wake(GameObject& obj) {
    // Index loop: an Awake may add components, which wake in their turn.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.awoken_) continue;
        c.awoken_ = true;
        engine_.Awoken(c);
        c.Awake();
    }
}

void Scene::AwakeTree(GameObject& obj) {
    Wake(obj);
    for (size_t i = 0; i < obj.children_.size(); ++i) AwakeTree(*obj.children_[i]);
}

void Scene::AwakePending() {
    if (!awakePending_) return;  // nothing new: no need to look at every object
    awakePending_ = false;
    // Index loop: an Awake may create further objects, which wake in their turn.
    for (size_t i = 0; i < objects_.size(); ++i) Wake(*objects_[i]);
}

void Scene::Remove(GameObject& obj, float delay) {
    if (obj.template_ || obj.removed_) return;
    removals_.push_back({&obj, engine_.time().time + delay});
    if (delay <= 0) obj.removed_ = true;
}

void Scene::Keep(GameObject& root) {
    if (root.parent_) root.SetParent(nullptr);
    root.kept_ = true;
}

GameObject* Scene::FindByName(const std::string& name) const {
    for (GameObject* o : objects_)
        if (!o->removed_ && o->name == name) return o;
    return nullptr;
}

namespace {

// Up to two matches of `name` below `under` (children before grandchildren of later children:
// depth first, as the tree is built).
void CollectNamed(const GameObject& under, std::string_view name, std::vector<GameObject*>& out) {
    for (const auto& c : under.children()) {
        if (out.size() >= 2) return;
        if (c->removed()) continue;
        if (c->name == name) out.push_back(c.get());
        CollectNamed(*c, name, out);
    }
}

}  // namespace

std::string Scene::PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

GameObject* Scene::TryLookup(std::string_view path) const {
    GameObject* at = nullptr;
    size_t from = 0;
    while (from <= path.size()) {
        const size_t slash = std::min(path.find('/', from), path.size());
        const std::string_view name = path.substr(from, slash - from);
        if (name.empty()) throw LookupError("'" + std::string(path) + "' has an empty name in it");
        std::vector<GameObject*> found;
        if (!at) {
            for (GameObject* o : objects_)
                if (!o->removed_ && o->name == name && found.size() < 2) found.push_back(o);
        } else {
            CollectNamed(*at, name, found);
        }
        if (found.empty()) return nullptr;
        if (found.size() > 1)
            throw LookupError("'" + std::string(path) + "' is ambiguous: both " +
                              PathOf(*found[0]) + " and " + PathOf(*found[1]) + " match '" +
                              std::string(name) + "'");
        at = found[0];
        from = slash + 1;
    }
    return at;
}

GameObject& Scene::Lookup(std::string_view path) const {
    if (GameObject* o = TryLookup(path)) return *o;
    throw LookupError("no object '" + std::string(path) + "' in scene " + name_);
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

namespace {
void CollectTree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (auto& c : o.children()) CollectTree(*c, out);
}
}  // namespace

void Scene::Destroy(GameObject& obj) {
    std::vector<GameObject*> doomed;
    CollectTree(obj, doomed);
    for (GameObject* d : doomed) {
        d->removed_ = true;
        engine_.Forget(*d);
    }
    // The doomed are the removed objects with `obj` up their line: no set to build, and most
    // objects are passed over on their flag alone.
    auto doomedOne = [&obj](const GameObject* o) {
        if (!o->removed_) return false;
        for (; o; o = o->parent_)
            if (o == &obj) return true;
        return false;
    };
    std::erase_if(objects_, doomedOne);
    // Blanked, not erased: FlushRemovals holds a place in the list (see there).
    for (PendingRemoval& r : removals_)
        if (r.obj && doomedOne(r.obj)) r.obj = nullptr;
    auto& list = obj.parent_ ? obj.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &obj; });
    std::unique_ptr<GameObject> hold;
    if (it != list.end()) {
        hold = std::move(*it);
        list.erase(it);
    }
    ++revision_;
}

void Scene::FlushRemovals(double now) {
    // One pass in the list's order. Destroy blanks the entries of what it takes, wherever they
    // stand, so no entry moves and nothing before `i` needs looking at again; entries added on
    // the way come at the end and are reached in turn.
    bool destroyed = false;
    for (size_t i = 0; i < removals_.size(); ++i) {
        if (!removals_[i].obj || removals_[i].at > now + 1e-9) continue;
        Destroy(*removals_[i].obj);  // blanks this entry and any of its subtree
        destroyed = true;
    }
    if (destroyed) DropBlankRemovals();
}

void Scene::DropBlankRemovals() {
    std::erase_if(removals_, [](const PendingRemoval& r) { return r.obj == nullptr; });
}

void Scene::Clear() {
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (!r->kept_) doomed.push_back(r.get());
    for (GameObject* d : doomed) Destroy(*d);
    DropBlankRemovals();
    templates_.clear();
    panels_.Clear();
    ++revision_;
}

}  // namespace engine

/*
 * Lists the controls on the active canvas trees, each with a look-up path that leads back to it
 * alone. `ShownControls` starts a walk at each canvas root, and the walk asks `UniquePath` for a
 * name, which tests its candidates against the scene itself. Nothing is kept between calls, so a
 * path holds only as long as the names and the tree stay as they were.
 */
#include "platform/UiControls.h"

#include "platform/Scene.h"

namespace engine {

namespace {

// Finding a different object counts as failure too, not just finding none.
bool Finds(const Scene& scene, const std::string& path, const GameObject& o) {
    try {
        return scene.TryLookup(path) == &o;
    } catch (const LookupError&) {
        return false;  // ambiguous
    }
}

// Starts at the parent, so a button does not count as inside itself; a label within one is
// represented by its button.
bool InsideButton(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p->GetComponent<Button>()) return true;
    return false;
}

void Walk(const Scene& scene, GameObject& o, std::vector<ShownControl>& out) {
    if (!o.activeSelf()) return;
    const auto* text = o.GetComponent<Text>();
    const bool control =
        o.GetComponent<Button>() || (text && !text->text.empty() && !InsideButton(o));
    // A control without a path is skipped, but its children are still visited.
    if (control && o.GetComponent<UiRect>())
        if (std::string path = UniquePath(scene, o); !path.empty()) out.push_back({&o, path});
    for (const auto& c : o.children()) Walk(scene, *c, out);
}

}  // namespace

std::optional<Rect> ControlBox(const GameObject& o) {
    const auto* rect = o.GetComponent<UiRect>();
    if (!rect) return std::nullopt;
    return rect->CanvasRect();
}

std::string UniquePath(const Scene& scene, const GameObject& o) {
    if (Finds(scene, o.name, o)) return o.name;
    // One ancestor's name in front, the nearest first: "MissionPanel1/ClaimBut".
    for (const GameObject* a = o.parent(); a; a = a->parent())
        if (std::string path = a->name + "/" + o.name; Finds(scene, path, o)) return path;
    // Else every name from the top down.
    std::string path = Scene::PathOf(o);
    // Even the full path has to pass the look-up; the empty result makes `Walk` leave the control
    // out.
    return Finds(scene, path, o) ? path : std::string();
}

std::vector<ShownControl> ShownControls(const Scene& scene) {
    std::vector<ShownControl> out;
    for (GameObject* root : scene.roots())
        if (root->GetComponent<UiCanvas>()) Walk(scene, *root, out);
    return out;
}

}  // namespace engine

#pragma once
// The controls a player (or a script) meets on the screen: the shown buttons and named texts,
// each by the shortest name or path that finds it alone, and the box each takes on the canvas.
#include <optional>
#include <string>
#include <vector>

#include "platform/Ui.h"

namespace engine {

class Scene;

struct ShownControl {
    GameObject* object = nullptr;
    std::string
        path;  // the shortest look-up that finds it alone: "AdButton", "MissionPanel1/ClaimBut"
};

// The box of a UI node on the canvas (1080 wide, CanvasHeight() tall), where a press finds it;
// nothing for an object that is no UI node.
std::optional<Rect> ControlBox(const GameObject& o);

// Every shown button and every shown named text outside a button, in tree order; a control
// no path tells apart from another is left out.
std::vector<ShownControl> ShownControls(const Scene& scene);

// The shortest look-up path that finds `o` alone in `scene`, empty when none does.
std::string UniquePath(const Scene& scene, const GameObject& o);

}  // namespace engine

#include "render/MovingStatics.h"

#include <utility>

#include "platform/Engine.h"
#include "scenes/Looks.h"

void MovingStatics::Update(const engine::Scene& scene) {
    const engine::Tweens& tweens = scene.engine().tweens();
    // Built afresh from the scene's objects each frame, so that a building removed with its
    // scene is dropped with it.
    std::unordered_map<const engine::GameObject*, int> still;
    bool released = false;
    shown_.clear();
    for (const engine::GameObject* o : scene.objects()) {
        if (!o->GetComponent<BuildingLook>()) continue;
        const bool moving = tweens.Count(*o) > 0;
        auto held = still_.find(o);
        if (!moving && held == still_.end()) continue;
        int frames = moving ? 0 : held->second + 1;
        // Settled: one a frame joins the cache.
        if (frames >= kStillFrames && !released) {
            released = true;
            continue;
        }
        still[o] = frames;
        if (o->activeInHierarchy()) shown_.push_back(o);
    }
    still_ = std::move(still);
}

bool MovingStatics::HeldBack(const engine::GameObject& o) const {
    return still_.count(&o) > 0;
}

#include "scenes/GameBindings.h"

#include <functional>
#include <string>

#include "platform/Engine.h"
#include "progress/GameProgress.h"
#include "scenes/Hud.h"

namespace {

struct Binding {
    const char* control;  // the object name of the button
    std::function<void(const Hud&)> call;
};

GameProgress& Progress() {
    return *GameProgress::instance;
}

// The table: read it as "pressing <control> does <call>".
const Binding kBindings[] = {
    {"LevelUpButton",
     [](const Hud& hud) {
         hud.LevelUpPanel->SetActive(true);
         Progress().SetLevelUpBonus();
     }},
    {"TakeLevelUpBut", [](const Hud&) { Progress().NextLevel(1); }},
    {"AdLevelUpBut", [](const Hud&) { Progress().NextLevelWithAd(); }},
};

}  // namespace

void BindGameControls(engine::Scene& scene, const Hud& hud) {
    for (const Binding& b : kBindings) {
        engine::GameObject* o = scene.FindByName(b.control);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        button->RemoveAllListeners();
        // The HUD is a set of pointers into the scene: copy it into the listener.
        button->AddListener([call = b.call, hud] { call(hud); });
    }
}

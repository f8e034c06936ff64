#pragma once
// The save code's buttons on the settings card ("ExportBut", "ImportBut") and the panel that
// shows a code or what a pasted one holds ("SaveCodePanel", with "SaveImportConfirmBut").
#include "saves/SaveCodeSystem.h"
#include "scenes/ControlBindings.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The two buttons side by side at `y` from the top of `card`.
void BuildSaveCodeButtons(engine::GameObject& card, float y);
// The panel, hidden, under `canvas`, above the settings panel built before it.
SaveCodeView BuildSaveCodePanel(engine::GameObject& canvas);
void AddSaveCodeSystem(engine::Scene& scene, const SaveCodeView& view);
BindingTable SaveCodeBindings(SaveCodeSystem& codes);

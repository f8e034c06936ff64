#pragma once
// The save code's buttons on the settings card ("ExportBut", "ImportBut", "BackupsBut") and the
// panel that shows a code, what a pasted code or a backup holds, or the backups to restore
// ("SaveCodePanel", with "RestoreBut1" .. "RestoreBut5" and "SaveImportConfirmBut").
#include "saves/SaveCodeSystem.h"
#include "scenes/ControlBindings.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The three buttons side by side at `y` from the top of `card`.
void BuildSaveCodeButtons(engine::GameObject& card, float y);
// The panel, hidden, under `canvas`, above the settings panel built before it.
SaveCodeView BuildSaveCodePanel(engine::GameObject& canvas);
void AddSaveCodeSystem(engine::Scene& scene, const SaveCodeView& view);
BindingTable SaveCodeBindings(SaveCodeSystem& codes);

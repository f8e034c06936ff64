#pragma once
// The settings on the city screen: their button, and the panel of three switches (sounds,
// music, vibration), each a track with a sliding knob.
#include "settings/SettingsView.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The settings button ("SettingsBut"), under `canvas`.
engine::GameObject& BuildSettingsButton(engine::GameObject& canvas);
// The panel, hidden, under `canvas`; its backdrop covers what was built before it.
SettingsView BuildSettingsPanel(engine::GameObject& canvas);
// The settings of the scene with their controls. The panel blocks taps on the city like the
// others.
void AddSettingsSystem(engine::Scene& scene, const SettingsView& view);

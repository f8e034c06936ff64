#pragma once
// The missions window of the city screen: three mission panels, the all-done sign, the missions
// button with its ready badge, and the flying-gem and shine templates.
#include <array>

#include "missions/MissionsView.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class MissionsSystem;

// Builds the window and the missions button under `canvas`. Without the gem counter's icon a
// stand-in spot where the top bar keeps it receives the flying gems.
MissionsView BuildMissionsWindow(engine::Scene& scene, engine::GameObject& canvas,
                                 engine::GameObject* mainGemImg = nullptr);

// Hands the window's controls to the missions manager.
void ConnectMissionsWindow(MissionsSystem& missions, const MissionsView& view);

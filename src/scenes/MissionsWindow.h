#pragma once
// The missions window of the city screen: three mission panels, the all-done sign, the missions
// button with its ready badge, and the flying-gem and shine templates.
#include <array>

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

class MissionsSystem;

struct MissionsWindowParts {
    engine::GameObject* MissionsWindow = nullptr;      // the dim backdrop; hidden at start
    engine::GameObject* missionsBackground = nullptr;  // children: title, close, 3 panels, sign
    std::array<engine::GameObject*, 3> panels{};
    engine::GameObject* AllDoneSign = nullptr;
    engine::GameObject* CloseBut = nullptr;
    engine::GameObject* MissionsBut = nullptr;  // on the city screen; opens the window
    engine::GameObject* CompletedMissionsCountBG = nullptr;
    engine::Text* CompletedMissionsCountText = nullptr;
    engine::GameObject* MainGemImg = nullptr;  // the gem counter's icon, or a stand-in spot
    engine::GameObject* flyingGemTemplate = nullptr;
    engine::GameObject* shineTemplate = nullptr;
};

// Builds the window and the missions button under `canvas`. Without the gem counter's icon a
// stand-in spot where the top bar keeps it receives the flying gems.
MissionsWindowParts BuildMissionsWindow(engine::Scene& scene, engine::GameObject& canvas,
                                        engine::GameObject* mainGemImg = nullptr);

// Hands the window's parts to the missions manager and binds the missions button to it.
void ConnectMissionsWindow(MissionsSystem& missions, const MissionsWindowParts& parts);

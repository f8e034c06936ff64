#pragma once
// The missions window's controls as the missions manager uses them, handed over by the scene
// that builds the window: the manager never looks a control up by position.
#include <array>

#include "ads/AdOffer.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class GetMissionID;

// One of the three mission panels.
struct MissionPanelView {
    engine::GameObject* panel = nullptr;
    engine::Text* MissionText = nullptr;
    engine::Image* ProgressFill = nullptr;  // the bar's fill
    engine::Text* ProgressText = nullptr;   // "3/51"
    engine::Image* StarImg = nullptr;
    engine::GameObject* ReachedMark = nullptr;  // shown when the target is reached
    engine::GameObject* ClaimBut = nullptr;
    AdOffer skipOffer;                // ad: the skip button, tinted by whether an ad is ready
    GetMissionID* ClaimID = nullptr;  // the mission each button stands for at the moment
    GetMissionID* SkipID = nullptr;
    engine::GameObject* GemAmountText = nullptr;  // the reward label, fixed in the scene
    engine::GameObject* GemImg = nullptr;
};

struct MissionsView {
    static constexpr int kPanels = 3;
    engine::GameObject* MissionsWindow = nullptr;      // the dim backdrop; hidden at start
    engine::GameObject* missionsBackground = nullptr;  // the card the panels sit on
    std::array<MissionPanelView, kPanels> panels{};
    engine::GameObject* AllDoneSign = nullptr;
    engine::GameObject* CloseBut = nullptr;
    engine::GameObject* MissionsBut = nullptr;  // on the city screen; opens the window
    engine::GameObject* CompletedMissionsCountBG = nullptr;
    engine::Text* CompletedMissionsCountText = nullptr;
    engine::GameObject* MainGemImg = nullptr;  // where the flying gems go
    const engine::GameObject* flyingGemTemplate = nullptr;
    const engine::GameObject* shineTemplate = nullptr;
};

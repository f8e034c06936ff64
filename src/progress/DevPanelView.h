#pragma once
// The controls of the developer panel, opened with the F12 key: a level-up whatever the bar
// shows, and a reset of every stored key.
namespace engine {
class GameObject;
}

struct DevPanelView {
    engine::GameObject* panel = nullptr;
    engine::GameObject* QuickProgressBut = nullptr;
    engine::GameObject* ResetProgressBut = nullptr;
    engine::GameObject* DevPanelCloseBut = nullptr;
};

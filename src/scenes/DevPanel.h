#pragma once
// The developer panel, opened with the F12 key: a level-up whatever the bar shows, and a reset
// of every stored key.
namespace engine {
class GameObject;
}
class UIManager;

struct DevPanel {
    engine::GameObject* panel = nullptr;
    engine::GameObject* QuickProgressBut = nullptr;
    engine::GameObject* ResetProgressBut = nullptr;
    engine::GameObject* DevPanelCloseBut = nullptr;
};

DevPanel BuildDevPanel(engine::GameObject& canvas);
void ConnectDevPanel(UIManager& ui, const DevPanel& panel);

#pragma once
// The golden-metro panel: the bonus for catching the golden train, taken as it is or doubled by
// an advertisement.
namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UIManager;

struct GoldMetroPanelView {
    engine::GameObject* GoldMetroPanel = nullptr;
    engine::Text* GoldMetroBonusText = nullptr;
    engine::Text* AdGoldMetroBonusText = nullptr;
    engine::GameObject* GoldMetroBut = nullptr;
    engine::GameObject* AdGoldMetroBut = nullptr;
};

// Builds the panel, hidden, under `canvas`; its backdrop covers what was built before it.
GoldMetroPanelView BuildGoldMetroPanel(engine::GameObject& canvas);
void ConnectGoldMetroPanel(UIManager& ui, const GoldMetroPanelView& panel);

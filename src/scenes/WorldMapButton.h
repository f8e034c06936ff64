#pragma once
// The world-map button of the city screen, with the badge that counts what is ready on the map.
namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UIManager;

struct WorldMapButton {
    engine::GameObject* WorldMapBut = nullptr;
    engine::GameObject* WorldMapCounterImg = nullptr;
    engine::Text* WorldMapCounterText = nullptr;
};

WorldMapButton BuildWorldMapButton(engine::GameObject& canvas);
void ConnectWorldMapButton(UIManager& ui, const WorldMapButton& button);

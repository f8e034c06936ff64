#pragma once
// The city screen's shown-everywhere controls that the city screen keeps up to date: the profit
// multiplier under the gem counter ("x1.02", shown while above 1) and the world-map button with
// the badge that counts what is ready on the map.
namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct CityHudView {
    engine::GameObject* ProfitMultiplyerPan = nullptr;
    engine::Text* moneyCoeffText = nullptr;
    engine::GameObject* WorldMapBut = nullptr;
    engine::GameObject* WorldMapCounterImg = nullptr;
    engine::Text* WorldMapCounterText = nullptr;
};

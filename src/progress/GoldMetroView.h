#pragma once
// The controls of the golden-metro panel, built by the scene and handed to the city screen: the
// bonus for catching the golden train, taken as it is or doubled by an advertisement.
namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct GoldMetroView {
    engine::GameObject* GoldMetroPanel = nullptr;
    engine::Text* GoldMetroBonusText = nullptr;
    engine::Text* AdGoldMetroBonusText = nullptr;
    engine::GameObject* GoldMetroBut = nullptr;
    engine::GameObject* AdGoldMetroBut = nullptr;
};

#pragma once
// The controls of the offline bonus panel, built by the scene and handed to the offline
// earnings: the panel, its amount, how long the player was away, and the two take buttons.
namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct OfflineBonusView {
    engine::GameObject* BonusPanel = nullptr;
    engine::Text* bonusText = nullptr;  // the plain amount ("OfflineBonusText")
    engine::Text* awayText = nullptr;   // how long the player was away
    engine::GameObject* GetEarnButton = nullptr;
    engine::GameObject* AdButton = nullptr;
    engine::Text* AdBonusText = nullptr;  // the advertisement button's text: twice the amount
};

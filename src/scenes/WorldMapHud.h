#pragma once
// The map screen's top bar: the way back to the city, the cash and the gems.
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

struct MapHud {
    engine::GameObject* HomeBut = nullptr;
    engine::Image* HomeCityImg = nullptr;
    engine::Text* MoneyText = nullptr;
    engine::Text* GemsText = nullptr;
};

MapHud BuildMapHud(engine::GameObject& canvas);

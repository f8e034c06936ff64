#pragma once
// The level keeper: the player's level and the selected city, game-wide for one run of the app;
// at the city scene's creation it chooses and creates the city.
#include <array>
#include <cstdint>
#include <string>

#include "economy/GameData.h"
#include "economy/GameState.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class LevelSystem : public engine::ComponentOf<LevelSystem> {
  public:
    // The city the city scene shows (0 to 11) and the player's level; both outlive a scene.
    // They are the economy's state, which the prices read; these names are the callers'.
    static inline int32_t& SelectedCity = GameState::SelectedCity;
    static inline int32_t& Level = GameState::Level;

    std::array<const engine::GameObject*, GameData::kCities> Cities{};  // the city templates
    engine::Text* LevelText = nullptr;
    engine::Image* CityImg = nullptr;
    std::array<std::string, GameData::kCities> CitiesSprites{};

    // First start-up phase: choose the city, create it, rebuild its roads, load the level. The
    // scene's city set-up (a CitySetup), when it has one, says which city it is.
    void Awake() override;
    void LevelUpdate(int a);

    // Back to the values of a new process.
    static void ResetStatics();

  private:
    void ShowLevel();
};

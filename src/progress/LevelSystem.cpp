#include "progress/LevelSystem.h"

#include <algorithm>
#include <cstdint>

#include "economy/GameData.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "progress/CitySetup.h"

void LevelSystem::Awake() {
    if (auto* city = scene().FindObjectOfType<CitySetup>()) {
        SelectedCity = city->CityId();
    } else {
        SelectedCity = prefs().GetInt(PrefKeys::SelectedCity, 0);
        // A stored city outside the game would index past the templates: open the first city.
        if (SelectedCity < 0 || SelectedCity >= GameData::kCities || !Cities[SelectedCity])
            SelectedCity = 0;
        if (Cities[SelectedCity]) scene().Instantiate(*Cities[SelectedCity]);
    }
    if (auto* city = scene().FindObjectOfType<CitySetup>()) city->RebuildRoads();
    Level = prefs().GetInt(PrefKeys::Level, 1);
    ShowLevel();
    if (CityImg && SelectedCity >= 0 && SelectedCity < GameData::kCities)
        CityImg->sprite = CitiesSprites[SelectedCity];
}

void LevelSystem::LevelUpdate(int a) {
    // Saturating: a stored level near the top of the int range must not wrap to negative.
    Level = static_cast<int32_t>(std::clamp<int64_t>(int64_t{Level} + a, INT32_MIN, INT32_MAX));
    prefs().SetInt(PrefKeys::Level, Level);
    ShowLevel();
}

void LevelSystem::ShowLevel() {
    if (LevelText) LevelText->text = "level " + std::to_string(Level);
}

void LevelSystem::ResetStatics() {
    GameState::ResetStatics();
}

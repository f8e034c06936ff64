#include "progress/LevelSystem.h"

#include <algorithm>
#include <cstdint>

#include "economy/PrefKeys.h"
#if __has_include("lines/LevelController.h")
#include "lines/LevelController.h"
#include "lines/TrainSpawner.h"
#define LOOPLINE_HAS_LINES 1
#endif
#include "platform/Engine.h"
#include "platform/Path.h"

int32_t LevelSystem::SelectedCity = 0;
int32_t LevelSystem::Level = 0;

void LevelSystem::Awake() {
#ifdef LOOPLINE_HAS_LINES
    if (auto* city = scene().FindObjectOfType<LevelController>()) {
        SelectedCity = city->CityID;
    } else {
        SelectedCity = prefs().GetInt(PrefKeys::SelectedCity, 0);
        // A stored city outside the game would index past the templates: open the first city.
        if (SelectedCity < 0 || SelectedCity >= kCities || !Cities[SelectedCity]) SelectedCity = 0;
        if (Cities[SelectedCity]) scene().Instantiate(*Cities[SelectedCity]);
    }
    if (auto* city = scene().FindObjectOfType<LevelController>())
        for (TrainSpawner* spawner : city->trainSpawners)
            if (spawner && spawner->gameObject().childCount() > 0)
                if (auto* road =
                        spawner->gameObject().GetChild(0)->GetComponent<engine::RoadStrip>())
                    road->Build();
#endif
    Level = prefs().GetInt(PrefKeys::Level, 1);
    ShowLevel();
    if (CityImg && SelectedCity >= 0 && SelectedCity < kCities)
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
    SelectedCity = 0;
    Level = 0;
}

#pragma once
// The map's city buttons, one over each city on the overlay that glides with the camera: the
// city's name and one of three faces (owned, locked by level, for sale).
#include <array>

#include "economy/GameData.h"
#include "worldmap/WorldMapView.h"

namespace engine {
class GameObject;
}
struct WorldMapContent;
struct CityContent;

// Builds CityButton0 .. CityButton11 under `overlay`, each above its city's marker. The
// overlay's top edge stands `overlayAtDepth0` above the screen while the camera is at depth 0.
std::array<CityButtonView, GameData::kCities> BuildCityButtons(
    engine::GameObject& overlay, const WorldMapContent& map, const std::vector<CityContent>& cities,
    float overlayAtDepth0);

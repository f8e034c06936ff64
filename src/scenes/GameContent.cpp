/*
 * Loads each content kind on first use; asking for the map can load the cities too.
 */
#include "scenes/GameContent.h"

const std::vector<CityContent>& GameContent::Cities() {
    if (!cities_) cities_ = LoadAllCities(folder_ / "cities");
    return *cities_;
}

const WorldMapContent& GameContent::Map() {
    if (!map_) {
        const std::filesystem::path file = folder_ / "map.json";
        WorldMapContent map = LoadWorldMap(file);
        CheckLandmarksCoverAttractions(map, file.string(), Cities());
        // Stored only after the check, so a throw leaves map_ empty and the next call reads again.
        map_ = std::move(map);
    }
    return *map_;
}

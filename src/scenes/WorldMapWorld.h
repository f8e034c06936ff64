#pragma once
// The ground of the world map built from its content: land and sea, the cities with their
// markers, trees and landmarks, the roads, the sea routes, the camera, and the templates of the
// ships, the birds and the gem train's model.
#include <array>
#include <vector>

#include "economy/GameData.h"
#include "platform/Math.h"
#include "worldmap/WorldMapView.h"

namespace engine {
class GameObject;
class Path;
class Scene;
}  // namespace engine
struct CityContent;
struct GroundPoint;
struct WorldMapContent;

namespace map_layout {
// World units per canvas pixel: the screen shows the map's 216 units across.
inline constexpr float kUnitsPerPixel = 0.2f;
// The camera looks this far up the map from where it stands, as a tilted camera would.
inline constexpr float kLensAhead = 172.8f;
inline constexpr float kRoadWidth = 4.4f;
inline constexpr float kGemTrainLength = 6, kGemTrainWidth = 3;

// Where a ground point lies on the overlay of city buttons (its top left is the origin), for an
// overlay that follows the camera at one canvas pixel per pixel of the map.
engine::Vec2 OverlayPoint(GroundPoint p, float overlayAtDepth0);
}  // namespace map_layout

struct MapWorld {
    engine::GameObject* cameraRig = nullptr;  // moved along the map's depth
    engine::GameObject* decorations = nullptr;
    std::array<CityDotView, GameData::kCities> dots{};
    std::vector<engine::GameObject*> roads;
    std::vector<engine::Path*> roadPaths;
    std::array<engine::GameObject*, GameData::kCities> trees{};
    std::array<engine::GameObject*, GameData::kCities> landmarks{};
    std::vector<engine::Path*> seaRoutes;
    std::vector<const engine::GameObject*> shipTemplates;
    const engine::GameObject* birdTemplate = nullptr;
    const engine::GameObject* gemTrainTemplate = nullptr;
    float cameraMaxDepth = 0;
};

MapWorld BuildMapWorld(engine::Scene& scene, const WorldMapContent& map,
                       const std::vector<CityContent>& cities);

#pragma once
// The map scene "WorldMap": the map's ground, its city buttons on an overlay that glides with the
// camera, the gem train's panel, the top bar, the managers, and their bindings.
namespace engine {
class Scene;
}
class GameContent;

void BuildWorldMapScene(engine::Scene& scene, GameContent& content);

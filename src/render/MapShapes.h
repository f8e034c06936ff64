#pragma once
// The drawings of the things of the world map, in canvas units through a view of the map: the
// camera's for what moves, a tile's own for the ground kept in bitmaps.
#include <vector>

#include "platform/Math.h"
#include "platform/ScreenShape.h"

class Canvas;
class MapGroundLook;
class MapRoadLook;
class MapCityLook;
class CityDotLook;
class SelectionMarkLook;
class TreeLook;
class ShipLook;
class BirdLook;
namespace engine {
class GameObject;
class RoadStrip;
}  // namespace engine

// Which ground point the canvas shows where: x across from `centreX` at the canvas's middle,
// depth `centreZ` at canvas height `centreY`, `unitsPerPixel` world units to the canvas unit.
struct MapView {
    float centreX = 0, centreZ = 0, centreY = engine::CanvasHeight() / 2;
    float unitsPerPixel = 0.2f;

    // Heights lean up the screen, as they do in the city.
    engine::Vec2 At(engine::Vec3 world) const;
    float Units(float worldUnits) const { return worldUnits / unitsPerPixel; }
    // The depth shown at canvas height y.
    float DepthAt(float y) const { return centreZ + (centreY - y) * unitsPerPixel; }
};

class MapShapes {
  public:
    MapShapes(Canvas& c, const MapView& view) : c_(c), v_(view) {}

    // The sea, the shallows and beaches along the coasts, the land, lakes and woods, over the
    // canvas rows from y0 to y1.
    void Ground(const MapGroundLook& g, float y0, float y1);
    void Road(const engine::RoadStrip& r, const MapRoadLook& look);
    void CityPlace(const engine::GameObject& o, const MapCityLook& look);

    void Dot(const engine::GameObject& o, const CityDotLook& look);
    void DotAt(engine::Vec2 p, const CityDotLook& look);
    float DotReach(const CityDotLook& look) const;
    // The ring round the selected city; `pulse` makes it beat, in kBeats steps.
    static constexpr int kBeats = 16;
    static float Beat(bool pulse, double realtime);
    void Selection(const engine::GameObject& o, const SelectionMarkLook& look, bool pulse,
                   double realtime);
    void SelectionAt(engine::Vec2 p, const SelectionMarkLook& look, float beat);
    float SelectionReach(const SelectionMarkLook& look) const;
    void Tree(const engine::GameObject& o, const TreeLook& look);
    // A tree of `scale` with its foot at canvas point `p`, and how far its drawing reaches.
    void TreeAt(engine::Vec2 p, const TreeLook& look, float scale);
    float TreeReach(const TreeLook& look, float scale) const;
    void Ship(const engine::GameObject& o, const ShipLook& look);
    void BirdShadow(const engine::GameObject& o, const BirdLook& look);
    void Bird(const engine::GameObject& o, const BirdLook& look, double realtime);

  private:
    void Polygon(const std::vector<engine::Vec3>& pts);
    void Fields(const MapGroundLook& g, float zLow, float zHigh);
    Canvas& c_;
    MapView v_;
};

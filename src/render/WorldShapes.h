#pragma once
// The drawings of the things of the city, in canvas units through the camera.
#include <functional>
#include <vector>

#include "platform/Math.h"

class Canvas;
class TrainLook;
class StationLook;
class CityGround;
class BuildingLook;
class TextStamps;
namespace engine {
class Camera;
class GameObject;
class ParticleEffect;
class RoadStrip;
class WorldText;
}  // namespace engine

// A box on the canvas, in canvas units.
struct CanvasBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class WorldShapes {
  public:
    WorldShapes(Canvas& c, const engine::Camera& cam);
    // With `wanted`, only the city blocks, water and parks whose boxes it accepts are drawn.
    void Ground(const CityGround& g, const std::function<bool(const CanvasBox&)>& wanted = {});
    void Road(const engine::RoadStrip& r);
    void Building(const engine::GameObject& o, const BuildingLook& b);
    void Station(const engine::GameObject& o, const StationLook& s);
    void Train(const engine::GameObject& o, const TrainLook& t, double realtime);
    void Effect(const engine::GameObject& o, const engine::ParticleEffect& p, double realtime);
    // With `stamps`, the text is copied from a bitmap kept there (`pixelScale` device pixels to
    // the canvas unit).
    void Text(const engine::GameObject& o, const engine::WorldText& t, TextStamps* stamps = nullptr,
              float pixelScale = 1);

    // The pieces of those two, for drawing them once into a bitmap: a station's marker about
    // the origin, a train's body about the origin with its nose towards +x.
    void StationMarker(const StationLook& s, float scale);
    void TrainBody(const TrainLook& t, double realtime);
    // How far from its centre a marker or a body (with its shadow) may reach, in canvas units.
    float StationReach(float scale) const;
    float TrainReach(const TrainLook& t) const;
    // The angle on the canvas, in degrees clockwise from +x, that the train's nose points to.
    static float TrainHeading(const engine::GameObject& o, const TrainLook& t);

    // How far the drawings of the static city reach, so that a part of it can be drawn again
    // with just what touches it: a road from its centre line, a building all round.
    float RoadReach(float roadWidth) const;
    CanvasBox BuildingBox(const engine::GameObject& o, const BuildingLook& b) const;

    // Where a point of the world lands on the canvas.
    engine::Vec2 At(engine::Vec3 world) const;
    // The same drawings onto another canvas, seen by the same camera.
    WorldShapes On(Canvas& other) const { return WorldShapes(other, cam_); }

  private:
    float Units(float worldUnits) const;
    void Polygon(const std::vector<engine::Vec3>& pts);
    CanvasBox PolygonBox(const std::vector<engine::Vec3>& pts, float reach) const;
    Canvas& c_;
    const engine::Camera& cam_;
};

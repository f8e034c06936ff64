#pragma once
// The drawings of the things of the city, in canvas units through the camera.
#include <vector>

#include "platform/Math.h"

class Canvas;
class TrainLook;
class StationLook;
class CityGround;
class BuildingLook;
namespace engine {
class Camera;
class GameObject;
class ParticleEffect;
class RoadStrip;
class WorldText;
}  // namespace engine

class WorldShapes {
public:
    WorldShapes(Canvas& c, const engine::Camera& cam);
    void Ground(const CityGround& g);
    void Road(const engine::RoadStrip& r);
    void Building(const engine::GameObject& o, const BuildingLook& b);
    void Station(const engine::GameObject& o, const StationLook& s);
    void Train(const engine::GameObject& o, const TrainLook& t, double realtime);
    void Effect(const engine::GameObject& o, const engine::ParticleEffect& p, double realtime);
    void Text(const engine::GameObject& o, const engine::WorldText& t);

private:
    engine::Vec2 At(engine::Vec3 world) const;
    float Units(float worldUnits) const;
    void Polygon(const std::vector<engine::Vec3>& pts);
    Canvas& c_;
    const engine::Camera& cam_;
};

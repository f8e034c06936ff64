#pragma once
// Where along a line's path a train may touch a trigger zone (its stations, another line's):
// the poses a fast train tells the physics elsewhere meet nothing, so they need not be worked
// out at all. The stations stand still; a zone's pulse and a train's stay well within the
// margin taken.
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Path;
}  // namespace engine

class StationReach {
  public:
    // How far the colliders of `body` reach from its centre, with room to spare.
    static float BodyReach(const engine::GameObject& body);
    // Whether a body reaching `bodyReach`, its centre at `distance` along `path`, may overlap a
    // trigger zone.
    bool MayMeet(engine::Engine& engine, const engine::Path& path, float bodyReach,
                 float distance);

  private:
    void Measure(engine::Engine& engine, const engine::Path& path, float bodyReach);

    static constexpr float kBucket = 2;  // path distance a mark covers
    std::vector<unsigned char> near_;    // a mark per bucket along the path
    const engine::Path* path_ = nullptr;
    long zoneChanges_ = -1;  // the physics' count when measured: a zone woken or gone measures again
    float bodyReach_ = -1;
};

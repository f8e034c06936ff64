#pragma once
// The badge on a line button: how many of the line's two upgrades the cash covers ("!" when
// none), the next prestige's picture when the line is ready for one, the maximum image when the
// line is complete.
#include "platform/Component.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine
class MissionsSystem;
class UIManager;

class AvailabelUpgradesCounter : public engine::ComponentOf<AvailabelUpgradesCounter> {
  public:
    static constexpr int kFullyUpgradeMission = 11;

    int TrackID = 0;  // the line number of the badge's button
    engine::Text* upgCountText = nullptr;
    engine::Image* bg = nullptr;
    engine::Image* maxUpgImg = nullptr;
    engine::Image* prestigeImg = nullptr;
    engine::Animator* animator = nullptr;  // "Scale" runs the pulse

    // maxStations: the station points of the badge's line.
    void CheckUpgrades(int maxStations);
    // Finds the parts (children "Count", "MaxUpgImg", "PrestigeImg") unless the scene set them.
    void SetComponents();

  private:
    void Pulse(bool on);

    bool found_ = false;
    UIManager* uiManager = nullptr;
    MissionsSystem* missionsSystem = nullptr;
};

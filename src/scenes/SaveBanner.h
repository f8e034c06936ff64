#pragma once
// A strip on a canvas of its own above every other screen that says in plain words why the game
// cannot save just now ("Can't save: the disk is full"), or for a while what the store has to
// tell once (the game started from a backup); hidden otherwise.
#include <string>

#include "platform/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SaveBanner : public engine::ComponentOf<SaveBanner> {
  public:
    // Readable at arm's length on a phone: the canvas is 1080 wide.
    static constexpr float kTextSize = 36;
    static constexpr double kNoticeSeconds = 8;  // real time a notice stays up

    engine::GameObject* banner = nullptr;
    engine::Text* message = nullptr;

    void Update() override;

  private:
    std::string notice_;
    double noticeUntil_ = -1;
};

// Builds the banner into the scene, hidden until a save fails.
void BuildSaveBanner(engine::Scene& scene);

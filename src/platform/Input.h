#pragma once
// One pointer (mouse or touch) and the keyboard, as this frame's events.
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

struct PointerEvent {
    enum class Type { Down, Drag, Up } type;
    Vec2 position;        // canvas coordinates, origin top left, y down
    bool overUi = false;  // the UI took it (a button or another pointer target)
};

class Input {
  public:
    void Push(PointerEvent e) { queued_.push_back(e); }
    void PushKey(const std::string& name) { queuedKeys_.insert(name); }

    // This frame's events, after the UI has seen them.
    const std::vector<PointerEvent>& events() const { return events_; }
    bool GetKeyDown(const std::string& name) const { return keys_.count(name) > 0; }
    bool pointerDown() const { return down_; }
    // Events wait for the next frame: someone is playing.
    bool pending() const { return !queued_.empty() || !queuedKeys_.empty(); }
    Vec2 pointerPosition() const { return position_; }

    // Engine side: takes the queued events as this frame's.
    std::vector<PointerEvent>& BeginFrame();
    void EndFrame();

  private:
    std::vector<PointerEvent> queued_, events_;
    std::set<std::string> queuedKeys_, keys_;
    bool down_ = false;
    Vec2 position_;
};

}  // namespace engine

/*
 * Swaps the queues in as this frame's events and keys, so anything pushed later waits for the next
 * BeginFrame.
 */
#include "platform/Input.h"

namespace engine {

std::vector<PointerEvent>& Input::BeginFrame() {
    events_.swap(queued_);
    queued_.clear();
    keys_.swap(queuedKeys_);
    queuedKeys_.clear();
    for (const PointerEvent& e : events_) {
        position_ = e.position;
        down_ = e.type != PointerEvent::Type::Up;
    }
    return events_;
}

void Input::EndFrame() {
    events_.clear();
    keys_.clear();
}

}  // namespace engine

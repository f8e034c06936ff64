/*
 * Keeps a list of open panels without duplicates, searched linearly by pointer; a null panel is
 * ignored and counts as closed.
 */
#include "platform/Panels.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace engine {

void Panels::Set(GameObject* panel, bool open) {
    if (!panel) return;
    const auto at = std::find(open_.begin(), open_.end(), panel);
    if (open && at == open_.end()) open_.push_back(panel);
    if (!open && at != open_.end()) open_.erase(at);
    // Runs even when the list did not change, so repeating a call still reapplies the object's
    // active state.
    panel->SetActive(open);
}

bool Panels::IsOpen(const GameObject* panel) const {
    return panel && std::find(open_.begin(), open_.end(), panel) != open_.end();
}

}  // namespace engine

#pragma once
// The panels of a scene that are open: the game's own record of them, which their objects show.
// Rules ask the record (is any panel open, so that a tap on the city does nothing? is the line
// panel open?) rather than what happens to be on the screen. Every opening and closing of a
// panel goes through Set, which shows or hides its object to match.
#include <vector>

namespace engine {

class GameObject;

class Panels {
  public:
    void Set(GameObject* panel, bool open);
    void Open(GameObject* panel) { Set(panel, true); }
    void Close(GameObject* panel) { Set(panel, false); }
    void Toggle(GameObject* panel) { Set(panel, !IsOpen(panel)); }
    bool IsOpen(const GameObject* panel) const;
    bool AnyOpen() const { return !open_.empty(); }
    void Clear() { open_.clear(); }

  private:
    std::vector<const GameObject*> open_;
};

}  // namespace engine

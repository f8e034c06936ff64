#pragma once
// A scene's binding table: each row says which control (by its scene-unique name or a path of
// names) does what when pressed. Binding happens once, when the scene is built.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

struct ControlBinding {
    std::string control;
    // Told the pressed control, so one action can serve a row of alike buttons.
    std::function<void(engine::GameObject& pressed)> action;
};
using BindingTable = std::vector<ControlBinding>;

// A row whose control is missing, ambiguous or not a button.
class BindingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Gives each row's button its action. Stops at the first row that cannot be bound, naming it.
void BindControls(engine::Scene& scene, const BindingTable& table);

/*
 * Turns a binding table into button listeners, one row at a time in table order. A row that fails
 * throws, and the listeners of the rows before it stay added.
 */
#include "scenes/ControlBindings.h"

#include "platform/Scene.h"
#include "platform/Ui.h"

void BindControls(engine::Scene& scene, const BindingTable& table) {
    for (size_t i = 0; i < table.size(); ++i) {
        const ControlBinding& row = table[i];
        const std::string where = "binding row " + std::to_string(i + 1) + " (" + row.control +
                                  ") of scene " + scene.name();
        engine::GameObject* control = nullptr;
        try {
            control = &scene.Lookup(row.control);
        } catch (const engine::LookupError& e) {
            throw BindingError(where + ": " + e.what());
        }
        auto* button = control->GetComponent<engine::Button>();
        if (!button) throw BindingError(where + ": the control is not a button");
        // The action is copied, so the table may go after binding; the control is a plain pointer
        // and must outlive its listener.
        button->AddListener([action = row.action, control] { action(*control); });
    }
}

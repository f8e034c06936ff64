#pragma once
// The check both scenes' binding tables pass: every row binds a button found by its name or
// path, no control has two rows, each button is bound once (by the table alone), and every
// button of the scene has a row. `bound` receives the bound controls.
#include <gtest/gtest.h>

#include <set>

#include "platform/Scene.h"
#include "platform/Ui.h"
#include "scenes/ControlBindings.h"

inline void ExpectEveryButtonBoundOnce(engine::Scene& s, const BindingTable& table,
                                       std::set<const engine::GameObject*>& bound) {
    for (const ControlBinding& row : table) {
        engine::GameObject& control = s.Lookup(row.control);
        EXPECT_TRUE(bound.insert(&control).second) << row.control << " has two rows";
        auto* button = control.GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << row.control;
        // Bound once, by the table alone: nothing else adds or wipes listeners.
        EXPECT_EQ(button->listenerCount(), 1u) << row.control;
    }
    for (const engine::GameObject* o : s.objects()) {
        if (o->GetComponent<engine::Button>()) {
            EXPECT_TRUE(bound.count(o)) << engine::Scene::PathOf(*o) << " has no row";
        }
    }
}

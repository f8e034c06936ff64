#pragma once
// Small builders for UI nodes, so that screens read as layouts rather than field assignments.
#include <string>

#include "platform/Math.h"
#include "platform/Ui.h"

namespace ui {

// A node at `pos` from `anchor` of its parent (pivot at its centre), `size` big.
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size);
// A node that covers its whole parent.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name);
// A panel over the whole screen on a dim backdrop, which takes the presses that miss the card.
engine::GameObject& DimmedPanel(engine::GameObject& canvas, const std::string& name);
engine::Image& AddImage(engine::GameObject& node, const std::string& sprite,
                        engine::Color color = {}, bool raycastTarget = false);
engine::Text& AddText(engine::GameObject& node, const std::string& text, float size,
                      engine::Color color = {},
                      engine::TextAlign align = engine::TextAlign::Center);
// A button node with a face picture and a centred label child "Label".
engine::GameObject& ButtonNode(engine::GameObject& parent, const std::string& name,
                               engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                               const std::string& sprite, const std::string& label,
                               float labelSize = 44, engine::Color labelColor = {});
engine::Text* Label(engine::GameObject& button);

// The caption of a side button (Missions, Shop, ...), across the foot of its icon on a dark plate:
// inside the button, so a press on it counts, and readable on any ground of the city.
engine::Text& IconCaption(engine::GameObject& button, const std::string& caption);

// The colours of the city screen.
inline const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
inline const engine::Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
inline const engine::Color kWhite{1, 1, 1, 1};
inline const engine::Color kInk{0.16f, 0.19f, 0.28f, 1};  // dark text on light cards

}  // namespace ui

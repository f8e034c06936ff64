/*
 * Assembles UI objects from components: Node and Fill create a child in the parent's scene and
 * give it a UiRect, and the larger builders add images, texts and a Button on top of those. Images
 * are no raycast targets by default, so DimmedPanel and ButtonNode ask for it explicitly. The
 * builders return references to what they made, so a caller can go on adding to it.
 */
#include "scenes/UiBuild.h"

#include "platform/Scene.h"

namespace ui {

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size) {
    auto& o = parent.scene().Create(name, &parent);
    o.AddComponent<engine::UiRect>().At(anchor, pos, size);
    return o;
}

engine::GameObject& Fill(engine::GameObject& parent, const std::string& name) {
    auto& o = parent.scene().Create(name, &parent);
    o.AddComponent<engine::UiRect>().Stretch();
    return o;
}

engine::GameObject& DimmedPanel(engine::GameObject& canvas, const std::string& name) {
    auto& panel = Fill(canvas, name);
    AddImage(panel, "", {0, 0, 0, 0.55f}, true);
    return panel;
}

engine::Image& AddImage(engine::GameObject& node, const std::string& sprite, engine::Color color,
                        bool raycastTarget) {
    auto& img = node.AddComponent<engine::Image>();
    img.sprite = sprite;
    img.color = color;
    img.raycastTarget = raycastTarget;
    return img;
}

engine::Text& AddText(engine::GameObject& node, const std::string& text, float size,
                      engine::Color color, engine::TextAlign align) {
    auto& t = node.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.align = align;
    return t;
}

engine::GameObject& ButtonNode(engine::GameObject& parent, const std::string& name,
                               engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                               const std::string& sprite, const std::string& label, float labelSize,
                               engine::Color labelColor) {
    auto& b = Node(parent, name, anchor, pos, size);
    AddImage(b, sprite, {}, true);
    b.AddComponent<engine::Button>();
    // The text sits on a child of its own. With an empty label that child is never made, and Label
    // returns null for the button.
    if (!label.empty()) AddText(Fill(b, "Label"), label, labelSize, labelColor);
    return b;
}

engine::Text& IconCaption(engine::GameObject& button, const std::string& caption) {
    // The button must already have a UiRect, as one from ButtonNode does: the pointer is used
    // unchecked.
    const float width = button.GetComponent<engine::UiRect>()->size.x;
    // Anchored at the button's bottom middle and raised by 22, half the plate's height of 44, so
    // that the plate's foot lies on the button's lower edge.
    auto& plate = Node(button, "Caption", {0.5f, 1}, {0, -22}, {width, 44});
    AddImage(plate, "PanelDark", {}, false);
    return AddText(plate, caption, 28, kWhite);
}

engine::Text* Label(engine::GameObject& button) {
    engine::GameObject* l = button.Find("Label");
    return l ? l->GetComponent<engine::Text>() : nullptr;
}

}  // namespace ui

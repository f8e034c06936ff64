/*
 * Builds the developer panel under a canvas and hands its view to the UIManager, which needs it
 * before the panel can be closed through ui.devPanel.
 */
#include "scenes/DevPanel.h"

#include "progress/UIManager.h"
#include "scenes/UiBuild.h"

using engine::Vec2;

DevPanelView BuildDevPanel(engine::GameObject& canvas) {
    constexpr Vec2 kTop{0.5f, 0}, kTopRight{1, 0}, kCentre{0.5f, 0.5f};
    DevPanelView d;
    auto& panel = ui::DimmedPanel(canvas, "DevPanel");
    auto& card = ui::Node(panel, "DevCard", kCentre, {0, 0}, {760, 620});
    ui::AddImage(card, "Panel");
    ui::AddImage(ui::Node(card, "Cog", {0, 0}, {90, 90}, {90, 90}), "Cog");
    ui::AddText(ui::Node(card, "Title", kTop, {0, 90}, {460, 80}), "Developer", 56, ui::kInk);
    // The button names in this function are the keys of rows in CityScreenBindings, so a rename
    // has to be made in both places.
    d.DevPanelCloseBut =
        &ui::ButtonNode(card, "DevPanelCloseBut", kTopRight, {-80, 80}, {120, 120}, "Close", "");
    d.QuickProgressBut = &ui::ButtonNode(card, "QuickProgressBut", kTop, {0, 270}, {600, 140},
                                         "YellowButton", "Level up now", 48, ui::kInk);
    auto& reset = ui::ButtonNode(card, "ResetProgressBut", kTop, {0, 450}, {600, 140}, "Button",
                                 "Erase all progress", 44, ui::kWhite);
    // ButtonNode has already given the node its Image; tinting it red sets the destructive button
    // apart.
    reset.GetComponent<engine::Image>()->color = {0.82f, 0.2f, 0.2f, 1};
    d.ResetProgressBut = &reset;
    panel.SetActive(false);
    d.panel = &panel;
    return d;
}

void ConnectDevPanel(UIManager& ui, const DevPanelView& d) {
    ui.devPanel = d;
}

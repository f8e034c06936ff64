/*
 * Builds the city screen's map button with its caption and counter badge, both starting hidden,
 * and copies the pointers into the UIManager's hud, through which they can be reached later.
 */
#include "scenes/WorldMapButton.h"

#include "progress/UIManager.h"
#include "scenes/UiBuild.h"

using engine::Vec2;

WorldMapButton BuildWorldMapButton(engine::GameObject& canvas) {
    WorldMapButton b;
    // Across from the missions button.
    auto& but = ui::ButtonNode(canvas, "WorldMapBut", {1, 0}, {-96, 380}, {140, 140}, "Map", "");
    ui::IconCaption(but, "World");
    // Centred 12 in from the button's top right corner, the 64-wide badge sticks out 20 past both
    // edges.
    auto& badge = ui::Node(but, "WorldMapCounterImg", {1, 0}, {-12, 12}, {64, 64});
    ui::AddImage(badge, "Badge");
    b.WorldMapCounterText =
        &ui::AddText(ui::Fill(badge, "WorldMapCounterText"), "0", 36, ui::kWhite);
    badge.SetActive(false);
    // Shown once the map scene exists (the city screen decides when it starts).
    but.SetActive(false);
    b.WorldMapBut = &but;
    b.WorldMapCounterImg = &badge;
    return b;
}

void ConnectWorldMapButton(UIManager& ui, const WorldMapButton& b) {
    ui.hud.WorldMapBut = b.WorldMapBut;
    ui.hud.WorldMapCounterImg = b.WorldMapCounterImg;
    ui.hud.WorldMapCounterText = b.WorldMapCounterText;
}

#include "scenes/WorldMapHud.h"

#include "scenes/UiBuild.h"

using engine::Vec2;

namespace {
constexpr Vec2 kTop{0.5f, 0}, kTopLeft{0, 0}, kTopRight{1, 0}, kCentre{0.5f, 0.5f},
    kLeft{0, 0.5f};
}  // namespace

MapHud BuildMapHud(engine::GameObject& canvas) {
    MapHud hud;
    auto& bar = ui::Node(canvas, "TopBar", kTop, {0, 120}, {1080, 240});
    // The buttons of the map glide under the bar: an opaque band keeps its counters readable
    // and the city names passing beneath from showing through.
    ui::AddImage(ui::Node(bar, "TopBand", kTop, {0, 110}, {1080, 220}), "",
                 {0.11f, 0.14f, 0.24f, 1});
    // Its edge is opaque too: a price gliding under a see-through edge would not read.
    ui::AddImage(ui::Node(bar, "TopBandEdge", kTop, {0, 226}, {1080, 12}), "",
                 {0.07f, 0.09f, 0.16f, 1});

    auto& home =
        ui::ButtonNode(bar, "HomeBut", kTopLeft, {104, 104}, {150, 150}, "RoundButton", "");
    hud.HomeCityImg =
        &ui::AddImage(ui::Node(home, "HomeCityImg", kCentre, {0, -4}, {104, 104}), "City0");
    ui::IconCaption(home, "Back");
    hud.HomeBut = &home;

    auto& cash = ui::Node(bar, "CashPanel", kTop, {40, 88}, {500, 104});
    ui::AddImage(cash, "PanelDark");
    ui::AddImage(ui::Node(cash, "CoinImg", kLeft, {52, 0}, {84, 84}), "Coin");
    hud.MoneyText =
        &ui::AddText(ui::Node(cash, "MoneyText", kCentre, {36, 2}, {380, 90}), "0", 64, ui::kWhite);
    auto& gems = ui::Node(bar, "GemsCounter", kTopRight, {-118, 88}, {196, 88});
    ui::AddImage(gems, "PanelDark");
    ui::AddImage(ui::Node(gems, "GemImg", kLeft, {40, 0}, {70, 70}), "Gem");
    hud.GemsText =
        &ui::AddText(ui::Node(gems, "GemsText", kCentre, {28, 2}, {120, 80}), "0", 48, ui::kWhite);
    ui::AddText(ui::Node(bar, "MapTitle", kTop, {40, 178}, {500, 50}), "World map", 38, ui::kWhite);
    return hud;
}

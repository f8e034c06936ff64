#include "scenes/UpgradeBar.h"

#include <string>

#include "economy/GameData.h"
#include "progress/AvailabelUpgradesCounter.h"
#include "progress/SpeedUpgButton.h"
#include "progress/TicketUpgButton.h"
#include "progress/TracksUpgButton.h"
#include "progress/UIManager.h"
#include "scenes/UiBuild.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 0}, kTopLeft{0, 0}, kTopRight{1, 0}, kBottomLeft{0, 1},
    kCentre{0.5f, 0.5f}, kLeft{0, 0.5f};

// Positions in the bottom bar (1080 x 560, its top at canvas y 1360).
constexpr float kLineRowY = 150, kLineStep = 208;
// Five buttons 208 apart and 196 wide leave gaps of 12 and span 4 * 208 + 196 = 1028 of the bar's
// 1080.
constexpr Vec2 kLineButtonSize{196, 150};
constexpr float kCityRowY = 410, kCityStep = 352;
// Three buttons span 2 * 352 + 336 = 1040 of 1080. Centred at 410, they reach from 292 to 528,
// below the line row, which ends at 150 + 75 = 225, and inside the bar's 560.
constexpr Vec2 kCityButtonSize{336, 236};

// The two texts the manager also needs; the price is the same object the button's own component
// holds.
struct CityButtonTexts {
    engine::Text* data;
    engine::Text* price;
};

// One city-wide button: the face with its icon, label and price, the maximum plate that takes
// the face's place at the limit, and the level on a dark pill that stays on both.
template <class Kind>
CityButtonTexts BuildCityButton(engine::GameObject& bar, int column, const std::string& name,
                                const std::string& label, const std::string& icon,
                                const std::string& dataName, const std::string& priceName) {
    auto& button = ui::Node(
        bar, name, kTop, {kCityStep * static_cast<float>(column - 1), kCityRowY}, kCityButtonSize);
    button.AddComponent<engine::Button>();
    auto& kind = button.AddComponent<Kind>();
    auto& face = ui::Fill(button, "Image");
    kind.background = &ui::AddImage(face, "Button", ui::kYellow, true);
    ui::AddImage(ui::Node(face, "Icon", kTopLeft, {56, 50}, {76, 76}), icon);
    kind.texts[0] =
        &ui::AddText(ui::Node(face, "Text", kTopLeft, {204, 50}, {200, 56}), label, 36, ui::kInk);
    ui::AddImage(ui::Node(face, "Coin", kBottomLeft, {58, -58}, {58, 58}), "Coin");
    kind.texts[1] = &ui::AddText(ui::Node(face, priceName, kBottomLeft, {190, -58}, {210, 64}), "0",
                                 46, ui::kInk);
    auto& max = ui::Fill(button, "MaxUpgImg");
    kind.maxUpgImg = &ui::AddImage(max, "MaxUpg", {}, true);
    // At the limit the button keeps its name, and "MAX" takes the price's place.
    ui::AddImage(ui::Node(max, "MaxStar", kTopLeft, {56, 50}, {70, 70}), "StarDone");
    ui::AddText(ui::Node(max, "MaxName", kTopLeft, {204, 50}, {200, 56}), label, 36, ui::kWhite);
    ui::AddText(ui::Node(max, "MaxLabel", kBottomLeft, {168, -58}, {220, 64}), "MAX", 52,
                ui::kWhite);
    max.SetActive(false);
    auto& pill = ui::Node(button, dataName + "Pill", kCentre, {0, -2}, {290, 68});
    ui::AddImage(pill, "PanelDark");
    auto& data = ui::AddText(ui::Fill(pill, dataName), "", 44, ui::kWhite);
    return {&data, kind.texts[1]};
}

// Line button t: its face in the line's colour, the train, the line's name and the badge.
void BuildLineButton(engine::GameObject& bar, int t, UpgradeBarView::TrackUpgGroup& group) {
    auto& button = ui::ButtonNode(bar, "TrackUpgButt" + std::to_string(t), kTop,
                                  {kLineStep * static_cast<float>(t - 2), kLineRowY},
                                  kLineButtonSize, "Button", "");
    group.buttons[t] = &button;
    group.faces[t] = button.GetComponent<engine::Image>();
    ui::AddImage(ui::Node(button, "Icon", kTop, {0, 50}, {70, 70}), "LineTrain");
    group.labels[t] =
        &ui::AddText(ui::Node(button, "LineLabel", kTop, {0, 112}, {180, 44}), "", 30, ui::kWhite);

    // Inside the button's corner, so that it reads as the button's own.
    auto& badge = ui::Node(button, "Badge", kTopRight, {-36, 36}, {64, 64});
    ui::AddImage(badge, "LineBadge", ui::kGrey);
    badge.AddComponent<engine::Animator>();
    auto& counter = badge.AddComponent<AvailabelUpgradesCounter>();
    counter.TrackID = t;
    counter.upgCountText = &ui::AddText(ui::Fill(badge, "Count"), "!", 34, ui::kWhite);
    auto& max = ui::Node(badge, "MaxUpgImg", kCentre, {0, 0}, {64, 64});
    counter.maxUpgImg = &ui::AddImage(max, "StarDone");
    max.SetActive(false);
    // The medal the prestige would give, in the far corner: neither the train nor the count's
    // "1" hides under it.
    auto& medal = ui::Node(badge, "PrestigeImg", kLeft, {-96, 0}, {60, 60});
    counter.prestigeImg = &ui::AddImage(medal, "Prestige1");
    medal.SetActive(false);
    counter.bg = badge.GetComponent<engine::Image>();
    counter.animator = badge.GetComponent<engine::Animator>();
    group.badges[t] = &counter;
}

}  // namespace

UpgradeBarView BuildUpgradeBar(engine::GameObject& bottomBar) {
    UpgradeBarView bar;
    auto& lines = ui::Fill(bottomBar, "TrackUpgButts");
    bar.TrackUpgButts.group = &lines;
    for (int t = 0; t < GameData::kTracksPerCity; ++t) BuildLineButton(lines, t, bar.TrackUpgButts);

    auto ticket =
        BuildCityButton<TicketUpgButton>(bottomBar, 0, "TicketPriceUpgBut", "Ticket price",
                                         "Ticket", "TicketPriceDataText", "TicketPriceUpgCostText");
    auto speed = BuildCityButton<SpeedUpgButton>(bottomBar, 1, "TrainSpeedUpgBut", "Speed", "Speed",
                                                 "TrainSpeedDataText", "TrainSpeedUpgCostText");
    auto tracks =
        BuildCityButton<TracksUpgButton>(bottomBar, 2, "TracksAmountUpgBut", "Lines", "Tracks",
                                         "TracksAmountDataText", "TracksAmountUpgCostText");
    bar.TicketPriceDataText = ticket.data;
    bar.TicketPriceUpgCostText = ticket.price;
    bar.TrainSpeedDataText = speed.data;
    bar.TrainSpeedUpgCostText = speed.price;
    bar.TracksAmountDataText = tracks.data;
    bar.TracksAmountUpgCostText = tracks.price;
    return bar;
}

void ConnectUpgradeBar(UIManager& ui, const UpgradeBarView& bar) {
    ui.upgradeBar = bar;
}

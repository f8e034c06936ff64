#include "scenes/GoldMetroPanel.h"

#include "progress/UIManager.h"
#include "scenes/UiBuild.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 0}, kBottom{0.5f, 1}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f};
const engine::Color kGold{1, 0.8f, 0.2f, 1};
const engine::Color kAdGreen{0.22f, 0.66f, 0.34f, 1};

}  // namespace

GoldMetroPanelView BuildGoldMetroPanel(engine::GameObject& canvas) {
    GoldMetroPanelView p;
    auto& panel = ui::Fill(canvas, "GoldMetroPanel");
    ui::AddImage(panel, "", {0, 0, 0, 0.55f}, true);  // the dim backdrop takes stray presses
    p.GoldMetroPanel = &panel;
    // The level-up card's layout: the plain amount turns light grey when an ad is offered.
    auto& card = ui::Node(panel, "GoldMetroCard", kCentre, {0, -40}, {860, 760});
    ui::AddImage(card, "PanelDark");
    ui::AddText(ui::Node(card, "Title", kTop, {0, 78}, {800, 90}), "Golden metro!", 72, kGold);
    ui::AddImage(ui::Node(card, "Shine", kTop, {0, 262}, {300, 300}), "Shine",
                 {1, 0.9f, 0.5f, 0.8f});
    ui::AddImage(ui::Node(card, "GoldTrain", kTop, {0, 262}, {200, 200}), "LineTrain", kGold);
    ui::AddText(ui::Node(card, "Caption", kTop, {0, 412}, {800, 56}), "Your bonus", 40, ui::kWhite);
    ui::AddImage(ui::Node(card, "BonusCoin", kTop, {-120, 500}, {84, 84}), "Coin");
    p.GoldMetroBonusText = &ui::AddText(
        ui::Node(card, "GoldMetroBonusText", kTop, {50, 502}, {300, 96}), "0", 76, ui::kWhite);
    p.GoldMetroBut = &ui::ButtonNode(card, "GoldMetroBut", kBottom, {0, -110}, {340, 130},
                                     "YellowButton", "Take", 54, ui::kInk);
    auto& ad = ui::ButtonNode(card, "AdGoldMetroBut", kBottom, {190, -110}, {340, 130}, "Button",
                              "", 44, ui::kWhite);
    ad.GetComponent<engine::Image>()->color = kAdGreen;
    p.AdGoldMetroBut = &ad;
    p.AdGoldMetroBonusText = &ui::AddText(
        ui::Node(ad, "AdGoldMetroBonusText", kCentre, {20, 0}, {260, 100}), "", 46, ui::kWhite);
    ui::AddImage(ui::Node(ad, "AdIcon", kLeft, {44, 0}, {56, 56}), "Play");
    ad.SetActive(false);
    panel.SetActive(false);
    return p;
}

void ConnectGoldMetroPanel(UIManager& ui, const GoldMetroPanelView& p) {
    ui.GoldMetroPanel = p.GoldMetroPanel;
    ui.GoldMetroBonusText = p.GoldMetroBonusText;
    ui.AdGoldMetroBonusText = p.AdGoldMetroBonusText;
    ui.GoldMetroBut = p.GoldMetroBut;
    ui.AdGoldMetroBut = p.AdGoldMetroBut;
}

/*
 * Builds the golden-metro bonus panel as a hidden, dimmed layer with a card on it, and collects in
 * a view the panel object and the offer made from its two bonus buttons. ConnectGoldMetroPanel
 * then stores that view in the UIManager, so the panel has to be built first.
 */
#include "scenes/GoldMetroPanel.h"

#include "progress/UIManager.h"
#include "scenes/BonusCard.h"
#include "scenes/UiBuild.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 0};
const engine::Color kGold{1, 0.8f, 0.2f, 1};

}  // namespace

GoldMetroView BuildGoldMetroPanel(engine::GameObject& canvas) {
    GoldMetroView p;
    auto& panel = ui::DimmedPanel(canvas, "GoldMetroPanel");
    p.GoldMetroPanel = &panel;
    // The level-up card's layout: the plain amount turns light grey when an ad is offered.
    auto& card = BonusCard(panel, "GoldMetroCard", 760);
    ui::AddText(ui::Node(card, "Title", kTop, {0, 78}, {800, 90}), "Golden metro!", 72, kGold);
    // The shine is made before the train, so it is drawn behind it: both centre on y 262, and 300
    // against 200 leaves a 50-unit rim.
    ui::AddImage(ui::Node(card, "Shine", kTop, {0, 262}, {300, 300}), "Shine",
                 {1, 0.9f, 0.5f, 0.8f});
    ui::AddImage(ui::Node(card, "GoldTrain", kTop, {0, 262}, {200, 200}), "LineTrain", kGold);
    ui::AddText(ui::Node(card, "Caption", kTop, {0, 412}, {800, 56}), "Your bonus", 40, ui::kWhite);
    ui::AddImage(ui::Node(card, "BonusCoin", kTop, {-120, 500}, {84, 84}), "Coin");
    auto& amount = ui::AddText(ui::Node(card, "GoldMetroBonusText", kTop, {50, 502}, {300, 96}),
                               "0", 76, ui::kWhite);
    p.offer = AddBonusButtons(card, amount, "GoldMetroBut", "AdGoldMetroBut",
                              "AdGoldMetroBonusText", "Coin");
    panel.SetActive(false);
    return p;
}

void ConnectGoldMetroPanel(UIManager& ui, const GoldMetroView& p) {
    ui.goldMetro = p;
}

/*
 * Lays out the hidden welcome-back card and creates the component that drives it. The builder
 * gathers pointers to the panel, the time-away text and the bonus buttons in a view, and
 * AddOfflineEarn hands that view to a new OfflineEarn. Build the panel first, since the view is
 * the one link between the two steps.
 */
#include "scenes/OfflineBonusPanel.h"

#include "offline/OfflineEarn.h"
#include "platform/Engine.h"
#include "progress/UIManager.h"
#include "scenes/BonusCard.h"
#include "scenes/UiBuild.h"
#include "shop/ShopManager.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 0};
const engine::Color kSoft{0.78f, 0.82f, 0.9f, 1};

}  // namespace

OfflineBonusView BuildOfflineBonusPanel(engine::GameObject& canvas) {
    OfflineBonusView v;
    auto& panel = ui::DimmedPanel(canvas, "BonusPanel");
    v.BonusPanel = &panel;
    // The layout of the other bonus cards: the plain amount turns light grey when an ad is
    // offered beside it, and must still read on the dark card.
    auto& card = BonusCard(panel, "BonusCard", 800);
    ui::AddText(ui::Node(card, "Title", kTop, {0, 78}, {800, 90}), "Welcome back!", 72, ui::kWhite);
    ui::AddImage(ui::Node(card, "Moon", kTop, {0, 250}, {220, 220}), "Moon");
    ui::AddText(ui::Node(card, "Caption", kTop, {0, 400}, {800, 56}),
                "Your lines earned while you were away", 38, ui::kWhite);
    v.awayText = &ui::AddText(ui::Node(card, "AwayText", kTop, {0, 452}, {800, 44}), "", 32, kSoft);
    ui::AddImage(ui::Node(card, "BonusCoin", kTop, {-150, 540}, {84, 84}), "Coin");
    auto& amount = ui::AddText(ui::Node(card, "OfflineBonusText", kTop, {40, 542}, {360, 96}), "0",
                               76, ui::kWhite);
    // Comes after the amount because the buttons' builder takes that text by reference.
    v.offer =
        AddBonusButtons(card, amount, "GetEarnButton", "AdButton", "AdOfflineBonusText", "Coin");
    panel.SetActive(false);
    return v;
}

void AddOfflineEarn(engine::Scene& scene, const OfflineBonusView& view) {
    auto& offline = scene.Create("OfflineEarn").AddComponent<OfflineEarn>();
    offline.view = view;
    // The shop is looked up once, here, so a ShopManager created later would not reach this
    // pointer.
    offline.shopManager = scene.FindObjectOfType<ShopManager>();
}

#include "scenes/OfflineBonusPanel.h"

#include "boosts/OfflineEarn.h"
#include "boosts/ShopManager.h"
#include "platform/Engine.h"
#include "progress/UIManager.h"
#include "scenes/UiBuild.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 0}, kBottom{0.5f, 1}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f};
const engine::Color kAdGreen{0.22f, 0.66f, 0.34f, 1};
const engine::Color kSoft{0.78f, 0.82f, 0.9f, 1};

}  // namespace

OfflineBonusView BuildOfflineBonusPanel(engine::GameObject& canvas) {
    OfflineBonusView v;
    auto& panel = ui::Fill(canvas, "BonusPanel");
    ui::AddImage(panel, "", {0, 0, 0, 0.55f}, true);  // the dim backdrop takes stray presses
    v.BonusPanel = &panel;
    // The layout of the other bonus cards: the plain amount turns light grey when an ad is
    // offered beside it, and must still read on the dark card.
    auto& card = ui::Node(panel, "BonusCard", kCentre, {0, -40}, {860, 800});
    ui::AddImage(card, "PanelDark");
    ui::AddText(ui::Node(card, "Title", kTop, {0, 78}, {800, 90}), "Welcome back!", 72, ui::kWhite);
    ui::AddImage(ui::Node(card, "Moon", kTop, {0, 250}, {220, 220}), "Moon");
    ui::AddText(ui::Node(card, "Caption", kTop, {0, 400}, {800, 56}),
                "Your lines earned while you were away", 38, ui::kWhite);
    v.awayText = &ui::AddText(ui::Node(card, "AwayText", kTop, {0, 452}, {800, 44}), "", 32, kSoft);
    ui::AddImage(ui::Node(card, "BonusCoin", kTop, {-150, 540}, {84, 84}), "Coin");
    v.bonusText = &ui::AddText(ui::Node(card, "OfflineBonusText", kTop, {40, 542}, {360, 96}), "0",
                               76, ui::kWhite);
    v.GetEarnButton = &ui::ButtonNode(card, "GetEarnButton", kBottom, {0, -110}, {340, 130},
                                      "YellowButton", "Take", 54, ui::kInk);
    auto& ad = ui::ButtonNode(card, "AdButton", kBottom, {190, -110}, {340, 130}, "Button", "", 44,
                              ui::kWhite);
    ad.GetComponent<engine::Image>()->color = kAdGreen;
    // Its text first: the amount it pays is the button's text for the scripts.
    v.AdBonusText = &ui::AddText(ui::Node(ad, "AdOfflineBonusText", kCentre, {20, 0}, {260, 100}),
                                 "", 46, ui::kWhite);
    ui::AddImage(ui::Node(ad, "AdIcon", kLeft, {44, 0}, {56, 56}), "Play");
    ad.SetActive(false);
    v.AdButton = &ad;
    panel.SetActive(false);
    return v;
}

void AddOfflineEarn(engine::Scene& scene, const OfflineBonusView& view) {
    auto& offline = scene.Create("OfflineEarn").AddComponent<OfflineEarn>();
    offline.view = view;
    offline.shopManager = scene.FindObjectOfType<ShopManager>();
    if (auto* ui = scene.FindObjectOfType<UIManager>()) {
        offline.GreyUpdButton = ui->GreyUpdButton;
        ui->AllPanels.push_back(view.BonusPanel);
    }
}

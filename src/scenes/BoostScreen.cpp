#include "scenes/BoostScreen.h"

#include <string>

#include "boosts/BoostSystem.h"
#include "platform/Engine.h"
#include "progress/UIManager.h"
#include "scenes/BonusCard.h"
#include "scenes/UiBuild.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTopLeft{0, 0}, kTopRight{1, 0}, kTop{0.5f, 0}, kBottom{0.5f, 1};
// Under the missions button (left) and the world-map button (right).
constexpr Vec2 kOfferSpot{96, 600}, kMoneySpot{-96, 600};
constexpr Vec2 kIconSize{150, 150}, kCountdownSize{150, 178};
const engine::Color kBoostOrange{1, 0.62f, 0.2f, 1};

// The kinds' pictures, in the order of the boost system's kinds.
const std::string kBoostSprites[BoostView::kKinds] = {"FrenzyBoost", "X4Boost", "TapBoost"};

// An offer icon: the boost's picture, pulsing, over a bar that empties as the offer runs out.
void BuildOffer(engine::GameObject& canvas, int kind, BoostView& v) {
    auto& icon = ui::ButtonNode(canvas, "Boost" + std::to_string(kind), kTopLeft, kOfferSpot,
                                kIconSize, kBoostSprites[kind], "");
    icon.AddComponent<engine::Animator>().SetBool("Scale", true);
    auto& bar = ui::Node(icon, "OfferTime", kBottom, {0, 22}, {128, 22});
    ui::AddImage(bar, "BarBack");
    v.OfferFills[kind] = &ui::AddImage(ui::Fill(bar, "OfferFill"), "BarFill");
    ui::IconCaption(icon, "Boost!");
    icon.SetActive(false);
    v.Boosts[kind] = &icon;
}

// A countdown card: its text first, so that it is the card's text for the scripts.
engine::Text& BuildCountdown(engine::GameObject& card, const std::string& textName,
                             const std::string& imageName, const std::string& sprite,
                             engine::Image** image) {
    ui::AddImage(card, "PanelDark");
    auto& text = ui::AddText(ui::Node(card, textName, kBottom, {0, -34}, {140, 52}), "00:00", 40,
                             ui::kWhite);
    auto& img = ui::AddImage(ui::Node(card, imageName, kTop, {0, 62}, {96, 96}), sprite);
    if (image) *image = &img;
    card.SetActive(false);
    return text;
}

}  // namespace

BoostView BuildBoostScreen(engine::GameObject& canvas) {
    BoostView v;
    for (int kind = 0; kind < BoostView::kKinds; ++kind) BuildOffer(canvas, kind, v);
    // The running boost counts down where its offer was: no offer comes while a boost runs.
    auto& timer = ui::Node(canvas, "TimerPanel", kTopLeft, kOfferSpot, kCountdownSize);
    v.timerText =
        &BuildCountdown(timer, "timerText", "timerBoostImg", kBoostSprites[0], &v.timerBoostImg);
    v.TimerPanel = &timer;

    auto& x2 =
        ui::ButtonNode(canvas, "MoneyX2But", kTopRight, kMoneySpot, kIconSize, "MoneyX2", "");
    ui::AddImage(ui::Node(x2, "AdIcon", kTopRight, {-14, 14}, {58, 58}), "Play");
    ui::IconCaption(x2, "x2 cash");
    x2.SetActive(false);  // shown while an advertisement is ready
    v.MoneyX2But = &x2;
    auto& x2Timer = ui::Node(canvas, "MoneyX2Timer", kTopRight, kMoneySpot, kCountdownSize);
    v.MoneyX2TimerText =
        &BuildCountdown(x2Timer, "MoneyX2TimerText", "MoneyX2TimerImg", "MoneyX2", nullptr);
    v.MoneyX2TimerText->text = "05:00";
    v.MoneyX2Timer = &x2Timer;
    return v;
}

void BuildBoostPanel(engine::GameObject& canvas, BoostView& v) {
    auto& panel = ui::DimmedPanel(canvas, "BoostPanel");
    v.BoostPanel = &panel;
    // The layout of the other bonus cards: the plain seconds turn light grey when an ad is
    // offered beside them.
    auto& card = BonusCard(panel, "BoostCard", 760);
    v.BoostText = &ui::AddText(ui::Node(card, "BoostText", kTop, {0, 78}, {760, 90}),
                               "Frenzy Boost!", 72, kBoostOrange);
    ui::AddImage(ui::Node(card, "Shine", kTop, {0, 262}, {300, 300}), "Shine",
                 {1, 0.9f, 0.5f, 0.8f});
    v.BoostImg =
        &ui::AddImage(ui::Node(card, "BoostImg", kTop, {0, 262}, {210, 210}), kBoostSprites[0]);
    ui::AddText(ui::Node(card, "Caption", kTop, {0, 412}, {800, 56}), "Lasts", 40, ui::kWhite);
    auto& seconds = ui::AddText(ui::Node(card, "SecondsText", kTop, {0, 502}, {400, 96}), "6 sec",
                                76, ui::kWhite);
    v.offer = AddBonusButtons(card, seconds, "TakeBonusBut", "AdTakeBonusBut", "AdSecondsText");
    // Leaving without a take: the next offer comes after the usual wait.
    ui::ButtonNode(card, "BoostPanelCloseBut", kTopRight, {-76, 76}, {120, 120}, "Close", "");
    panel.SetActive(false);
}

void AddBoostSystem(engine::Scene& scene, const BoostView& view) {
    auto& boosts = scene.Create("BoostSystem").AddComponent<BoostSystem>();
    boosts.view = view;
    for (int kind = 0; kind < BoostView::kKinds; ++kind)
        boosts.BoostSprites[kind] = kBoostSprites[kind];
    boosts.TapParticle = scene.TryLookup("TouchSystem/TapParticle");
}

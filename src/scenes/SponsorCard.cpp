#include "scenes/SponsorCard.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "scenes/UiBuild.h"

void SponsorCard::Update() {
    // With no ad service, or one of another type, the cast gives null and the card counts as not
    // showing.
    auto* ads = dynamic_cast<engine::StandInAds*>(engine().services().ads.get());
    bool showing = ads && ads->state() == engine::StandInAds::State::Showing;
    if (showing != scene().panels().IsOpen(card)) scene().panels().Set(card, showing);
    if (!showing) return;
    // Rounded up, so 4.2 seconds left reads as 5.
    if (countdown)
        countdown->text = ads->canClose()
                              ? "Thanks for watching!"
                              : "Your reward in " +
                                    std::to_string(static_cast<int>(std::ceil(ads->secondsLeft())));
    if (closeButton) closeButton->SetActive(ads->canClose());
}

void BuildSponsorCard(engine::Scene& scene) {
    auto& root = scene.Create("SponsorCanvas");
    // Under the save banner's 110, which stays on top.
    root.AddComponent<engine::UiCanvas>().sortOrder = 100;
    auto& card = ui::Fill(root, "SponsorCard");
    ui::AddImage(card, "", {0.06f, 0.08f, 0.16f, 0.96f}, true);
    ui::AddText(ui::Node(card, "SponsorTitle", {0.5f, 0.5f}, {0, -260}, {900, 110}), "Sponsored",
                84, ui::kWhite);
    ui::AddImage(ui::Node(card, "SponsorMark", {0.5f, 0.5f}, {0, -20}, {260, 260}), "Play");
    auto& countdown = ui::AddText(
        ui::Node(card, "SponsorCountdown", {0.5f, 0.5f}, {0, 220}, {900, 80}), "", 52, ui::kWhite);
    auto& close =
        ui::ButtonNode(card, "SponsorCloseBut", {1, 0}, {-110, 110}, {120, 120}, "Close", "");
    // The component sits on an object outside the card, so hiding the card leaves it untouched.
    auto& keeper = scene.Create("SponsorCardKeeper");
    auto& c = keeper.AddComponent<SponsorCard>();
    c.card = &card;
    c.countdown = &countdown;
    c.closeButton = &close;
    card.SetActive(false);
}

/*
 * Builds the card that the bonus panels share and the two buttons at its foot. A caller fills the
 * card that BonusCard returns with its own texts, then passes card and amount text to
 * AddBonusButtons, which gives back the AdOffer made from both buttons and both amount texts.
 */
#include "scenes/BonusCard.h"

#include "scenes/UiBuild.h"

namespace {

constexpr engine::Vec2 kBottom{0.5f, 1}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f};
const engine::Color kAdGreen{0.22f, 0.66f, 0.34f, 1};

}  // namespace

engine::GameObject& BonusCard(engine::GameObject& panel, const std::string& name, float height) {
    auto& card = ui::Node(panel, name, kCentre, {0, -40}, {860, height});
    ui::AddImage(card, "PanelDark");
    return card;
}

AdOffer AddBonusButtons(engine::GameObject& card, engine::Text& amount, const std::string& takeName,
                        const std::string& adName, const std::string& adTextName,
                        const std::string& icon) {
    auto& take = ui::ButtonNode(card, takeName, kBottom, {0, -110}, {340, 130}, "YellowButton",
                                "Take", 54, ui::kInk);
    auto& ad = ui::ButtonNode(card, adName, kBottom, {190, -110}, {340, 130}, "Button", "", 44,
                              ui::kWhite);
    // Relies on ButtonNode having put an Image on the node, since the pointer is used directly.
    ad.GetComponent<engine::Image>()->color = kAdGreen;
    // With an icon the amount sits between the play sign and its coin, as the gem train's does.
    const float shift = icon.empty() ? 20 : 10, width = icon.empty() ? 260 : 180;
    // The text starts empty, and its box narrows from 260 to 180 to leave the right end to the
    // icon.
    auto& adText = ui::AddText(ui::Node(ad, adTextName, kCentre, {shift, 0}, {width, 100}), "", 46,
                               ui::kWhite);
    ui::AddImage(ui::Node(ad, "AdIcon", kLeft, {44, 0}, {56, 56}), "Play");
    if (!icon.empty()) ui::AddImage(ui::Node(ad, "AdAmountIcon", kRight, {-42, 0}, {52, 52}), icon);
    ad.SetActive(false);
    return AdOffer::Of(&take, &ad, &amount, &adText);
}

#include "scenes/ShopPanel.h"

#include <array>
#include <string>

#include "platform/Engine.h"
#include "progress/UIManager.h"
#include "scenes/UiBuild.h"
#include "shop/ShopManager.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 0}, kTopRight{1, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};
const engine::Color kSoft{0.78f, 0.82f, 0.9f, 1};
const engine::Color kOrange = engine::Color::Rgba8(255, 170, 40, 255);

constexpr float kRowHeight = 170, kRowGap = 22;
constexpr float kCashTop = 290, kMultiplierTop = 920;  // the first row's centre, in the card

// One row of the shop: what the button is called, its picture or big text, and its captions.
struct OfferRow {
    const char* button;  // + the offer number
    const char* picture;
    const char* badge;    // a big text in place of a picture, or null
    const char* caption;  // under the amount (cash) or as the title (multipliers)
};

constexpr std::array<OfferRow, ShopView::kOffers> kCashRows = {{
    {"CashOfferBut", "CoinStack", nullptr, "12 hours of earnings"},
    {"CashOfferBut", "CoinStack", nullptr, "24 hours of earnings"},
    {"CashOfferBut", "CoinStack", nullptr, "72 hours of earnings"},
}};
constexpr std::array<OfferRow, ShopView::kOffers> kMultiplierRows = {{
    {"MultiplierBut", "Badge", "x1.5", "All profit x1.5"},
    {"MultiplierBut", "Badge", "x2", "All profit x2"},
    {"MultiplierBut", "Badge", "x3", "All profit x3"},
}};

struct BuiltRow {
    engine::GameObject* row;
    engine::Image* face;
    engine::Text* price;
};

// A row card with its picture at the left and its buy button (a price in gems) at the right.
BuiltRow BuildRow(engine::GameObject& content, const OfferRow& r, int x, float y, int gems) {
    const std::string n = std::to_string(x);
    auto& row =
        ui::Node(content, std::string(r.button) + "Row" + n, kTop, {0, y}, {860, kRowHeight});
    ui::AddImage(row, "Panel", {0.24f, 0.28f, 0.4f, 1});
    auto& pic = ui::Node(row, "Picture", kLeft, {95, 0}, {130, 130});
    if (r.badge) {
        ui::AddImage(pic, r.picture, kOrange);
        ui::AddText(ui::Fill(pic, "Factor"), r.badge, 32, ui::kWhite);  // "x1.5" inside its disc
    } else {
        ui::AddImage(pic, r.picture);
    }
    auto& but = ui::ButtonNode(row, std::string(r.button) + n, kRight, {-150, 0}, {250, 120},
                               "Button", std::to_string(gems), 48, ui::kWhite);
    // The price sits left of a gem; the label is the button's first child, as the shop reads it.
    if (auto* label = but.Find("Label"))
        if (auto* rect = label->GetComponent<engine::UiRect>()) rect->anchoredPosition = {-30, 0};
    ui::AddImage(ui::Node(but, "Gem", kRight, {-46, 0}, {58, 58}), "Gem");
    return {&row, but.GetComponent<engine::Image>(), ui::Label(but)};
}

}  // namespace

engine::GameObject& BuildShopButton(engine::GameObject& canvas) {
    // Under the money x2 button, across from the settings.
    auto& but = ui::ButtonNode(canvas, "ShopBut", kTopRight, {-96, 820}, {140, 140}, "Shop", "");
    ui::IconCaption(but, "Shop");
    return but;
}

ShopView BuildShopPanel(engine::GameObject& canvas) {
    ShopView v;
    auto& panel = ui::DimmedPanel(canvas, "ShopPanel");
    v.ShopPanel = &panel;
    // Below the top bar, so the gems being spent stay in sight.
    auto& card = ui::Node(panel, "ShopCard", kTop, {0, 1020}, {940, 1460});
    ui::AddImage(card, "PanelDark");
    ui::AddText(ui::Node(card, "Title", kTop, {0, 75}, {700, 90}), "Gem Shop", 68, ui::kWhite);
    ui::ButtonNode(card, "ShopPanelCloseBut", kTopRight, {-76, 76}, {120, 120}, "Close", "");
    // The offers' content covers the card: its rows are placed from the card's top.
    auto& content = ui::Fill(card, "ShopContent");
    v.ShopContent = &content;

    ui::AddText(ui::Node(content, "CashCaption", kTop, {0, kCashTop - 115}, {800, 50}), "Cash now",
                40, kSoft);
    for (int x = 0; x < ShopView::kOffers; ++x) {
        const auto i = static_cast<size_t>(x);
        const OfferRow& r = kCashRows[i];
        BuiltRow b = BuildRow(content, r, x, kCashTop + x * (kRowHeight + kRowGap),
                              ShopManager::kCashOfferGems[i]);
        v.Buttons[i] = b.face;
        v.ButtonTexts[i] = b.price;
        v.CashOfferTexts[i] = &ui::AddText(
            ui::Node(*b.row, "CashOfferText" + std::to_string(x), kLeft, {350, -22}, {300, 70}),
            "0", 56, ui::kWhite, engine::TextAlign::Left);
        ui::AddText(ui::Node(*b.row, "Caption", kLeft, {350, 36}, {300, 40}), r.caption, 28, kSoft,
                    engine::TextAlign::Left);
    }

    ui::AddText(ui::Node(content, "MultiplierCaption", kTop, {0, kMultiplierTop - 115}, {800, 50}),
                "Profit for 3 hours (one at a time)", 40, kSoft);
    for (int x = 0; x < ShopView::kOffers; ++x) {
        const auto i = static_cast<size_t>(x);
        const OfferRow& r = kMultiplierRows[i];
        BuiltRow b = BuildRow(content, r, x, kMultiplierTop + x * (kRowHeight + kRowGap),
                              ShopManager::kMultiplierGems[i]);
        v.Buttons[ShopView::kOffers + i] = b.face;
        v.ButtonTexts[ShopView::kOffers + i] = b.price;
        ui::AddText(ui::Node(*b.row, "Caption", kLeft, {350, -22}, {300, 60}), r.caption, 40,
                    ui::kWhite, engine::TextAlign::Left);
        auto& timer = ui::Node(*b.row, "MultiplierTimerText" + std::to_string(x), kLeft, {350, 36},
                               {300, 44});
        v.MultiplierTimerTexts[i] =
            &ui::AddText(timer, "03:00:00", 36, ui::kYellow, engine::TextAlign::Left);
        timer.SetActive(false);  // only the running multiplier's countdown shows
    }
    panel.SetActive(false);
    return v;
}

void AddShopManager(engine::Scene& scene, const ShopView& view) {
    auto& shop = scene.Create("ShopManager").AddComponent<ShopManager>();
    shop.view = view;
}

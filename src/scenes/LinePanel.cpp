#include "scenes/LinePanel.h"

#include <string>

#include "progress/GameProgress.h"
#include "progress/StationsUpgButton.h"
#include "progress/TrainsUpgButton.h"
#include "progress/UIManager.h"
#include "scenes/UiBuild.h"

using engine::Vec2;

namespace {

// Anchors are fractions of the parent: 0, 0 is its top left corner and 1, 1 its bottom right. A
// node on kTop therefore needs a positive y to lie inside the parent, and one on kBottom a
// negative y.
constexpr Vec2 kTop{0.5f, 0}, kTopLeft{0, 0}, kTopRight{1, 0}, kBottom{0.5f, 1},
    kCentre{0.5f, 0.5f}, kLeft{0, 0.5f}, kBottomLeft{0, 1};

// The card covers the upgrade rows and no more: the lines end above it, so a train or a station
// just bought is seen arriving while the card is open (on every screen shape, the card keeping
// to the bottom edge).
constexpr Vec2 kCardSize{1040, 470};
constexpr float kCardBottomGap = 20;
// Both sections fill the card below its title.
constexpr Vec2 kSectionPos{0, 150}, kSectionSize{1000, 320};
constexpr Vec2 kLineButtonSize{470, 250};

const engine::Color kBackdrop{0, 0, 0, 0.35f};
const engine::Color kAdGreen{0.22f, 0.66f, 0.34f, 1};

void BuildTitle(engine::GameObject& card, LinePanelView& p) {
    auto& stripe = ui::Node(card, "LineStripe", kTop, {0, 22}, {960, 18});
    p.TrackUpgPanelImages.push_back(&ui::AddImage(stripe, ""));
    auto& train = ui::Node(card, "TrackUpgTrainImg", kTopLeft, {100, 90}, {100, 100});
    p.TrackUpgTrainImg = &ui::AddImage(train, "LineTrain");
    p.TrackUpgPanelImages.push_back(p.TrackUpgTrainImg);
    p.LineName = &ui::AddText(ui::Node(card, "LineName", kTopLeft, {420, 90}, {440, 80}), "", 56,
                              {}, engine::TextAlign::Left);
    auto& got = ui::Node(card, "GotPrestigeImg", kTopRight, {-230, 90}, {100, 100});
    p.GotPrestigeImg = &ui::AddImage(got, "Prestige1");
    got.SetActive(false);
    p.TrackUpgPanelCloseBut = &ui::ButtonNode(card, "TrackUpgPanelCloseBut", kTopRight, {-90, 86},
                                              {124, 124}, "Close", "");
}

// Pointers into the tree just built; the struct owns nothing. The two images go on to the button's
// own component and the two texts to the LinePanel.
struct LineButtonParts {
    engine::GameObject* button;
    engine::Image* background;
    engine::Image* maxUpgImg;
    engine::Text* data;
    engine::Text* price;
};

// The trains or the stations button, in two rows: its icon and name, then the count on its pill
// and the price by its coin. A face tinted by its check, the maximum plate over it.
LineButtonParts BuildLineUpgButton(engine::GameObject& section, const std::string& name, float x,
                                   const std::string& caption, const std::string& icon,
                                   const std::string& dataName, const std::string& priceName) {
    auto& button = ui::Node(section, name, kTop, {x, 135}, kLineButtonSize);
    button.AddComponent<engine::Button>();
    auto& face = ui::Fill(button, "Image");
    auto& background = ui::AddImage(face, "Button", {}, true);
    ui::AddImage(ui::Node(face, "Icon", kTopLeft, {86, 66}, {96, 96}), icon);
    // Inside the face's lighter band, "Stations" too.
    ui::AddText(ui::Node(face, "Caption", kTopLeft, {300, 62}, {250, 64}), caption, 42, ui::kWhite);
    ui::AddImage(ui::Node(face, "Coin", kBottomLeft, {270, -66}, {64, 64}), "Coin");
    auto& price = ui::AddText(ui::Node(face, priceName, kBottomLeft, {380, -66}, {150, 76}), "0",
                              54, ui::kWhite);
    auto& max = ui::Fill(button, "MaxUpgImg");
    auto& maxImg = ui::AddImage(max, "MaxUpg", {}, true);
    // At the limit the button keeps its name, and "MAX" takes the price's place.
    ui::AddImage(ui::Node(max, "MaxStar", kTopLeft, {86, 66}, {92, 92}), "StarDone");
    ui::AddText(ui::Node(max, "MaxCaption", kTopLeft, {300, 62}, {250, 64}), caption, 42,
                ui::kWhite);
    ui::AddText(ui::Node(max, "MaxLabel", kBottomLeft, {350, -66}, {200, 76}), "MAX", 56,
                ui::kWhite);
    max.SetActive(false);
    auto& pill = ui::Node(button, dataName + "Pill", kBottomLeft, {120, -66}, {190, 76});
    ui::AddImage(pill, "PanelDark");
    auto& data = ui::AddText(ui::Fill(pill, dataName), "", 46, ui::kWhite);
    return {&button, &background, &maxImg, &data, &price};
}

void BuildButtonsSection(engine::GameObject& card, LinePanelView& p) {
    auto& section = ui::Node(card, "ButtonsPanel", kTop, {0, 0}, kSectionSize);
    section.GetComponent<engine::UiRect>()->anchoredPosition = {0,
                                                                kSectionPos.y + kSectionSize.y / 2};
    p.ButtonsPanel = &section;
    auto trains = BuildLineUpgButton(section, "TrainsAmountUpgBut", -250, "Trains", "LineTrain",
                                     "TrainsAmountDataText", "TrainsAmountUpgCostText");
    auto stations = BuildLineUpgButton(section, "StationsAmountUpgBut", 250, "Stations", "Station",
                                       "StationsAmountDataText", "StationAmountUpgCostText");
    p.TrainsAmountUpgBut = trains.button;
    p.StationsAmountUpgBut = stations.button;
    auto& t = trains.button->AddComponent<TrainsUpgButton>();
    t.background = trains.background;
    t.maxUpgImg = trains.maxUpgImg;
    auto& s = stations.button->AddComponent<StationsUpgButton>();
    s.background = stations.background;
    s.maxUpgImg = stations.maxUpgImg;
    p.trainsUpgButton = &t;
    p.stationsUpgButton = &s;
    p.TrainsAmountDataText = trains.data;
    p.TrainsAmountUpgCostText = trains.price;
    p.StationsAmountDataText = stations.data;
    p.StationAmountUpgCostText = stations.price;
}

// The medals: the present level's, an arrow, the next one's (x 0 alone, 80 beside the present
// one), between the caption and the buttons, drawn a little larger than their layout size.
void BuildPrestigeLevels(engine::GameObject& section, LinePanelView& p) {
    auto& spot = ui::Node(section, "PrestigeLevels", kTop, {0, 128}, {400, 80});
    spot.localScale = {1.15f, 1.15f, 1};
    p.CurrentPrestige =
        &ui::AddImage(ui::Node(spot, "CurrentPrestige", kCentre, {-80, 0}, {76, 76}), "Prestige1");
    p.Arrow = &ui::Node(spot, "Arrow", kCentre, {0, 0}, {44, 44});
    ui::AddImage(*p.Arrow, "Arrow");
    p.NextPrestige =
        &ui::AddImage(ui::Node(spot, "NextPrestige", kCentre, {80, 0}, {76, 76}), "Prestige1");
}

void BuildPrestigeSection(engine::GameObject& card, LinePanelView& p) {
    auto& section = ui::Node(card, "PrestigeUpgPanel", kTop, {0, 0}, kSectionSize);
    section.GetComponent<engine::UiRect>()->anchoredPosition = {0,
                                                                kSectionPos.y + kSectionSize.y / 2};
    p.PrestigeUpgPanel = &section;
    p.ColorPrestigeTexts.push_back(&ui::AddText(
        ui::Node(section, "PrestigeTitle", kTop, {0, 24}, {940, 56}), "Line complete!", 46, {}));
    ui::AddText(ui::Node(section, "PrestigeCaption", kTop, {0, 66}, {940, 38}),
                "Reset it to 1 station and 1 train: +2% profit for good", 28, ui::kInk);
    BuildPrestigeLevels(section, p);

    // A plain face in yellow, so that the grey tint of too few gems gives a grey face.
    auto& gems =
        ui::ButtonNode(section, "PrestigeUpgBut", kBottom, {-240, -80}, {440, 124}, "Button", "");
    gems.GetComponent<engine::Image>()->color = ui::kYellow;
    p.PrestigeCaption = &ui::Node(gems, "Caption", kLeft, {110, -4}, {180, 70});
    ui::AddText(*p.PrestigeCaption, "Reset", 50, ui::kInk);
    p.PrestigeGemImg = &ui::Node(gems, "GemImg", kLeft, {250, -4}, {64, 64});
    ui::AddImage(*p.PrestigeGemImg, "Gem");
    p.PrestigesUpgCostText =
        &ui::AddText(ui::Node(gems, "PrestigesUpgCostText", kLeft, {350, -4}, {130, 70}), "0", 52,
                     ui::kInk, engine::TextAlign::Left);
    // A free reset says so in one centred line, in the caption's and the price's place.
    p.PrestigeFreeText = &ui::Node(gems, "PrestigeFreeText", kCentre, {0, -4}, {400, 70});
    ui::AddText(*p.PrestigeFreeText, "Reset free", 50, ui::kInk);
    p.PrestigeFreeText->SetActive(false);
    p.PrestigeUpgBut = &gems;

    auto& ad =
        ui::ButtonNode(section, "AdPrestigeUpgBut", kBottom, {240, -80}, {440, 124}, "Button", "");
    ad.GetComponent<engine::Image>()->color = kAdGreen;
    ui::AddImage(ui::Node(ad, "AdIcon", kLeft, {76, -2}, {70, 70}), "Play");
    ui::AddText(ui::Node(ad, "Caption", kLeft, {260, -2}, {260, 70}), "Free reset", 46, ui::kWhite);
    p.AdPrestigeUpgBut = &ad;
    section.SetActive(false);
}

}  // namespace

LinePanelView BuildLinePanel(engine::GameObject& canvas) {
    LinePanelView p;
    auto& panel = ui::Fill(canvas, "TrackUpgPanel");
    ui::AddImage(panel, "", kBackdrop, true);  // the backdrop takes stray presses
    p.TrackUpgPanel = &panel;
    auto& card =
        ui::Node(panel, "TrackUpgCard", kBottom, {0, -kCardBottomGap - kCardSize.y / 2}, kCardSize);
    ui::AddImage(card, "Panel", {}, true);
    BuildTitle(card, p);
    BuildButtonsSection(card, p);
    BuildPrestigeSection(card, p);
    panel.SetActive(false);
    return p;
}

void ConnectLinePanel(UIManager& ui, GameProgress& progress, const LinePanelView& p) {
    ui.linePanel = p;
    ui.prestigeOffer = AdOffer::Of(p.PrestigeUpgBut, p.AdPrestigeUpgBut, nullptr, nullptr);
    for (int k = 0; k < UIManager::kPrestigeSprites; ++k)
        ui.PrestigeSprites[k] = "Prestige" + std::to_string(k + 1);
    progress.trainsUpgButton = p.trainsUpgButton;
    progress.stationsUpgButton = p.stationsUpgButton;
}

/*
 * Builds the gem train panel, which slides at the bottom of the canvas, and the collect dialog,
 * which lies over the canvas on its own. BuildGemTrainPanel makes the panel, then the stop list,
 * then the header with its locked and unlocked faces, and last the dialog. The texts are starting
 * values, and the parts to be updated are handed out as pointers in the returned view. Both header
 * faces, the dialog and several smaller parts start hidden, so the holder of the view must turn on
 * what applies.
 */
#include "scenes/WorldMapGemTrainPanel.h"

#include <memory>
#include <string>
#include <vector>

#include "scenes/CityContent.h"
#include "scenes/UiBuild.h"
#include "worldmap/GemTrip.h"
#include "worldmap/WorldMapController.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 1};
constexpr Vec2 kTopRight{1, 0};
constexpr Vec2 kPanelSize{1040, 1000};
// The header covers the list's rows as they scroll under it, so it is drawn opaque.
constexpr float kHeaderHeight = 304;
// The step from row to row; the drawn box is 8 shorter, which makes the gap.
constexpr float kRowHeight = 71;
const engine::Color kHeaderColour{0.13f, 0.16f, 0.28f, 1};
const engine::Color kListColour{0.19f, 0.23f, 0.37f, 1};
const engine::Color kRowColour{1, 1, 1, 0.07f};
const engine::Color kBackdrop{0, 0, 0, 0.6f};
const engine::Color kAdGreen{0.22f, 0.66f, 0.34f, 1};

// Fills the same header area as the locked face, so one of the two should be active at a time.
void BuildUnlockedFace(GameObject& header, GemTrainPanelView& v) {
    auto& face = ui::Fill(header, "GemTrainUnlocked");
    v.GemTrainUnlocked = &face;
    // The stop's name under its picture, apart from the countdown across the strip's top.
    v.NextStopText = &ui::AddText(ui::Node(face, "NextStopText", kTopLeft, {256, 188}, {190, 36}),
                                  "Next stop:", 28, ui::kWhite);
    v.NextStopImage =
        &ui::AddImage(ui::Node(face, "NextStopImage", kTopLeft, {256, 108}, {104, 104}), "City1");
    // Starts on the full countdown of the trip to stop 0, taken from gem_trip so that the two
    // agree.
    v.TimerText = &ui::AddText(ui::Node(face, "TimerText", kTopLeft, {620, 54}, {440, 48}),
                               gem_trip::CountdownText(gem_trip::TripSeconds(0)), 34, ui::kWhite);
    auto& gems = ui::Node(face, "ReadyGems", kTopLeft, {540, 134}, {220, 80});
    ui::AddImage(ui::Node(gems, "GemImg", {0, 0.5f}, {40, 0}, {64, 64}), "Gem");
    v.ReadyGemsText = &ui::AddText(ui::Node(gems, "ReadyGemsText", kCentre, {34, 0}, {140, 70}),
                                   "10", 52, ui::kWhite, engine::TextAlign::Left);

    auto& collect = ui::ButtonNode(face, "CollectButton", kTopLeft, {878, 134}, {250, 120},
                                   "Button", "Collect", 48, ui::kInk);
    // Starts in the inactive look. The pointer is used unchecked, so this relies on ButtonNode
    // having added an Image.
    collect.GetComponent<engine::Image>()->color = ui::kGrey;
    collect.AddComponent<engine::Animator>();
    v.CollectButton = &collect;

    // The totals show once the panel is open, below its always-seen strip.
    auto& totals = ui::Node(face, "Totals", kTopLeft, {520, 262}, {1000, 72});
    ui::AddImage(totals, "", {1, 1, 1, 0.08f});
    ui::AddText(ui::Node(totals, "TotalsCaption", {0, 0.5f}, {150, 0}, {260, 56}), "All stops:", 34,
                ui::kWhite, engine::TextAlign::Left);
    ui::AddImage(ui::Node(totals, "TotalGemImg", {0, 0.5f}, {400, 0}, {52, 52}), "Gem");
    v.TotalGemsText =
        &ui::AddText(ui::Node(totals, "TotalGemsText", {0, 0.5f}, {500, 0}, {140, 56}), "0", 40,
                     ui::kWhite, engine::TextAlign::Left);
    v.TotalTimeText =
        &ui::AddText(ui::Node(totals, "TotalTimeText", {0, 0.5f}, {820, 0}, {240, 56}), "00:00:00",
                     40, ui::kWhite);
    face.SetActive(false);
}

void BuildLockedFace(GameObject& header, GemTrainPanelView& v) {
    auto& face = ui::Fill(header, "GemTrainLocked");
    v.GemTrainLocked = &face;
    ui::AddText(ui::Node(face, "GemTrainTitle", kTopLeft, {390, 60}, {380, 60}), "Gem train", 48,
                ui::kWhite, engine::TextAlign::Left);
    ui::AddText(ui::Node(face, "GemTrainPitch", kTopLeft, {390, 130}, {380, 80}),
                "Gems from every city you own", 28, ui::kWhite, engine::TextAlign::Left);
    auto& unlock = ui::ButtonNode(face, "UnlockButton", kTopLeft, {820, 110}, {340, 112},
                                  "YellowButton", "Unlock free", 44, ui::kInk);
    // The flag is set at build time, before the button is first shown.
    unlock.AddComponent<engine::Animator>().SetBool("Scale", true);
    // Hidden separately from the face, as is the hint below: activating the face alone shows just
    // the title and the pitch.
    unlock.SetActive(false);
    v.UnlockButton = &unlock;
    // The hint points at the unlock button until the train has been unlocked once.
    auto& hint = ui::Node(face, "UnlockTutorPan", kTopLeft, {820, 20}, {360, 56});
    ui::AddImage(hint, "", {1, 0.3f, 0.37f, 1});
    ui::AddText(ui::Fill(hint, "UnlockTutorText"), "It's free!", 34, ui::kWhite);
    hint.SetActive(false);
    v.UnlockTutorPan = &hint;
    face.SetActive(false);
}

// Builds the row for stop k, counted from 0, and returns the parts that change. The name, number
// and picture are fixed here, so they get no pointer.
StopRowView BuildStopRow(GameObject& content, int k, const std::vector<CityContent>& cities) {
    StopRowView r;
    // The half step centres the row in its slot: row 0 stands at 35.5 and row 2 at 177.5 below the
    // content's top.
    auto& row = ui::Node(content, "CityPanel" + std::to_string(k), kTop,
                         {0, kRowHeight * (static_cast<float>(k) + 0.5f)}, {980, kRowHeight - 8});
    ui::AddImage(row, "", kRowColour);
    r.row = &row;
    // Stop k is city k + 1, because the trips start from city 0, which therefore has no row.
    const int city = k + 1;
    ui::AddImage(ui::Node(row, "StopCityImg", {0, 0.5f}, {50, 0}, {56, 56}),
                 "City" + std::to_string(city));
    r.GemsText = &ui::AddText(ui::Node(row, "StopGemsText", {0, 0.5f}, {600, 0}, {110, 52}), "0",
                              36, ui::kWhite, engine::TextAlign::Right);
    ui::AddImage(ui::Node(row, "GemImg", {0, 0.5f}, {690, 0}, {46, 46}), "Gem");
    r.TimeText = &ui::AddText(ui::Node(row, "StopTimeText", {0, 0.5f}, {840, 0}, {150, 52}),
                              "15:00", 36, ui::kWhite);
    auto& mark = ui::Node(row, "NextStopMark", {0, 0.5f}, {940, 0}, {56, 56});
    ui::AddImage(mark, "Train");
    mark.SetActive(false);
    r.NextStopMark = &mark;
    // Falls back to a numbered name when the content list is too short to hold this city.
    const std::string name =
        city < static_cast<int>(cities.size()) ? cities[city].name : "City " + std::to_string(city);
    // For k = 2 the label is "3. " and the name of city 3, so the number shown equals the city's
    // id.
    ui::AddText(ui::Node(row, "StopName", {0, 0.5f}, {280, 0}, {340, 52}),
                std::to_string(k + 1) + ". " + name, 34, ui::kWhite, engine::TextAlign::Left);
    return r;
}

// The stop list: rows on a content node that a drag moves up and down (the map keeps it
// within its range).
void BuildStopList(GameObject& panel, GemTrainPanelView& v,
                   const std::vector<CityContent>& cities) {
    // The list gets what the header leaves, 1000 - 304 = 696. Centred at 304 + 348 = 652, it
    // reaches exactly to the panel's bottom edge.
    const float height = kPanelSize.y - kHeaderHeight;
    auto& view = ui::Node(panel, "ScrollView", kTop, {0, kHeaderHeight + height / 2},
                          {kPanelSize.x, height});
    ui::AddImage(view, "", kListColour);
    auto& content =
        ui::Node(view, "ScrollViewContent", kTop, {0, 0}, {980, kRowHeight * kMapStops});
    // With the pivot on its top edge, a y of 0 puts the first row at the top of the view, and y
    // serves directly as the scroll offset.
    content.GetComponent<engine::UiRect>()->pivot = {0.5f, 0};
    v.ScrollViewContent = &content;
    for (int k = 0; k < kMapStops; ++k) v.CityPanels[k] = BuildStopRow(content, k, cities);

    auto& drag = view.AddComponent<engine::PointerTarget>();
    // The press and drag callbacks share this last pointer height. It lives on the heap because
    // both run after this function has returned.
    auto last = std::make_shared<float>(0);
    // Taking the start from the press keeps the first drag event from jumping by the distance to
    // an older touch.
    drag.onDown = [last](Vec2 at) { *last = at.y; };
    drag.onDrag = [last, &content](Vec2 at) {
        // Moves by the change since the last event: a pointer going from 400 to 370 shifts the
        // rows up by 30. No range is applied here. The captured reference needs the content node
        // to live as long as the view's callbacks.
        content.GetComponent<engine::UiRect>()->anchoredPosition.y += at.y - *last;
        *last = at.y;
    };
}

// Hangs on the canvas and not on the panel, so it stays in place while the panel slides.
void BuildCollectDialog(GameObject& canvas, GemTrainPanelView& v) {
    auto& dialog = ui::Fill(canvas, "GemsPanel");
    ui::AddImage(dialog, "", kBackdrop, true);  // the backdrop takes stray presses
    v.GemsPanel = &dialog;
    auto& card = ui::Node(dialog, "GemsCard", kCentre, {0, 0}, {860, 720});
    ui::AddImage(card, "PanelDark", {}, true);
    // Clear of the close button in the corner.
    ui::AddText(ui::Node(card, "GemsTitle", kTop, {-40, 90}, {600, 90}), "The gem train is in!", 56,
                ui::kWhite);
    ui::AddImage(ui::Node(card, "GemsBurst", kTop, {0, 270}, {200, 200}), "Gem");
    v.CollectGemsText = &ui::AddText(ui::Node(card, "CollectGemsText", kTop, {0, 420}, {300, 90}),
                                     "10", 76, ui::kWhite);
    auto& plain = ui::ButtonNode(card, "GemsCollectBut", kBottom, {0, -110}, {340, 130},
                                 "YellowButton", "Collect", 54, ui::kInk);
    // Placed 190 right of centre, it spans 20 to 360 while the centred plain button spans -170 to
    // 170. The two overlap as built, so the ad button starts hidden, and showing both means moving
    // the plain one aside.
    auto& ad = ui::ButtonNode(card, "AdGemsCollectBut", kBottom, {190, -110}, {340, 130}, "Button",
                              "", 44, ui::kWhite);
    ad.GetComponent<engine::Image>()->color = kAdGreen;
    ui::AddImage(ui::Node(ad, "AdIcon", {0, 0.5f}, {50, 0}, {56, 56}), "Play");
    auto& x3 =
        ui::AddText(ui::Node(ad, "X3GemsText", kCentre, {40, 0}, {170, 100}), "30", 52, ui::kWhite);
    ui::AddImage(ui::Node(ad, "AdGemImg", {1, 0.5f}, {-44, 0}, {48, 48}), "Gem");
    ad.SetActive(false);
    // Groups both buttons with their amount texts so the offer can be handled as one; the 30 is
    // three times the plain 10.
    v.collectOffer = AdOffer::Of(&plain, &ad, v.CollectGemsText, &x3);
    ui::ButtonNode(card, "GemsPanelCloseBut", kTopRight, {-76, 76}, {120, 120}, "Close", "");
    dialog.SetActive(false);
}

}  // namespace

GemTrainPanelView BuildGemTrainPanel(GameObject& canvas, const std::vector<CityContent>& cities) {
    GemTrainPanelView v;
    // Anchored to the canvas bottom with a negative y, the top edge stands kPanelClosedTop above
    // the screen's lower edge. If that were 200, the other 800 of the panel would hang below the
    // screen.
    auto& panel = ui::Node(canvas, "GemTrainPanel", kBottom,
                           {0, -WorldMapController::kPanelClosedTop}, kPanelSize);
    panel.GetComponent<engine::UiRect>()->pivot = {0.5f, 0};  // slides by its top edge
    ui::AddImage(panel, "", kListColour, true);
    v.GemTrainPanel = &panel;
    // Built before the header so that the header is drawn over rows scrolled up beneath it;
    // swapping the two would let the rows cover it.
    BuildStopList(panel, v, cities);

    // Centred at half its height, so it covers the panel's top 304 units, right down to where the
    // list begins.
    auto& header = ui::Node(panel, "GemTrainHeader", kTop, {0, kHeaderHeight / 2},
                            {kPanelSize.x, kHeaderHeight});
    ui::AddImage(header, "", kHeaderColour, true);
    v.GemTrainHeader = &header;
    // The grip says the panel slides: drag it up for the list of stops.
    ui::AddImage(ui::Node(header, "GemTrainGrip", kTop, {0, 20}, {140, 12}), "", {1, 1, 1, 0.45f},
                 false);
    auto& handle = ui::ButtonNode(header, "InfoImg", kTopLeft, {100, 110}, {130, 130}, "Train", "");
    // The view keeps the Image component here, not the node, so the picture can be changed
    // directly.
    v.InfoImg = handle.GetComponent<engine::Image>();
    BuildUnlockedFace(header, v);
    BuildLockedFace(header, v);
    // Made after the panel on the same canvas, which puts the dialog in front of it.
    BuildCollectDialog(canvas, v);
    return v;
}

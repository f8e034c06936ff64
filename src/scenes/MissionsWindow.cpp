#include "scenes/MissionsWindow.h"

#include <string>

#include "missions/GetMissionID.h"
#include "missions/MissionsSystem.h"
#include "platform/Scene.h"
#include "scenes/UiBuild.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 0}, kTopLeft{0, 0}, kTopRight{1, 0}, kCentre{0.5f, 0.5f};
constexpr Vec2 kLeft{0, 0.5f}, kRight{1, 0.5f}, kBottomRight{1, 1};

// The card and its panels, in canvas units.
constexpr Vec2 kCardSize{960, 1190};  // the three panels and a margin below as above
// Panel centres are 330 + 320 * j: 330, 650 and 970 for j = 0, 1, 2. With a height of 290 that
// leaves 30 units between panels, and the third ends at 1115 on a card 1300 high.
constexpr float kFirstPanelY = 330, kPanelStep = 320;
constexpr Vec2 kPanelSize{880, 290};
// The claim and the skip button share one place: only one of them shows at a time.
constexpr Vec2 kActionPos{-130, -34}, kActionSize{220, 120};  // a finger's size

const engine::Color kBackdrop{0, 0, 0, 0.6f};
const engine::Color kStarWell{1, 1, 1, 0.12f};
const engine::Color kSkipYellow{1, 235 / 255.0f, 4 / 255.0f, 1};

// The star and the check mark are children of the well, so they move with it. The mark is made
// last to lie over the star, and its centre is 14 in from the corner, so it sticks out by 30 - 14
// = 16.
void BuildStar(engine::GameObject& panel, MissionPanelView& v) {
    auto& well = ui::Node(panel, "StarImgBG", kLeft, {100, 0}, {140, 140});
    ui::AddImage(well, "", kStarWell);
    v.StarImg = &ui::AddImage(ui::Node(well, "StarImg", kCentre, {0, 0}, {120, 120}), "StarOpen");
    auto& mark = ui::Node(well, "ReachedMark", kBottomRight, {-14, -14}, {60, 60});
    ui::AddImage(mark, "Check");
    mark.SetActive(false);
    v.ReachedMark = &mark;
}

void BuildProgress(engine::GameObject& panel, MissionPanelView& v) {
    // Clear of the claim and skip buttons on its right; a long text takes a second line rather
    // than a smaller size, so every mission reads alike.
    auto& text = ui::Node(panel, "MissionText", kTopLeft, {405, 92}, {390, 124});
    v.MissionText = &ui::AddText(text, "", 40, ui::kWhite, engine::TextAlign::Left);
    auto& bar = ui::Node(panel, "MissionProgress", kTopLeft, {420, 204}, {420, 54});
    ui::AddImage(bar, "BarBack");
    // A deeper fill than the experience bar's: the count's white reads on it.
    v.ProgressFill = &ui::AddImage(ui::Fill(bar, "Fill"), "BarFill", {0.62f, 0.62f, 0.62f, 1});
    v.ProgressFill->fillAmount = 0;
    v.ProgressText = &ui::AddText(ui::Fill(bar, "ProgressText"), "0/0", 32, ui::kWhite);
}

void BuildActions(engine::GameObject& panel, MissionPanelView& v) {
    auto& claim = ui::ButtonNode(panel, "ClaimBut", kRight, kActionPos, kActionSize, "YellowButton",
                                 "Claim", 46, ui::kInk);
    v.ClaimID = &claim.AddComponent<GetMissionID>();
    claim.SetActive(false);
    v.ClaimBut = &claim;

    // Dark text: the face is yellow while an ad is ready and grey otherwise, tinted as the
    // window opens.
    auto& skip = ui::ButtonNode(panel, "SkipBut", kRight, kActionPos, kActionSize, "Button", "Skip",
                                48, ui::kInk);
    skip.GetComponent<engine::Image>()->color = kSkipYellow;
    v.SkipID = &skip.AddComponent<GetMissionID>();
    ui::AddImage(ui::Node(skip, "AdIcon", kLeft, {38, 0}, {44, 44}), "Play");
    if (engine::Text* label = ui::Label(skip))
        label->gameObject().GetComponent<engine::UiRect>()->anchoredPosition = {
            22, 0};  // clear of the icon

    // The reward label: fixed here, never written by the missions.
    v.GemAmountText = &ui::Node(panel, "GemAmountText", kRight, {-160, 84}, {90, 64});
    ui::AddText(*v.GemAmountText, "5", 46, ui::kWhite, engine::TextAlign::Right);
    v.GemImg = &ui::Node(panel, "GemImg", kRight, {-84, 84}, {60, 60});
    ui::AddImage(*v.GemImg, "Gem");
    v.skipOffer = AdOffer::Of(nullptr, &skip, nullptr, nullptr);
}

MissionPanelView BuildPanel(engine::GameObject& card, int j) {
    MissionPanelView v;
    v.panel = &ui::Node(card, "MissionPanel" + std::to_string(j), kTop,
                        {0, kFirstPanelY + kPanelStep * static_cast<float>(j)}, kPanelSize);
    ui::AddImage(*v.panel, "PanelDark");
    BuildStar(*v.panel, v);
    BuildProgress(*v.panel, v);
    BuildActions(*v.panel, v);
    return v;
}

engine::GameObject& BuildAllDoneSign(engine::GameObject& card) {
    auto& sign = ui::Node(card, "AllDoneSign", kCentre, {0, 115}, {800, 120});
    ui::AddText(sign, "All missions done!", 64, ui::kInk);
    ui::AddImage(ui::Node(sign, "AllDoneStar", kTop, {0, -130}, {200, 200}), "StarDone");
    sign.SetActive(false);
    return sign;
}

void BuildMissionsButton(engine::GameObject& canvas, MissionsView& parts) {
    auto& but =
        ui::ButtonNode(canvas, "MissionsBut", kTopLeft, {96, 380}, {140, 140}, "Missions", "");
    ui::IconCaption(but, "Missions");
    auto& badge = ui::Node(but, "CompletedMissionsCountBG", kTopRight, {-12, 12}, {60, 60});
    ui::AddImage(badge, "Badge");
    parts.CompletedMissionsCountText =
        &ui::AddText(ui::Fill(badge, "CompletedMissionsCountText"), "0", 34, ui::kWhite);
    badge.SetActive(false);
    parts.MissionsBut = &but;
    parts.CompletedMissionsCountBG = &badge;
}

void BuildTemplates(engine::Scene& scene, MissionsView& parts) {
    // Templates get a UiRect of their own here because they are not made through ui::Node, which
    // takes the size as an argument.
    auto& gem = scene.CreateTemplate("FlyingGem");
    gem.AddComponent<engine::UiRect>().size = {70, 70};
    ui::AddImage(gem, "Gem");
    parts.flyingGemTemplate = &gem;

    auto& shine = scene.CreateTemplate("MissionShine");
    shine.AddComponent<engine::UiRect>().size = {560, 560};
    auto& burst = shine.AddComponent<engine::ParticleEffect>();
    burst.kind = "shine";
    burst.color = {1, 0.95f, 0.6f, 1};
    burst.duration = 1;
    ui::AddImage(shine, "Shine", {1, 1, 1, 0.85f});
    parts.shineTemplate = &shine;
}

}  // namespace

// The window is made after the missions button, so its backdrop covers the button while open.
// Switching the window off leaves the children's own states alone: on opening, the sign, check
// marks and claim buttons are still hidden unless something changed them.
MissionsView BuildMissionsWindow(engine::Scene& scene, engine::GameObject& canvas,
                                 engine::GameObject* mainGemImg) {
    MissionsView parts;
    BuildMissionsButton(canvas, parts);

    auto& window = ui::Fill(canvas, "MissionsWindow");
    ui::AddImage(window, "", kBackdrop, true);  // the backdrop takes stray presses
    parts.MissionsWindow = &window;

    // On the card: title, close, three panels, the sign.
    auto& card = ui::Node(window, "MissionsBackground", kCentre, {0, 40}, kCardSize);
    ui::AddImage(card, "Panel");
    parts.missionsBackground = &card;
    ui::AddText(ui::Node(card, "Title", kTop, {0, 95}, {700, 110}), "Missions", 80, ui::kInk);
    parts.CloseBut = &ui::ButtonNode(card, "MissionsWindowCloseBut", kTopRight, {-80, 80},
                                     {120, 120}, "Close", "");
    for (int j = 0; j < MissionsView::kPanels; ++j) parts.panels[j] = BuildPanel(card, j);
    parts.AllDoneSign = &BuildAllDoneSign(card);
    window.SetActive(false);

    // The spot is a child of the canvas, not of the window, so it stays active when the window
    // closes. It has no picture and serves as a position.
    if (!mainGemImg) {
        // Where the top bar keeps the gem counter's icon.
        mainGemImg = &ui::Node(canvas, "GemCounterSpot", kTopLeft, {904, 88}, {70, 70});
    }
    parts.MainGemImg = mainGemImg;
    BuildTemplates(scene, parts);
    return parts;
}

void ConnectMissionsWindow(MissionsSystem& missions, const MissionsView& view) {
    missions.view = view;
    // The order is open first, done second; the first is also the picture BuildStar starts with.
    missions.MissionStarSprites = {"StarOpen", "StarDone"};
}

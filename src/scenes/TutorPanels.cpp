#include "scenes/TutorPanels.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boosts/TouchSystem.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "lines/TrainTail.h"
#include "platform/Engine.h"
#include "platform/ScreenShape.h"
#include "progress/TutorialController.h"
#include "progress/UIManager.h"
#include "scenes/TutorAim.h"
#include "scenes/UiBuild.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 0}, kBottom{0.5f, 1};
constexpr Vec2 kHandSize{120, 120};
constexpr float kBobPixels = 12, kBobPerSecond = 5;

// What each step asks, and where its card sits (from the top middle of the screen): clear of
// what the hand points at and of the lines' trains.
struct StepLook {
    const char* text;
    Vec2 anchor;  // of the card: the screen's top middle, or its bottom middle
    Vec2 card;
    float cardWidth;
    const char* hand;
    Vec2 offset;  // the hand's centre from the point, its fingertip on the point
};
const StepLook kSteps[TutorialController::kPanels] = {
    // Inside the first loop, between its parks, a little right of the middle as the loop is: the
    // trains (and the hand that follows them) run round it, never under it.
    {"Tap the trains to speed them up!", kTop, {40, 800}, 500, "Hand", {12, 58}},
    // Along the row of line buttons, beside the first line's.
    {"Open your line to add trains and stations", kBottom, {200, -410}, 600, "HandDown", {0, -112}},
    // Under the level-up button, with the hand between them.
    {"Your bar is full: level up for a cash bonus!", kTop, {0, 450}, 700, "Hand", {0, 108}},
    // Inside the loop like the first step's, so that the train it asks for is seen arriving; the
    // hand under the trains button's price, clear of its name.
    {"Buy a train: more trains, more fares!", kTop, {40, 800}, 500, "Hand", {12, 58}},
};

// The golden trains of the scene, looked for among all its objects again only once an object
// has come or gone: the hand asks every frame its step shows.
class GoldenTrains {
  public:
    const std::vector<const TrainController*>& In(const engine::Scene& scene) {
        if (scene.revision() == revision_) return trains_;
        revision_ = scene.revision();
        trains_.clear();
        for (const TrainController* train : scene.FindObjectsOfType<TrainController>())
            if (train->Gold) trains_.push_back(train);
        return trains_;
    }

  private:
    long revision_ = -1;
    std::vector<const TrainController*> trains_;
};

// A train of the first line to tap, the hand clear of the golden train and of the step's card.
std::optional<HandAim> FirstLine(const engine::Scene& scene, const engine::Camera* camera,
                                 const engine::GameObject* card, GoldenTrains& goldenTrains) {
    const LevelController* city = LevelController::instance;
    if (!city || !camera || !city->trainSpawners[0]) return std::nullopt;
    std::vector<Vec2> trains, golden;
    for (const TrainController* train : goldenTrains.In(scene))
        if (!train->gameObject().removed() && train->gameObject().activeInHierarchy())
            golden.push_back(camera->WorldToCanvas(train->gameObject().position()));
    // Each locomotive, then its carriages: a tap on any of them boosts the line, and a golden
    // train passing over the locomotive leaves the far end of the train to point at.
    for (const TrainController* train : city->trainSpawners[0]->trains) {
        if (!train || !train->gameObject().activeInHierarchy()) continue;
        trains.push_back(camera->WorldToCanvas(train->gameObject().position()));
        if (const auto* tail = train->gameObject().GetComponent<TrainTail>())
            for (const engine::GameObject* carriage : tail->carriageList)
                if (carriage && carriage->activeInHierarchy())
                    trains.push_back(camera->WorldToCanvas(carriage->position()));
    }
    const auto* rect = card ? card->GetComponent<engine::UiRect>() : nullptr;
    const TrainAimPlace place{kHandSize,
                              kSteps[TutorialController::kTapTrains].offset,
                              kBobPixels,
                              rect ? rect->CanvasRect() : engine::Rect{},
                              {0, 0, engine::kCanvasWidth, engine::CanvasHeight()}};
    return AimAtTrain(trains, golden, place);
}

// The middle of a shown control of the screen.
std::optional<HandAim> ControlAt(const engine::GameObject* o) {
    const auto* rect = o ? o->GetComponent<engine::UiRect>() : nullptr;
    if (!rect || !o->activeInHierarchy()) return std::nullopt;
    return HandAim{rect->CanvasPosition()};
}

// The same hand upside down.
std::string Turned(const std::string& hand) {
    return hand == "Hand" ? "HandDown" : "Hand";
}

}  // namespace

void TutorPointer::LateUpdate() {
    if (!target) return;
    const std::optional<HandAim> aim = target(scene());
    auto* rect = gameObject().GetComponent<engine::UiRect>();
    auto* image = gameObject().GetComponent<engine::Image>();
    // Nothing to point at (its control hidden): no hand, rather than one left where it was made.
    if (image) image->enabled = aim.has_value();
    if (!aim || !rect) return;
    aimed = aim;
    if (image) image->sprite = aim->turned ? Turned(hand) : hand;
    const Vec2 offset{this->offset.x, aim->turned ? -this->offset.y : this->offset.y};
    // Towards the point and back, along the finger.
    const float length = std::hypot(offset.x, offset.y);
    const Vec2 along = length > 0 ? offset * (1 / length) : Vec2{0, 1};
    const auto bob = static_cast<float>(
        kBobPixels * (1 + std::sin(engine().time().realtime * kBobPerSecond)) / 2);
    rect->SetCanvasPosition(aim->at + offset + along * bob);
}

namespace {

engine::GameObject& BuildStep(engine::GameObject& canvas, int step) {
    const StepLook& look = kSteps[step];
    auto& panel = ui::Fill(canvas, "TutorPanel" + std::to_string(step));
    auto& card = ui::Node(panel, "TutorCard", look.anchor, look.card, {look.cardWidth, 136});
    ui::AddImage(card, "PanelDark");
    ui::AddText(ui::Node(card, "TutorText", {0.5f, 0.5f}, {0, 0}, {look.cardWidth - 60, 116}),
                look.text, 40, ui::kWhite);
    auto& hand = ui::Node(panel, "TutorHand", {0, 0}, {0, 0}, kHandSize);
    ui::AddImage(hand, look.hand);
    auto& pointer = hand.AddComponent<TutorPointer>();
    pointer.offset = look.offset;
    pointer.hand = look.hand;
    panel.SetActive(false);
    return panel;
}

}  // namespace

TutorView BuildTutorPanels(engine::GameObject& canvas) {
    TutorView v;
    for (int step = 0; step < TutorialController::kPanels; ++step)
        if (step != TutorialController::kBuyUpgrade) v.TutorPanels[step] = &BuildStep(canvas, step);
    return v;
}

void BuildBuyTutorPanel(engine::GameObject& linePanel, TutorView& view) {
    view.TutorPanels[TutorialController::kBuyUpgrade] =
        &BuildStep(linePanel, TutorialController::kBuyUpgrade);
}

void AddTutorial(engine::Scene& scene, const TutorView& view) {
    auto& tutorial = scene.Create("TutorialController").AddComponent<TutorialController>();
    tutorial.TutorPanels = view.TutorPanels;
    // The camera and the controls pointed at live as long as the scene: found once here rather
    // than looked for among all the scene's objects every frame a hand shows.
    const auto* camera = scene.FindObjectOfType<engine::Camera>();
    const engine::GameObject* lineButton = scene.TryLookup("TrackUpgButt0");
    const engine::GameObject* levelUpButton = scene.TryLookup("LevelUpButton");
    // The buy step points at the trains button's icon: a hand on the price would hide it.
    const engine::GameObject* trainsIcon = scene.TryLookup("TrainsAmountUpgBut/Icon");
    const engine::GameObject* tapPanel = view.TutorPanels[TutorialController::kTapTrains];
    const engine::GameObject* tapCard = tapPanel ? tapPanel->Find("TutorCard") : nullptr;
    const std::function<std::optional<HandAim>(const engine::Scene&)>
        targets[TutorialController::kPanels] = {
            [camera, tapCard, golden = std::make_shared<GoldenTrains>()](const engine::Scene& s) {
                return FirstLine(s, camera, tapCard, *golden);
            },
            [lineButton](const engine::Scene&) { return ControlAt(lineButton); },
            [levelUpButton](const engine::Scene&) { return ControlAt(levelUpButton); },
            [trainsIcon](const engine::Scene&) { return ControlAt(trainsIcon); },
        };
    for (int step = 0; step < TutorialController::kPanels; ++step)
        if (engine::GameObject* panel = view.TutorPanels[step])
            if (auto* pointer = panel->GetComponentInChildren<TutorPointer>())
                pointer->target = targets[step];
    // The steps are detected where they happen; the guide keeps the flags and the panels.
    if (auto* ui = scene.FindObjectOfType<UIManager>())
        ui->SetTutorPanels = [] {
            if (TutorialController::instance) TutorialController::instance->SetTutorPanels();
        };
}

void ConnectTutorialTaps(engine::Scene& scene) {
    if (auto* touch = scene.FindObjectOfType<TouchSystem>())
        touch->boostingTap = [] {
            if (TutorialController::instance) TutorialController::instance->CountTrainTap();
        };
}

#include "progress/TutorialController.h"

#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"

TutorialController* TutorialController::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&TutorialController::ResetStatics};
std::array<int32_t, TutorialController::kStoredSteps> TutorialController::PassedTutors{};
int TutorialController::TrainClickCount = 0;

TutorialController::~TutorialController() {
    if (instance == this) instance = nullptr;
}

void TutorialController::Awake() {
    instance = this;
}

void TutorialController::Start() {
    // The panels start hidden: a guide that is over touches none of them.
    if (TutorialOver(prefs())) return;
    LoadSteps();
    SetTutorPanels();
}

void TutorialController::LoadSteps() {
    for (int i = 0; i < kStoredSteps; ++i)
        PassedTutors[i] = prefs().GetInt(PrefKeys::Indexed(PrefKeys::PassedTutors, i), 0);
}

bool TutorialController::TutorialOver(const engine::PreferencesStore& prefs) {
    return prefs.GetInt(PrefKeys::TutorPassed, 0) == 1;
}

bool TutorialController::StepOpen(int step) const {
    return step >= 0 && step < kStoredSteps && PassedTutors[step] == 0 && !TutorialOver(prefs());
}

void TutorialController::SetTutorPanels() {
    for (engine::GameObject* panel : TutorPanels)
        if (panel) panel->SetActive(false);
    // Once the guide is over no panel comes back, whatever the steps say: the level-up step
    // may end it with the first two never done.
    if (TutorialOver(prefs())) return;
    // A step passed where it happened (the city screen stores the line panel's) is in the
    // store; while the guide runs the store and the flags say the same.
    LoadSteps();
    for (int i : {kTapTrains, kOpenLine, kBuyUpgrade})
        if (PassedTutors[i] == 0) {
            if (TutorPanels[i]) TutorPanels[i]->SetActive(true);
            return;
        }
}

void TutorialController::Pass(int step) {
    PassedTutors[step] = 1;
    prefs().SetInt(PrefKeys::Indexed(PrefKeys::PassedTutors, step), 1);
}

void TutorialController::CountTrainTap() {
    if (!StepOpen(kTapTrains)) return;
    TrainClickCount += 1;
    if (TrainClickCount < kTapsToPass) return;
    Pass(kTapTrains);
    SetTutorPanels();
}

void TutorialController::UpgradeBought() {
    if (!StepOpen(kBuyUpgrade) || PassedTutors[kOpenLine] == 0) return;
    Pass(kBuyUpgrade);
    SetTutorPanels();
}

void TutorialController::ShowLevelUpStep() {
    if (!StepOpen(kLevelUp)) return;
    if (engine::GameObject* panel = TutorPanels[kLevelUp]) panel->SetActive(true);
}

void TutorialController::LevelUpPanelFilled() {
    if (!StepOpen(kLevelUp)) return;
    Pass(kLevelUp);
    prefs().SetInt(PrefKeys::TutorPassed, 1);
    SetTutorPanels();
}

void TutorialController::ResetStatics() {
    instance = nullptr;
    PassedTutors.fill(0);
    TrainClickCount = 0;
}

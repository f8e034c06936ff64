#include "missions/MissionsSystem.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "economy/SafeMath.h"
#include "missions/GetMissionID.h"
#include "platform/Engine.h"
#include "platform/GameWide.h"
#include "sound/SoundNames.h"

namespace {

struct MissionRow {
    const char* text;
    // Must stay above zero: it divides the progress in MissionsDataUpdate and is the upper bound
    // when counts are clamped.
    int target;
};

// The mission index is the row: every caller passes it.
constexpr std::array<MissionRow, MissionsSystem::kMissionCount> kMissions{{
    {"Play for 2 minutes", 2},
    {"Tap the metros 51 times", 51},
    {"Upgrade Speed 4 times", 4},
    {"Prestige a line", 1},
    {"Build 1 new track", 1},
    {"Upgrade Price 4 times", 4},
    {"Level up 1 time", 1},
    {"Catch 1 golden train", 1},
    {"Use 1 boost", 1},
    {"Spawn 350 metros", 350},
    {"Do any 15 upgrades", 15},
    {"Fully upgrade 1 line", 1},
    {"Unlock 1 new building", 1},
    {"Play 2 days in a row", 2},
    {"Spend 30 gems", 30},
    {"Gold prestige 1 line", 1},
    {"Unlock a new city", 1},
}};

constexpr std::array<int, MissionsSystem::kMissionCount> Targets() {
    std::array<int, MissionsSystem::kMissionCount> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = kMissions[i].target;
    return t;
}

// These indices must match the rows of kMissions. The saved keys carry the same index, so a row
// inserted in the middle would also shift the player's stored progress.
constexpr int kPlayTimeMission = 0;
constexpr int kSpendGemsMission = 14;  // "Spend 30 gems"
constexpr double kSecondsPerMinute = 60;

// The claim sequence's beats, in game seconds.
constexpr float kGemInterval = 0.12f;
constexpr float kGemFlight = 0.3f;
// Slightly longer than the flight, so a gem ends its move before it is removed.
constexpr float kGemLifetime = 0.31f;
constexpr float kAfterPay = 0.25f;
// The panels are refilled this long after the shine appears; with kShineHold added, the shine
// stays for 1 second in all.
constexpr float kAfterShine = 0.2f;
constexpr float kShineHold = 0.8f;

// The size checks matter as well as the range: both lists are empty until the first Start and
// again after ResetStatics, and indexing them then would be out of bounds.
bool ValidMission(int id) {
    return id >= 0 && id < MissionsSystem::kMissionCount &&
           static_cast<size_t>(id) < MissionsSystem::MissionsCompleted.size() &&
           static_cast<size_t>(id) < MissionsSystem::CurrentValues.size();
}

engine::Vec2 CanvasPositionOf(const engine::GameObject& o) {
    if (auto* r = o.GetComponent<engine::UiRect>()) return r->CanvasPosition();
    return {o.position().x, o.position().y};
}

// Puts a fresh copy of a template on its parent at a canvas point, with no rotation of its own.
engine::GameObject& PlaceCopy(engine::Scene& scene, const engine::GameObject& tmpl,
                              engine::GameObject& parent, engine::Vec2 at) {
    engine::GameObject& copy = scene.Instantiate(tmpl, &parent);
    copy.localEulerAngles = {};
    if (auto* r = copy.GetComponent<engine::UiRect>()) r->SetCanvasPosition(at);
    return copy;
}

void SetShown(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// A claimed mission's button while its gems fly: greyed and deaf; back to itself otherwise.
void ShowClaimTaken(const MissionPanelView& p, bool taken) {
    if (!p.ClaimBut) return;
    if (auto* face = p.ClaimBut->GetComponent<engine::Image>())
        face->color = taken ? engine::Color{0.62f, 0.62f, 0.62f, 1} : engine::Color{};
    if (auto* button = p.ClaimBut->GetComponent<engine::Button>()) button->interactable = !taken;
}

}  // namespace

MissionsSystem* MissionsSystem::instance = nullptr;
static const engine::GameWideReset kGameWideReset{&MissionsSystem::ResetStatics};
std::array<int, MissionsSystem::kMissionCount> MissionsSystem::targetValues = Targets();
std::vector<int> MissionsSystem::MissionsCompleted;
std::vector<int> MissionsSystem::CurrentValues;
std::vector<int> MissionsSystem::selectedMissions;

MissionsSystem::MissionsSystem() {
    for (int i = 0; i < kMissionCount; ++i) missionTexts[i] = kMissions[i].text;
}

// Clears the instance only if it is still this one, so a system destroyed late does not unregister
// its successor.
MissionsSystem::~MissionsSystem() {
    if (instance == this) instance = nullptr;
    // A wallet that went first has cleared its instance; one that stays must forget us.
    if (moneyManager && moneyManager == MoneyManager::instance)
        moneyManager->RemoveGemsListener(this);
}

void MissionsSystem::Awake() {
    instance = this;
}

void MissionsSystem::Start() {
    moneyManager =
        MoneyManager::instance ? MoneyManager::instance : scene().FindObjectOfType<MoneyManager>();
    if (moneyManager) moneyManager->AddGemsListener(this);
    // The lists are static and may still hold the previous scene's state, so they are reset to
    // full size before the stored values are read in by index.
    MissionsCompleted.assign(missionTexts.size(), 0);
    CurrentValues.assign(missionTexts.size(), 0);
    selectedMissions.assign(kPanelCount, 0);
    for (const MissionPanelView& p : view.panels) SetShown(p.panel, false);
    for (int i = 0; i < kMissionCount; ++i) {
        MissionsCompleted[i] = prefs().GetInt(PrefKeys::Indexed(PrefKeys::MissionsCompleted, i), 0);
        CurrentValues[i] = prefs().GetInt(PrefKeys::Indexed(PrefKeys::CurrentValues, i), 0);
    }
    // Lets Update count and makes StateLoaded true. The flag belongs to the object because filled
    // static lists may be left over from an earlier scene.
    loaded_ = true;
    SetSelectedMissions();
    MissionsDataUpdate();
}

void MissionsSystem::Update() {
    // The skips follow the ad while the window is open: none is pressable while the next loads.
    if (scene().panels().IsOpen(view.MissionsWindow)) {
        const bool adReady = SkipAdReady();
        for (const MissionPanelView& p : view.panels) p.skipOffer.TintAd(adReady);
    }
    if (!loaded_ || !MissionSelectedAndNotCompleted(kPlayTimeMission)) return;
    timer += time().unscaledDeltaTime;
    // Only whole minutes of this stay count: the loaded value is replaced, never added to.
    const int minutes = static_cast<int>(timer / kSecondsPerMinute);
    const int progress = std::clamp(minutes, 0, targetValues[kPlayTimeMission]);
    // The window shows whole minutes: it changes once a minute, not every frame.
    if (progress == CurrentValues[kPlayTimeMission]) return;
    CurrentValues[kPlayTimeMission] = progress;
    const std::string key = PrefKeys::Indexed(PrefKeys::CurrentValues, kPlayTimeMission);
    if (progress >= 1 && progress > prefs().GetInt(key, 0)) prefs().SetInt(key, progress);
    MissionsDataUpdate();
}

bool MissionsSystem::MissionSelectedAndNotCompleted(int id) {
    if (!ValidMission(id)) return false;
    const bool selected =
        std::find(selectedMissions.begin(), selectedMissions.end(), id) != selectedMissions.end();
    return selected && MissionsCompleted[id] != 1;
}

bool MissionsSystem::StateLoaded() {
    return instance && instance->loaded_;
}

// Advances any valid mission, whether or not it is shown or done; MissionSelectedAndNotCompleted
// is the separate test for that.
void MissionsSystem::AddValueToMission(int id) {
    if (!ValidMission(id)) return;
    // Saturated first: a damaged save may hold the largest int here.
    CurrentValues[id] =
        std::clamp(safe::Saturate(int64_t{CurrentValues[id]} + 1), 0, targetValues[id]);
    prefs().SetInt(PrefKeys::Indexed(PrefKeys::CurrentValues, id), CurrentValues[id]);
    MissionsDataUpdate();
}

void MissionsSystem::ClaimMissionBonus(int id) {
    // A second tap, or an advertisement's reward arriving late, finds the mission done.
    if (!ValidMission(id) || MissionsCompleted[id] == 1) return;
    // Set before the animation starts, because the panel stays up until the sequence refills it.
    // This flag is what turns away a second tap, and it also stops further play time and gems from
    // counting.
    MissionsCompleted[id] = 1;
    prefs().SetInt(PrefKeys::Indexed(PrefKeys::MissionsCompleted, id), 1);
    engine().audio().PlaySound(sound::kMissionClaim);
    // Not kept in a handle: a second claim during the animation runs its own sequence.
    StartRoutine(ClaimSequence(id));
}

void MissionsSystem::ClaimMissionBonusWithAd(int id) {
    // Recorded before the advertisement is shown, so the id is in place by the time a reward
    // arrives.
    AdsManager::MissionID = id;
    if (AdsManager::instance) {
        AdsManager::instance->ShowRewarded("SkipMission");
    } else {
        AdsManager::RewardName = "SkipMission";
        engine().services().ads->Show();
    }
}

bool MissionsSystem::SkipAdReady() const {
    return AdsManager::instance ? AdsManager::instance->RewardedReady()
                                : engine().services().ads->IsReady();
}

void MissionsSystem::MissionPanelOpen() {
    const bool adReady = SkipAdReady();
    for (const MissionPanelView& p : view.panels) p.skipOffer.TintAd(adReady);
    scene().panels().Open(view.MissionsWindow);
}

// Fills the panels with the lowest-numbered open missions. With missions 0 and 2 done, the panels
// get 1, 3 and 4; with only two missions open, the third panel stays hidden. Texts and bars are
// not touched, so MissionsDataUpdate has to follow.
void MissionsSystem::SetSelectedMissions() {
    for (const MissionPanelView& p : view.panels) SetShown(p.panel, false);

    const int open = static_cast<int>(std::min<long>(
        kPanelCount, std::count_if(MissionsCompleted.begin(), MissionsCompleted.end(),
                                   [](int done) { return done != 1; })));
    // Sized to the missions actually open, so the redraw does not visit a panel without a mission.
    selectedMissions.assign(open, 0);
    SetShown(view.AllDoneSign, open == 0);
    if (open == 0) return;

    int taken = 0;
    for (int m = 0; m < static_cast<int>(MissionsCompleted.size()) && taken < open; ++m) {
        if (MissionsCompleted[m] == 1) continue;
        selectedMissions[taken] = m;
        SetShown(view.panels[taken].panel, true);
        ++taken;
    }

    // The buttons' actions are bound once with the scene and read the mission marked here.
    for (int j = 0; j < taken; ++j) {
        const MissionPanelView& p = view.panels[j];
        // The claim sequence hid the reward label of the panel it played on.
        SetShown(p.GemAmountText, true);
        SetShown(p.GemImg, true);
        for (GetMissionID* id : {p.ClaimID, p.SkipID})
            if (id) id->MissionID = selectedMissions[j];
    }
}

void MissionsSystem::MissionsDataUpdate() {
    int ready = 0;
    for (size_t j = 0; j < selectedMissions.size() && j < view.panels.size(); ++j) {
        const MissionPanelView& p = view.panels[j];
        const int m = selectedMissions[j];
        if (!p.panel || !ValidMission(m)) continue;
        const int progress = CurrentValues[m];
        const int target = targetValues[m];

        if (p.MissionText) p.MissionText->text = missionTexts[m];
        const float fraction = static_cast<float>(progress) / static_cast<float>(target);
        if (p.ProgressFill) p.ProgressFill->fillAmount = fraction;
        if (p.ProgressText)
            p.ProgressText->text = std::to_string(progress) + "/" + std::to_string(target);

        const bool reached = fraction >= 1;
        if (reached) ++ready;
        SetShown(p.ClaimBut, reached);
        ShowClaimTaken(p, MissionsCompleted[m] == 1);  // claimed, its gems still on the way
        SetShown(p.skipOffer.ad, !reached);
        if (p.StarImg) p.StarImg->sprite = MissionStarSprites[reached ? 1 : 0];
        SetShown(p.ReachedMark, reached);
    }
    if (ready > 0 && view.CompletedMissionsCountText)
        view.CompletedMissionsCountText->text = std::to_string(ready);
    SetShown(view.CompletedMissionsCountBG, ready > 0);
}

void MissionsSystem::GemsChanged(int64_t amount, bool spent) {
    if (!spent || !MissionSelectedAndNotCompleted(kSpendGemsMission)) return;
    // This mission counts gems, not purchases, so it does not take the usual +1 advance.
    int& total = CurrentValues[kSpendGemsMission];
    // The sum is made in 64 bits, so a large amount cannot overflow an int before the clamp: 25
    // counted and 10 spent give 35, stored as 30.
    total =
        static_cast<int>(std::clamp<int64_t>(total + amount, 0, targetValues[kSpendGemsMission]));
    prefs().SetInt(PrefKeys::Indexed(PrefKeys::CurrentValues, kSpendGemsMission), total);
    MissionsDataUpdate();
}

// Finds the panel by the mark SetSelectedMissions left on its claim button. Null means no panel
// shows the mission, and the claim then runs without effects.
const MissionPanelView* MissionsSystem::PanelShowing(int id) const {
    for (const MissionPanelView& p : view.panels)
        if (p.panel && p.ClaimID && p.ClaimID->MissionID == id) return &p;
    return nullptr;
}

void MissionsSystem::PayReward() {
    if (moneyManager) moneyManager->AddOrRemoveGems(kReward);
}

engine::Routine MissionsSystem::ClaimSequence(int id) {
    const MissionPanelView* shown = PanelShowing(id);
    engine::GameObject* panel = shown ? shown->panel : nullptr;
    engine::GameObject* gemImg = shown ? shown->GemImg : nullptr;
    if (shown) {
        SetShown(shown->GemAmountText, false);
        SetShown(gemImg, false);
        // Taken: the button no longer looks or acts pressable while the gems fly.
        ShowClaimTaken(*shown, true);
    }

    if (panel && view.flyingGemTemplate) {
        const engine::Vec2 from = gemImg ? CanvasPositionOf(*gemImg) : CanvasPositionOf(*panel);
        for (int i = 0; i < kFlyingGems; ++i) {
            engine::GameObject& gem = PlaceCopy(scene(), *view.flyingGemTemplate, *panel, from);
            co_await engine::WaitSeconds{kGemInterval};
            if (view.MainGemImg) {
                const engine::Vec2 to = CanvasPositionOf(*view.MainGemImg);
                engine().tweens().Move(gem, {to.x, to.y, 0}, kGemFlight);
            }
            scene().Remove(gem, kGemLifetime);
        }
    }
    PayReward();
    co_await engine::WaitSeconds{kAfterPay};

    engine::GameObject* shine = nullptr;
    if (panel && view.shineTemplate && view.missionsBackground)
        shine = &PlaceCopy(scene(), *view.shineTemplate, *view.missionsBackground,
                           CanvasPositionOf(*panel));
    // The shine lights the card claimed, and is gone before the next mission's text comes in
    // its place: it never lies over that text.
    co_await engine::WaitSeconds{kShineHold};
    if (shine) scene().Remove(*shine);

    SetSelectedMissions();
    MissionsDataUpdate();
    co_await engine::WaitSeconds{kAfterShine};

    engine().services().log.Line("Mission " + std::to_string(id));
}

// Clears only the memory; the stored progress stays and is read again by the next Start.
void MissionsSystem::ResetStatics() {
    instance = nullptr;
    targetValues = Targets();
    MissionsCompleted.clear();
    CurrentValues.clear();
    selectedMissions.clear();
}

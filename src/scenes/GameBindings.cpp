#include "scenes/GameBindings.h"

#include <string>

#include "missions/GetMissionID.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "progress/GameProgress.h"

namespace {

int MissionOf(engine::GameObject& button) {
    auto* id = button.GetComponent<GetMissionID>();
    return id ? id->MissionID : -1;
}

void Hide(engine::GameObject* o) {
    if (o) o->SetActive(false);
}

engine::StandInAds* StandIn(engine::Scene& scene) {
    return dynamic_cast<engine::StandInAds*>(scene.engine().services().ads.get());
}

}  // namespace

// Read each row as "pressing <control> does <action>".
BindingTable MissionsBindings(MissionsSystem& missions, const MissionsView& view) {
    BindingTable rows = {
        {"MissionsBut", [&missions](engine::GameObject&) { missions.MissionPanelOpen(); }},
        {"MissionsWindowCloseBut",
         [window = view.MissionsWindow](engine::GameObject&) { Hide(window); }},
    };
    // The panels' buttons stand for whichever mission the panel shows at the moment.
    for (int j = 0; j < MissionsView::kPanels; ++j) {
        const std::string panel = "MissionsWindow/MissionPanel" + std::to_string(j) + "/";
        rows.push_back({panel + "ClaimBut", [&missions](engine::GameObject& b) {
                            missions.ClaimMissionBonus(MissionOf(b));
                        }});
        rows.push_back({panel + "SkipBut", [&missions](engine::GameObject& b) {
                            missions.ClaimMissionBonusWithAd(MissionOf(b));
                        }});
    }
    return rows;
}

BindingTable GameBindings(engine::Scene& scene) {
    GameProgress& progress = *scene.FindObjectOfType<GameProgress>();
    BindingTable rows = {
        {"LevelUpButton",
         [&progress](engine::GameObject&) {
             if (progress.LevelUpPanel) progress.LevelUpPanel->SetActive(true);
             progress.SetLevelUpBonus();
         }},
        {"TakeLevelUpBut", [&progress](engine::GameObject&) { progress.NextLevel(1); }},
        {"AdLevelUpBut", [&progress](engine::GameObject&) { progress.NextLevelWithAd(); }},
        {"SponsorCloseBut",
         [&scene](engine::GameObject&) {
             if (engine::StandInAds* ads = StandIn(scene)) ads->Close();
         }},
    };
    MissionsSystem& missions = *scene.FindObjectOfType<MissionsSystem>();
    for (ControlBinding& row : MissionsBindings(missions, missions.view)) rows.push_back(row);
    return rows;
}

void BindGameControls(engine::Scene& scene) {
    BindControls(scene, GameBindings(scene));
}

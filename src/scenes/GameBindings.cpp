/*
 * Builds the table that links named buttons of the city scene to operations of its managers, and
 * binds it. Each function returns the rows of one manager, and GameBindings joins them into one
 * table for BindControls. The actions hold references to the managers, so these have to exist
 * before the table is built and outlive the buttons that use it. The controls must exist by then
 * too, since a row without its button stops the binding.
 */
#include "scenes/GameBindings.h"

#include <string>

#include "boosts/BoostSystem.h"
#include "economy/GameData.h"
#include "missions/GetMissionID.h"
#include "missions/MissionsSystem.h"
#include "offline/OfflineEarn.h"
#include "platform/Engine.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "progress/UIManager.h"
#include "scenes/SaveCodePanel.h"
#include "settings/SettingsSystem.h"
#include "shop/ShopManager.h"
#include "stats/PlayerStats.h"

namespace {

// The mission is read from the button when it is pressed, so the same row keeps working after the
// panel is given another mission. A button without a GetMissionID yields -1.
int MissionOf(engine::GameObject& button) {
    auto* id = button.GetComponent<GetMissionID>();
    return id ? id->MissionID : -1;
}

// The panel is closed through its scene's panel stack rather than just hidden, matching the way
// panels are opened. A null panel is ignored.
void ClosePanel(engine::GameObject* panel) {
    if (panel) panel->scene().panels().Close(panel);
}

// Gives null when the ads service is of another kind, and also when there is none, since a
// dynamic_cast of a null pointer is null.
engine::StandInAds* StandIn(engine::Scene& scene) {
    return dynamic_cast<engine::StandInAds*>(scene.engine().services().ads.get());
}

}  // namespace

// Read each row as "pressing <control> does <action>".
BindingTable MissionsBindings(MissionsSystem& missions, const MissionsView& view) {
    // The window pointer is copied while the table is built, so the view must be filled in before
    // this call; a later change to it would not reach the close button.
    BindingTable rows = {
        {"MissionsBut", [&missions](engine::GameObject&) { missions.MissionPanelOpen(); }},
        {"MissionsWindowCloseBut",
         [window = view.MissionsWindow](engine::GameObject&) { ClosePanel(window); }},
    };
    // The panels' buttons stand for whichever mission the panel shows at the moment.
    for (int j = 0; j < MissionsView::kPanels; ++j) {
        // The claim and skip buttons have the same names in each panel, so the row gives a path to
        // tell them apart, such as "MissionsWindow/MissionPanel1/ClaimBut".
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

// The city screen's rows: the upgrades, the line buttons, the line panel, the golden-metro panel,
// the world map and the developer panel.
BindingTable CityScreenBindings(UIManager& ui, GameProgress& progress) {
    // The close rows capture ui and look up the panel on each press, so they follow a view that is
    // connected after the table is built. The last three rows belong to the developer panel, which
    // therefore has to be built before binding.
    BindingTable rows = {
        {"TicketPriceUpgBut", [&progress](engine::GameObject&) { progress.TicketPriceUpgrade(); }},
        {"TrainSpeedUpgBut", [&progress](engine::GameObject&) { progress.TrainSpeedUpgrade(); }},
        {"TracksAmountUpgBut",
         [&progress](engine::GameObject&) { progress.TracksAmountUpgrade(); }},
        {"TrainsAmountUpgBut",
         [&progress](engine::GameObject&) { progress.TrainsAmountUpgrade(); }},
        {"StationsAmountUpgBut", [&progress](engine::GameObject&) { progress.StationsUpgrade(); }},
        {"PrestigeUpgBut", [&progress](engine::GameObject&) { progress.PrestigeUpgrade(false); }},
        {"AdPrestigeUpgBut",
         [&progress](engine::GameObject&) { progress.PrestigeUpgradeWithAd(); }},
        {"TrackUpgPanelCloseBut",
         [&ui](engine::GameObject&) { ClosePanel(ui.linePanel.TrackUpgPanel); }},
        {"GoldMetroBut", [&progress](engine::GameObject&) { progress.TakeGoldMetroBonus(1); }},
        {"AdGoldMetroBut", [&progress](engine::GameObject&) { progress.TakeMetroBonusWithAd(); }},
        {"WorldMapBut", [&ui](engine::GameObject&) { ui.LoadWorldMap(); }},
        {"QuickProgressBut", [&ui](engine::GameObject&) { ui.QuickProgress(); }},
        {"ResetProgressBut", [&ui](engine::GameObject&) { ui.ResetProgress(); }},
        {"DevPanelCloseBut", [&ui](engine::GameObject&) { ClosePanel(ui.devPanel.panel); }},
    };
    // Each line button names its line of the selected city, then opens the panel on it.
    for (int t = 0; t < GameData::kTracksPerCity; ++t)
        rows.push_back({"TrackUpgButt" + std::to_string(t), [&ui, t](engine::GameObject&) {
                            // The city is read at the press, not when the table is built, so the
                            // buttons follow a change of the selected city. The track t is
                            // captured by value because the loop variable is gone by then.
                            const int city = LevelSystem::SelectedCity;
                            // The check guards the index into TrackNames. With no valid city
                            // selected the name is left as it was, but the panel still opens.
                            if (city >= 0 && city < GameData::kCities)
                                ui.SetLineName(ui.TrackNames[city][t]);
                            ui.TrackUpgPanelOpen(t);
                        }});
    return rows;
}

BindingTable BoostBindings(BoostSystem& boosts) {
    // The take button passes a fixed 1, while the ad button goes through a separate method. The
    // offer icons added below share one action without the kind, so BoostSystem itself has to know
    // which boost is on offer.
    BindingTable rows = {
        {"TakeBonusBut", [&boosts](engine::GameObject&) { boosts.TakeBoost(1); }},
        {"AdTakeBonusBut", [&boosts](engine::GameObject&) { boosts.TakeBonusWithAd(); }},
        {"BoostPanelCloseBut", [&boosts](engine::GameObject&) { boosts.CloseBoostPanel(); }},
        {"MoneyX2But", [&boosts](engine::GameObject&) { boosts.MoneyX2ButFunc(); }},
    };
    // Each offer icon opens the panel on the boost it offers.
    for (int kind = 0; kind < BoostView::kKinds; ++kind)
        rows.push_back({"Boost" + std::to_string(kind),
                        [&boosts](engine::GameObject&) { boosts.BoostPanelOpen(); }});
    return rows;
}

BindingTable OfflineEarnBindings(OfflineEarn& offline) {
    return {
        {"GetEarnButton", [&offline](engine::GameObject&) { offline.GetBonus(1); }},
        {"AdButton", [&offline](engine::GameObject&) { offline.GetBonusWithAd(); }},
    };
}

BindingTable ShopBindings(ShopManager& shop) {
    BindingTable rows = {
        {"ShopBut", [&shop](engine::GameObject&) { shop.ShopPanelOpen(); }},
        {"ShopPanelCloseBut", [&shop](engine::GameObject&) { shop.CloseShop(); }},
    };
    // One pass adds a cash row and a multiplier row for the same offer number, so x = 2 binds
    // "CashOfferBut2" and "MultiplierBut2". The number is captured by value and passed on as the
    // offer's index.
    for (int x = 0; x < ShopManager::kOffers; ++x) {
        rows.push_back({"CashOfferBut" + std::to_string(x),
                        [&shop, x](engine::GameObject&) { shop.ChangeGemsToCash(x); }});
        rows.push_back({"MultiplierBut" + std::to_string(x),
                        [&shop, x](engine::GameObject&) { shop.BuyMultiplier(x); }});
    }
    return rows;
}

BindingTable SettingsBindings(SettingsSystem& settings) {
    // The switches pass no new value, so the on or off state is kept by SettingsSystem and not by
    // the button.
    return {
        {"SettingsBut", [&settings](engine::GameObject&) { settings.SettingsPanelOpen(); }},
        {"SettingsPanelCloseBut", [&settings](engine::GameObject&) { settings.CloseSettings(); }},
        {"SoundsSwitch", [&settings](engine::GameObject&) { settings.SetSounds(); }},
        {"MusicSwitch", [&settings](engine::GameObject&) { settings.SetMusic(); }},
        {"VibroSwitch", [&settings](engine::GameObject&) { settings.SetVibro(); }},
        {"NotationSwitch", [&settings](engine::GameObject&) { settings.SetNotation(); }},
    };
}

BindingTable StatsBindings(PlayerStats& stats) {
    return {
        {"StatsBut", [&stats](engine::GameObject&) { stats.StatsPanelOpen(); }},
        {"StatsPanelCloseBut", [&stats](engine::GameObject&) { stats.CloseStats(); }},
    };
}

BindingTable GameBindings(engine::Scene& scene) {
    // GameProgress and, further down, MissionsSystem are used without a check, so the scene must
    // contain both before this call. The managers after them are optional.
    GameProgress& progress = *scene.FindObjectOfType<GameProgress>();
    BindingTable rows = {
        {"LevelUpButton",
         [&progress](engine::GameObject&) {
             // The panel is opened before the bonus is set, and LevelUpPanel is read from progress
             // at the press.
             progress.scene().panels().Open(progress.levelBar.LevelUpPanel);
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
    // From here on a manager that is not in the scene simply adds no rows, so its buttons are not
    // looked for and a smaller scene can still be bound.
    if (auto* ui = scene.FindObjectOfType<UIManager>())
        for (ControlBinding& row : CityScreenBindings(*ui, progress)) rows.push_back(row);
    if (auto* boosts = scene.FindObjectOfType<BoostSystem>())
        for (ControlBinding& row : BoostBindings(*boosts)) rows.push_back(row);
    if (auto* offline = scene.FindObjectOfType<OfflineEarn>())
        for (ControlBinding& row : OfflineEarnBindings(*offline)) rows.push_back(row);
    if (auto* shop = scene.FindObjectOfType<ShopManager>())
        for (ControlBinding& row : ShopBindings(*shop)) rows.push_back(row);
    if (auto* settings = scene.FindObjectOfType<SettingsSystem>())
        for (ControlBinding& row : SettingsBindings(*settings)) rows.push_back(row);
    if (auto* stats = scene.FindObjectOfType<PlayerStats>())
        for (ControlBinding& row : StatsBindings(*stats)) rows.push_back(row);
    // The save code rows come from their own panel's source and are joined in the same way, so a
    // new manager needs one more block like this.
    if (auto* codes = scene.FindObjectOfType<SaveCodeSystem>())
        for (ControlBinding& row : SaveCodeBindings(*codes)) rows.push_back(row);
    return rows;
}

void BindGameControls(engine::Scene& scene) {
    // The table is a temporary, built and bound in one go, so it reflects the managers present at
    // this moment; one added to the scene later gets no rows.
    BindControls(scene, GameBindings(scene));
}

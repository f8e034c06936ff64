/*
 * Builds the map scene's table of control names and actions, then hands it to BindControls. Most
 * rows call the WorldMapController found when the table is built; the sponsor's close button goes
 * to the ad service instead.
 */
#include "scenes/WorldMapBindings.h"

#include <string>

#include "economy/GameData.h"
#include "platform/Engine.h"
#include "worldmap/WorldMapController.h"

namespace {

// Null when the engine's ad service is of another type, so the caller checks before using it.
engine::StandInAds* StandIn(engine::Scene& scene) {
    return dynamic_cast<engine::StandInAds*>(scene.engine().services().ads.get());
}

}  // namespace

// Read each row as "pressing <control> does <action>".
BindingTable WorldMapBindings(engine::Scene& scene) {
    // The controller must exist by now, since the result is dereferenced unchecked. The rows keep
    // a reference to it, so they must not be run after it is gone.
    WorldMapController& map = *scene.FindObjectOfType<WorldMapController>();
    BindingTable rows = {
        {"HomeBut", [&map](engine::GameObject&) { map.Home(); }},
        {"UnlockButton", [&map](engine::GameObject&) { map.UnlockGemTrain(); }},
        {"InfoImg", [&map](engine::GameObject&) { map.OpenGemTrainPanel(); }},
        {"CollectButton", [&map](engine::GameObject&) { map.GetGemsPanelOpen(); }},
        {"GemsCollectBut", [&map](engine::GameObject&) { map.CollectGems(1); }},
        {"AdGemsCollectBut", [&map](engine::GameObject&) { map.CollectGemsWithAd(); }},
        {"GemsPanelCloseBut",
         [&map](engine::GameObject&) { map.scene().panels().Close(map.view.gemTrain.GemsPanel); }},
        {"SponsorCloseBut",
         [&scene](engine::GameObject&) {
             if (engine::StandInAds* ads = StandIn(scene)) ads->Close();
         }},
    };
    // Each city's button enters it, and its buy button buys it.
    for (int n = 0; n < GameData::kCities; ++n) {
        // City 0 gives "CityButton0" and "CityButton0/BuyCityBut". Capturing n by value keeps each
        // row on its own city after the loop moves on.
        const std::string button = "CityButton" + std::to_string(n);
        rows.push_back({button, [&map, n](engine::GameObject&) { map.LoadCity(n); }});
        rows.push_back(
            {button + "/BuyCityBut", [&map, n](engine::GameObject&) { map.BuyCity(n); }});
    }
    return rows;
}

void BindWorldMapControls(engine::Scene& scene) {
    BindControls(scene, WorldMapBindings(scene));
}

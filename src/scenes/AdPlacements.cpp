#include "scenes/AdPlacements.h"

#include "ads/AdsManager.h"
#include "boosts/BoostSystem.h"
#include "missions/MissionsSystem.h"
#include "offline/OfflineEarn.h"
#include "platform/Engine.h"
#include "progress/GameProgress.h"
#include "worldmap/WorldMapController.h"

// Read each row as "an advertisement asked for by <placement> pays <grant>". A panel that
// offers an advertisement names one of these placements; a placement of a part that the game
// does not have yet has no row and no button.
std::vector<AdPlacementRow> GameAdPlacements(engine::Scene& scene) {
    std::vector<AdPlacementRow> rows;
    auto* boosts = scene.FindObjectOfType<BoostSystem>();
    if (boosts)
        rows.push_back(
            {"DoubleMoney", [boosts] { boosts->MoneyX2(BoostSystem::kMoneyX2Seconds); }});
    if (auto* offline = scene.FindObjectOfType<OfflineEarn>())
        rows.push_back({"OfflineEarnBonus", [offline] { offline->GetBonus(2); }});
    if (auto* progress = scene.FindObjectOfType<GameProgress>()) {
        rows.push_back({"LevelUpBonus", [progress] { progress->NextLevel(2); }});
        rows.push_back({"GoldMetroBonus", [progress] { progress->TakeGoldMetroBonus(2); }});
        rows.push_back({"PrestigeUpgrade", [progress] { progress->PrestigeUpgrade(true); }});
    }
    if (auto* missions = scene.FindObjectOfType<MissionsSystem>())
        rows.push_back(
            {"SkipMission", [missions] { missions->ClaimMissionBonus(AdsManager::MissionID); }});
    if (auto* map = scene.FindObjectOfType<WorldMapController>())
        rows.push_back({"GemTrainBonus", [map] { map->CollectGems(3); }});
    if (boosts) rows.push_back({"Boost", [boosts] { boosts->TakeBoost(2); }});
    return rows;
}

void FillAdPlacements(engine::Scene& scene) {
    AdsManager* ads = scene.FindObjectOfType<AdsManager>();
    if (!ads) return;
    for (AdPlacementRow& row : GameAdPlacements(scene)) ads->SetGrant(row.placement, row.grant);
}

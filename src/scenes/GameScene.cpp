#include "scenes/GameScene.h"

#include <array>
#include <optional>

#include "ads/AdsManager.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "lines/LevelController.h"
#include "lines/SDKManager.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "scenes/CityContent.h"
#include "scenes/CityTemplate.h"
#include "scenes/GameBindings.h"
#include "scenes/Hud.h"
#include "scenes/MissionsWindow.h"
#include "scenes/SponsorCard.h"

namespace {

// The camera looks down on the city centre; the canvas shows about 130 x 230 units of ground.
void AddCamera(engine::Scene& s) {
    auto& camera = s.Create("Main Camera");
    camera.localPosition = {0, 100, 0};
    camera.AddComponent<engine::Camera>().unitsPerPixel = 0.11f;
}

std::array<const engine::GameObject*, LevelSystem::kCities> BuildCities(engine::Scene& s,
                                                                        const SceneConfig& config) {
    std::array<const engine::GameObject*, LevelSystem::kCities> cities{};
    SharedTemplates shared = BuildSharedTemplates(s);
    auto contents = LoadAllCities(std::filesystem::path(config.contentDir) / "cities");
    for (const CityContent& c : contents)
        if (c.id >= 0 && c.id < LevelSystem::kCities)
            cities[c.id] = &BuildCityTemplate(s, c, shared);
    return cities;
}

void AddLevelSystem(engine::Scene& s, const SceneConfig& config, const Hud& hud) {
    auto& ls = s.Create("LevelSystem").AddComponent<LevelSystem>();
    ls.Cities = BuildCities(s, config);
    for (int c = 0; c < LevelSystem::kCities; ++c) ls.CitiesSprites[c] = "City" + std::to_string(c);
    ls.LevelText = hud.LevelText;
    ls.CityImg = hud.CityImg;
}

void AddGameData(engine::Scene& s) {
    s.Create("GameData").AddComponent<GameData>().sceneCity = [&s]() -> std::optional<int> {
        if (auto* city = s.FindObjectOfType<LevelController>()) return city->CityID;
        return std::nullopt;
    };
}

void AddWallet(engine::Scene& s, const Hud& hud) {
    auto& wallet = s.Create("MoneyManager").AddComponent<MoneyManager>();
    wallet.MoneyText = {hud.MoneyText, hud.PanelMoneyText};
    wallet.GemsText = {hud.GemsText, hud.PanelGemsText};
}

void AddProgress(engine::Scene& s, const Hud& hud) {
    ConnectLevelBar(s.Create("GameProgress").AddComponent<GameProgress>(), hud);
}

void AddMissions(engine::Scene& s, const MissionsView& window) {
    ConnectMissionsWindow(s.Create("MissionsSystem").AddComponent<MissionsSystem>(), window);
}

}  // namespace

void BuildGameScene(engine::Scene& s, const SceneConfig& config) {
    AddCamera(s);
    auto& canvas = s.Create("Canvas");
    canvas.AddComponent<engine::UiCanvas>();
    Hud hud = BuildHud(canvas);
    MissionsView missionsWindow = BuildMissionsWindow(s, canvas, hud.MainGemImg);
    BuildLevelUpPanel(canvas, hud);  // last: its backdrop covers every other screen
    // The first start-up phase runs in this order: the city is chosen and made, then the load.
    AddLevelSystem(s, config, hud);
    AddGameData(s);
    AddWallet(s, hud);
    AddProgress(s, hud);
    AddMissions(s, missionsWindow);
    s.Create("AdsManager").AddComponent<AdsManager>();
    BuildSponsorCard(s);
    s.Create("SDKManager").AddComponent<SDKManager>();
    BindGameControls(s);
}

#include "scenes/GameScene.h"

#include <array>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "lines/LevelController.h"
#include "lines/SDKManager.h"
#include "missions/MissionsSystem.h"
#include "platform/Engine.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "progress/UIManager.h"
#include "progress/VisualProgress.h"
#include "scenes/AdPlacements.h"
#include "scenes/BoostScreen.h"
#include "scenes/Celebration.h"
#include "scenes/CityContent.h"
#include "scenes/CityTemplate.h"
#include "scenes/CityTouch.h"
#include "scenes/DevPanel.h"
#include "scenes/GameBindings.h"
#include "scenes/GameContent.h"
#include "scenes/GoldMetroPanel.h"
#include "scenes/Hud.h"
#include "scenes/LinePanel.h"
#include "scenes/MissionsWindow.h"
#include "scenes/OfflineBonusPanel.h"
#include "scenes/SaveBanner.h"
#include "scenes/SaveCodePanel.h"
#include "scenes/SettingsPanel.h"
#include "scenes/ShopPanel.h"
#include "scenes/SponsorCard.h"
#include "scenes/StatsPanel.h"
#include "scenes/TutorPanels.h"
#include "scenes/UpgradeBar.h"
#include "scenes/WorldMapButton.h"

namespace {

// The camera looks down on the city; the canvas shows about 130 x 230 units of ground. The lines
// (z -56 to 70) sit between the top bar and the upgrade rows, canvas y 325 to 1375.
void AddCamera(engine::Scene& s) {
    auto& camera = s.Create("Main Camera");
    camera.localPosition = {0, 100, -6.2f};
    camera.AddComponent<engine::Camera>().unitsPerPixel = 0.12f;
}

using LineNames = std::array<std::array<std::string, GameData::kTracksPerCity>, GameData::kCities>;

// The name a line button shows and passes on: the content's name without its " Line", which
// the line panel's title adds back ("Harbour" becomes "Harbour Line"; "Tide Loop" stays).
std::string ButtonName(const std::string& lineName) {
    const std::string suffix = " Line";
    if (lineName.size() > suffix.size() &&
        lineName.compare(lineName.size() - suffix.size(), suffix.size(), suffix) == 0)
        return lineName.substr(0, lineName.size() - suffix.size());
    return lineName;
}

std::array<const engine::GameObject*, GameData::kCities> BuildCities(engine::Scene& s,
                                                                     GameContent& content,
                                                                     LineNames& names) {
    std::array<const engine::GameObject*, GameData::kCities> cities{};
    SharedTemplates shared = BuildSharedTemplates(s);
    for (const CityContent& c : content.Cities())
        if (c.id >= 0 && c.id < GameData::kCities) {
            cities[c.id] = &BuildCityTemplate(s, c, shared);
            for (size_t t = 0; t < c.lines.size() && t < names[c.id].size(); ++t)
                names[c.id][t] = ButtonName(c.lines[t].name);
        }
    return cities;
}

void AddLevelSystem(engine::Scene& s, GameContent& content, const Hud& hud, LineNames& names) {
    auto& ls = s.Create("LevelSystem").AddComponent<LevelSystem>();
    ls.Cities = BuildCities(s, content, names);
    for (int c = 0; c < GameData::kCities; ++c) ls.CitiesSprites[c] = "City" + std::to_string(c);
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

// The city screen's panels, built in drawing order under the canvas.
struct CityScreen {
    UpgradeBarView bar;
    WorldMapButton map;
    LinePanelView line;
    GoldMetroView gold;
    DevPanelView dev;
};

void AddCityScreen(engine::Scene& s, const CityScreen& screen, const Hud& hud,
                   const LineNames& names) {
    auto& ui = s.Create("UIManager").AddComponent<UIManager>();
    ConnectUpgradeBar(ui, screen.bar);
    ConnectWorldMapButton(ui, screen.map);
    ConnectGoldMetroPanel(ui, screen.gold);
    ConnectProfitDisplay(ui, hud);
    ConnectDevPanel(ui, screen.dev);
    ui.TrackNames = names;
    for (auto& city : ui.trainSprites) city.fill("LineTrain");
}

void AddMissions(engine::Scene& s, const MissionsView& window) {
    ConnectMissionsWindow(s.Create("MissionsSystem").AddComponent<MissionsSystem>(), window);
}

}  // namespace

void BuildGameScene(engine::Scene& s, GameContent& content) {
    AddCamera(s);
    auto& canvas = s.Create("Canvas");
    canvas.AddComponent<engine::UiCanvas>();
    Hud hud = BuildHud(canvas);
    CityScreen screen;
    screen.bar = BuildUpgradeBar(*hud.bottomBar);
    screen.map = BuildWorldMapButton(canvas);
    BuildShopButton(canvas);
    BuildSettingsButton(canvas);
    BoostView boosts = BuildBoostScreen(canvas);
    TutorView tutorial = BuildTutorPanels(canvas);
    MissionsView missionsWindow = BuildMissionsWindow(s, canvas, hud.MainGemImg);
    screen.line = BuildLinePanel(canvas);
    BuildBuyTutorPanel(*screen.line.TrackUpgPanel, tutorial);
    screen.gold = BuildGoldMetroPanel(canvas);
    BuildBoostPanel(canvas, boosts);
    ShopView shop = BuildShopPanel(canvas);
    SettingsView settings = BuildSettingsPanel(canvas);
    StatsView stats = BuildStatsPanel(canvas);  // opened over the settings
    SaveCodeView saveCodes = BuildSaveCodePanel(canvas);
    OfflineBonusView offline = BuildOfflineBonusPanel(canvas);
    BuildLevelUpPanel(canvas, hud);  // its backdrop covers every screen of the game
    screen.dev = BuildDevPanel(canvas);
    engine::ParticleEffect& celebration = BuildCelebration(canvas);
    // The first start-up phase runs in this order: the city is chosen and made, then the load,
    // then the city screen.
    LineNames lineNames{};
    // The city hands its buildings over as it is made.
    s.Create("VisualProgress").AddComponent<VisualProgress>();
    AddLevelSystem(s, content, hud, lineNames);
    AddGameData(s);
    AddCityScreen(s, screen, hud, lineNames);
    AddWallet(s, hud);
    AddTutorial(s, tutorial);
    AddProgress(s, hud);
    s.FindObjectOfType<GameProgress>()->celebration = &celebration;
    ConnectLinePanel(*s.FindObjectOfType<UIManager>(), *s.FindObjectOfType<GameProgress>(),
                     screen.line);
    AddMissions(s, missionsWindow);
    s.Create("AdsManager").AddComponent<AdsManager>();
    BuildSponsorCard(s);
    BuildSaveBanner(s);
    s.Create("SDKManager").AddComponent<SDKManager>();
    BuildTouchSystem(s);
    ConnectTutorialTaps(s);
    AddBoostSystem(s, boosts);
    // The offline earnings start last: the time away runs the shop's multiplier down, and may
    // advance a mission once the missions have loaded.
    AddSettingsSystem(s, settings);
    AddPlayerStats(s, stats);
    AddSaveCodeSystem(s, saveCodes);
    AddShopManager(s, shop);
    AddOfflineEarn(s, offline);
    FillAdPlacements(s);
    BindGameControls(s);
}

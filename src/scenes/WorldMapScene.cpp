#include "scenes/WorldMapScene.h"

#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "economy/MoneyManager.h"
#include "platform/Engine.h"
#include "scenes/AdPlacements.h"
#include "scenes/GameContent.h"
#include "scenes/GemTrainObject.h"
#include "scenes/SponsorCard.h"
#include "scenes/StatsPanel.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldMapBindings.h"
#include "scenes/WorldMapCityButtons.h"
#include "scenes/WorldMapGemTrainPanel.h"
#include "scenes/WorldMapHud.h"
#include "scenes/WorldMapWorld.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/WorldMapSpawner.h"
#include "worldmap/WorldMapTouchPanel.h"

namespace {

using engine::Vec2;

// The overlay of city buttons: its top edge this far above the screen while the camera is at
// depth 0, and one overlay pixel per map pixel as the camera moves.
constexpr float kOverlayAtDepth0 = 1910;
// A drag the width of the screen moves the map by the screen's width: the ground follows the
// finger.
constexpr float kSensitivity = engine::kCanvasWidth * map_layout::kUnitsPerPixel;
constexpr float kScrollSpeed = 10;
// Prestige sprites are numbered from 1, so the list runs from Prestige1 at index 0 to Prestige13
// at index 12.
constexpr int kPrestigeLevels = 13;

// DynamicPanel stays unset here, because the overlay is created after this node to lie in front of
// it; the caller fills it in.
WorldMapTouchPanel& BuildTouchPanel(engine::GameObject& canvas, const MapWorld& world) {
    auto& node = ui::Fill(canvas, "TouchPanel");
    auto& panel = node.AddComponent<WorldMapTouchPanel>();
    panel.Sensitivity = kSensitivity;
    // At 0.2 units per pixel this is 5 canvas pixels of overlay travel for each unit of camera
    // depth.
    panel.DynamicPanelRatio = 1 / map_layout::kUnitsPerPixel;
    panel.ScrollSpeed = kScrollSpeed;
    panel.CameraMaxZPos = world.cameraMaxDepth;
    panel.panelMaxYPos = kOverlayAtDepth0;
    panel.panelTargetYPos = kOverlayAtDepth0;
    panel.cam = world.cameraRig;
    auto& target = node.AddComponent<engine::PointerTarget>();
    // The handlers capture the component's address by value, so the panel must live as long as the
    // target; both sit on the same node.
    WorldMapTouchPanel* p = &panel;
    target.onDown = [p](Vec2 at) { p->OnPointerDown(at); };
    target.onDrag = [p](Vec2 at) { p->OnDrag(at); };
    target.onUp = [p](Vec2 at) { p->OnEndDrag(at); };
    return panel;
}

engine::GameObject& BuildOverlay(engine::GameObject& canvas) {
    // The camera keeps the map's depth at the screen's middle, however tall the screen: the
    // overlay is laid out on a 1920 high frame kept at the middle too.
    auto& frame = ui::Node(canvas, "MapOverlayFrame", {0, 0.5f}, {0, 0},
                           {engine::kCanvasWidth, engine::kCanvasHeight});
    frame.GetComponent<engine::UiRect>()->pivot = {0, 0.5f};
    auto& overlay = ui::Node(frame, "DynamicPanel", {0, 0}, {0, -kOverlayAtDepth0},
                             {engine::kCanvasWidth, engine::kCanvasHeight});
    overlay.GetComponent<engine::UiRect>()->pivot = {0, 0};
    return overlay;
}

void AddWallet(engine::Scene& s, const MapHud& hud) {
    auto& wallet = s.Create("MoneyManager").AddComponent<MoneyManager>();
    wallet.MoneyText = {hud.MoneyText, nullptr};
    wallet.GemsText = {hud.GemsText, nullptr};
}

// Takes the view by value with its canvas parts already set, adds the ground parts, and moves the
// whole into the controller.
void AddMapController(engine::Scene& s, const MapWorld& world, WorldMapView view) {
    view.CityDots = world.dots;
    view.Roads = world.roads;
    view.TreesParents = world.trees;
    view.Buildings = world.landmarks;
    for (int p = 1; p <= kPrestigeLevels; ++p)
        view.PrestigeSprites.push_back("Prestige" + std::to_string(p));
    for (int k = 0; k < kMapStops; ++k) view.CitySprites[k] = "City" + std::to_string(k + 1);
    view.InfoSprite = "Train";
    view.CloseSprite = "Close";
    s.Create("WorldMapController").AddComponent<WorldMapController>().view = std::move(view);
}

// The gem train panel's header slides it with a drag, as its handle does with a press.
void AddGemTrainDrag(engine::Scene& s, engine::GameObject* header) {
    auto* map = s.FindObjectOfType<WorldMapController>();
    if (!header || !map) return;
    auto& drag = header->AddComponent<engine::PointerTarget>();
    auto from = std::make_shared<float>(0);
    drag.onDown = [from](engine::Vec2 at) { *from = at.y; };
    drag.onUp = [from, map](engine::Vec2 at) { map->DragGemTrainPanel(at.y - *from); };
}

void AddSpawner(engine::Scene& s, const MapWorld& world) {
    auto& spawner = s.Create("WorldMapSpawner").AddComponent<WorldMapSpawner>();
    spawner.Paths = world.seaRoutes;
    spawner.Ships = world.shipTemplates;
    spawner.Bird = world.birdTemplate;
    spawner.cam = world.cameraRig;
    spawner.GemTrainTemplate = world.gemTrainTemplate;
    spawner.Roads = world.roadPaths;
    spawner.decorations = world.decorations;
}

}  // namespace

void BuildWorldMapScene(engine::Scene& s, GameContent& content) {
    const WorldMapContent& map = content.Map();
    const std::vector<CityContent>& cities = content.Cities();
    MapWorld world = BuildMapWorld(s, map, cities);

    auto& canvas = s.Create("Canvas");
    canvas.AddComponent<engine::UiCanvas>();
    // Back to front: presses between the buttons pan the map.
    WorldMapTouchPanel& touch = BuildTouchPanel(canvas, world);
    engine::GameObject& overlay = BuildOverlay(canvas);
    touch.DynamicPanel = &overlay;
    WorldMapView view;
    view.CityButtons = BuildCityButtons(overlay, map, cities, kOverlayAtDepth0);
    MapHud hud = BuildMapHud(canvas);
    view.HomeCityImg = hud.HomeCityImg;
    view.gemTrain = BuildGemTrainPanel(canvas, cities);

    // The first start-up phase runs in this order: the wallet, then the map that reads it.
    AddWallet(s, hud);
    AddPlayerStats(s);
    s.Create("AdsManager").AddComponent<AdsManager>();
    engine::GameObject* header = view.gemTrain.GemTrainHeader;
    AddMapController(s, world, std::move(view));
    AddGemTrainDrag(s, header);
    AddSpawner(s, world);
    FillAdPlacements(s);
    BuildSponsorCard(s);
    MakeGemTrainIfMissing(s);
    BindWorldMapControls(s);
}

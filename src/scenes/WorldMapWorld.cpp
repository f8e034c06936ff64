/*
 * Turns the map's content into scene objects and returns a MapWorld of pointers to those that the
 * rest of the scene needs. BuildMapWorld runs one helper per kind of thing; the helpers create
 * their objects in the scene and fill separate fields of the MapWorld, and none reads what another
 * wrote. Dots, trees and landmarks are stored by city id, while roads and sea routes keep the
 * order of the content. OverlayPoint stands apart: it maps ground points to the button overlay
 * with the same scale and lens offset as the camera, so the two stay aligned.
 */
#include "scenes/WorldMapWorld.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Path.h"
#include "scenes/CityContent.h"
#include "scenes/Looks.h"
#include "scenes/MapLooks.h"
#include "scenes/WorldMapContent.h"
#include "worldmap/BirdController.h"
#include "worldmap/ShipController.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;

const Color kDot{1, 1, 1, 1};
const Color kSelection{1, 235 / 255.0f, 4 / 255.0f, 1};
const Color kGemTrain{0.55f, 0.30f, 0.92f, 1};

Color ToColor(ContentColor c) {
    return Color::Rgba8(c.r, c.g, c.b);
}

Vec3 OnGround(GroundPoint p, float height = 0) {
    return {p.x, height, p.z};
}

std::vector<Vec3> OnGround(const std::vector<GroundPoint>& points) {
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (GroundPoint p : points) out.push_back(OnGround(p));
    return out;
}

std::vector<std::vector<Vec3>> Areas(const std::vector<std::vector<GroundPoint>>& areas) {
    std::vector<std::vector<Vec3>> out;
    for (const auto& a : areas) out.push_back(OnGround(a));
    return out;
}

void AddGround(Scene& s, const WorldMapContent& map) {
    auto& look = s.Create("WorldMapGround").AddComponent<MapGroundLook>();
    const MapPalette& p = map.palette;
    look.sea = ToColor(p.sea);
    look.shallows = ToColor(p.shallows);
    look.land = ToColor(p.land);
    look.beach = ToColor(p.beach);
    look.forest = ToColor(p.forest);
    look.landAreas = Areas(map.land);
    look.lakeAreas = Areas(map.lakes);
    look.forestAreas = Areas(map.forests);
}

// The lens is a child of the rig, so moving the rig along z carries the view with it; at rig depth
// 0 the view is centred on z 172.8, which OverlayPoint relies on.
GameObject& AddCamera(Scene& s) {
    auto& rig = s.Create("Main Camera");
    rig.localPosition = {0, 100, 0};
    auto& lens = s.Create("Lens", &rig);
    lens.localPosition = {0, 0, map_layout::kLensAhead};
    lens.AddComponent<engine::Camera>().unitsPerPixel = map_layout::kUnitsPerPixel;
    return rig;
}

// Each city's id must be 0 or more and below kMapCities, since it indexes w.dots unchecked, and
// ids must differ or the later city takes over the slot.
void AddCities(Scene& s, const WorldMapContent& map, const std::vector<CityContent>& cities,
               MapWorld& w) {
    auto& places = s.Create("Cities");
    auto& dots = s.Create("CityDots");
    for (const MapCity& c : map.cities) {
        auto& place = s.Create("City" + std::to_string(c.id), &places);
        place.localPosition = OnGround(c.at);
        auto& look = place.AddComponent<MapCityLook>();
        look.seed = c.id;
        // A city on the map may have no entry in the city list; it then keeps the look's default
        // colours. The cast keeps the comparison signed.
        if (c.id < static_cast<int>(cities.size())) {
            const CityPalette& p = cities[c.id].palette;
            look.ground = ToColor(p.ground);
            look.building = ToColor(p.building);
            look.roof = ToColor(p.buildingTop);
            look.accent = ToColor(p.accent);
        }

        auto& dot = s.Create("CityDot" + std::to_string(c.id), &dots);
        dot.localPosition = OnGround(c.at);
        dot.AddComponent<CityDotLook>().color = kDot;
        CityDotView& v = w.dots[c.id];
        v.dot = &dot;
        v.animator = &dot.AddComponent<engine::Animator>();
        auto& mark = s.Create("SelectionMark", &dot);
        mark.AddComponent<SelectionMarkLook>().color = kSelection;
        mark.SetActive(false);
        v.SelectionMark = &mark;
    }
}

// Each road goes into roads and roadPaths in the same pass, so one index means the same road in
// both and in map.roads; skip an entry in one and the pairing is lost.
void AddRoads(Scene& s, const WorldMapContent& map, MapWorld& w) {
    auto& group = s.Create("Roads");
    for (size_t k = 0; k < map.roads.size(); ++k) {
        auto& road = s.Create("Road" + std::to_string(k), &group);
        auto& path = road.AddComponent<engine::Path>();
        path.SetSmoothPoints(OnGround(map.roads[k].points), false, kLineSamplesPerSegment);
        auto& strip = road.AddComponent<engine::RoadStrip>();
        strip.width = map_layout::kRoadWidth;
        strip.color = ToColor(map.palette.road);
        // Build comes last, once the path's points and the strip's width and colour are set.
        strip.Build();
        auto& look = road.AddComponent<MapRoadLook>();
        look.fill = ToColor(map.palette.road);
        look.edge = ToColor(map.palette.roadEdge);
        road.SetActive(false);
        w.roads.push_back(&road);
        w.roadPaths.push_back(&path);
    }
}

// Trees hang under one group per city, so a single SetActive on the group shows or hides them
// together; the groups start inactive.
void AddTrees(Scene& s, const WorldMapContent& map, MapWorld& w) {
    auto& all = s.Create("Trees");
    for (const MapCity& c : map.cities) {
        auto& group = s.Create("Trees" + std::to_string(c.id), &all);
        for (size_t i = 0; i < c.trees.size(); ++i) {
            const MapTree& t = c.trees[i];
            auto& tree = s.Create("Tree" + std::to_string(i), &group);
            tree.localPosition = OnGround(t.at);
            auto& look = tree.AddComponent<TreeLook>();
            look.size = t.size;
            look.pine = t.pine;
            look.color = ToColor(t.pine ? map.palette.pine : map.palette.tree);
        }
        group.SetActive(false);
        // A city without trees still gets an empty group, so the slot of each city on the map is
        // set.
        w.trees[c.id] = &group;
    }
}

// Unlike the trees and roads, these groups are not switched off here. A city beyond the list still
// gets its buildings, with default walls and roofs.
void AddLandmarks(Scene& s, const WorldMapContent& map, const std::vector<CityContent>& cities,
                  MapWorld& w) {
    auto& all = s.Create("Landmarks");
    for (const MapCity& c : map.cities) {
        auto& group = s.Create("Landmarks" + std::to_string(c.id), &all);
        for (const MapLandmark& m : c.landmarks) {
            auto& b = s.Create(m.name, &group);
            b.localPosition = OnGround(m.at);
            b.tag = "Attraction";
            auto& look = b.AddComponent<BuildingLook>();
            look.w = m.width;
            look.d = m.depth;
            look.height = m.height;
            look.kind = m.kind;
            if (c.id < static_cast<int>(cities.size())) {
                look.wall = ToColor(cities[c.id].palette.building);
                look.roof = ToColor(cities[c.id].palette.accent);
            }
        }
        w.landmarks[c.id] = &group;
    }
}

// These objects get a path and nothing to draw; the spawner is given the paths in the content's
// order.
void AddSeaRoutes(Scene& s, const WorldMapContent& map, MapWorld& w) {
    auto& group = s.Create("SeaRoutes");
    for (size_t i = 0; i < map.seaRoutes.size(); ++i) {
        auto& route = s.Create("Route" + std::to_string(i), &group);
        auto& path = route.AddComponent<engine::Path>();
        path.SetSmoothPoints(OnGround(map.seaRoutes[i]), false, kLineSamplesPerSegment);
        w.seaRoutes.push_back(&path);
    }
}

void AddTemplates(Scene& s, const WorldMapContent& map, MapWorld& w);

}  // namespace

namespace map_layout {

// Overlay y grows downwards while depth grows up the map, hence the minus. For example, x 10 and z
// 182.8 are 10 units right of the middle and 10 beyond the lens, so the point lies 50 pixels right
// of the middle and 50 above centreY.
engine::Vec2 OverlayPoint(GroundPoint p, float overlayAtDepth0) {
    // At camera depth 0 the screen's centre shows depth kLensAhead, and the overlay's top edge
    // stands overlayAtDepth0 above the screen's top; both move with the camera alike.
    const float centreY = engine::kCanvasHeight / 2 + overlayAtDepth0;
    return {engine::kCanvasWidth / 2 + p.x / kUnitsPerPixel,
            centreY - (p.z - kLensAhead) / kUnitsPerPixel};
}

}  // namespace map_layout

// The pointers in the result refer to objects that belong to the scene, so a MapWorld can be
// copied freely but must not be used once the scene is gone.
MapWorld BuildMapWorld(Scene& s, const WorldMapContent& map,
                       const std::vector<CityContent>& cities) {
    MapWorld w;
    AddGround(s, map);
    w.cameraRig = &AddCamera(s);
    w.cameraMaxDepth = map.cameraMaxDepth;
    AddRoads(s, map, w);
    AddCities(s, map, cities, w);
    AddLandmarks(s, map, cities, w);
    AddTrees(s, map, w);
    AddSeaRoutes(s, map, w);
    w.decorations = &s.Create("Decorations");
    AddTemplates(s, map, w);
    return w;
}

namespace {

void AddTemplates(Scene& s, const WorldMapContent& map, MapWorld& w) {
    struct ShipKind {
        const char* name;
        Color hull, deck;
        float length, width;
        bool sail;
    };
    const ShipKind kinds[] = {
        {"Ferry", {0.86f, 0.30f, 0.26f, 1}, {0.97f, 0.96f, 0.92f, 1}, 10, 3.6f, false},
        {"Sailboat", {0.98f, 0.98f, 0.96f, 1}, {0.62f, 0.44f, 0.28f, 1}, 6.5f, 2.4f, true},
        {"Freighter", {0.22f, 0.36f, 0.55f, 1}, {0.90f, 0.62f, 0.22f, 1}, 13, 4, false},
    };
    for (const ShipKind& k : kinds) {
        auto& ship = s.CreateTemplate(k.name);
        ship.AddComponent<ShipController>();
        auto& look = ship.AddComponent<ShipLook>();
        look.hull = k.hull;
        look.deck = k.deck;
        look.length = k.length;
        look.width = k.width;
        look.sail = k.sail;
        w.shipTemplates.push_back(&ship);
    }

    auto& bird = s.CreateTemplate("Bird");
    bird.localPosition = {0, map.flightHeight, 0};
    bird.AddComponent<BirdController>();
    auto& wings = bird.AddComponent<BirdLook>();
    wings.color = {0.22f, 0.24f, 0.30f, 1};
    wings.span = 7;
    w.birdTemplate = &bird;

    // The train's template gets a look alone: no controller is attached here, as one is for the
    // ships and the bird.
    auto& train = s.CreateTemplate("GemTrainModel");
    auto& look = train.AddComponent<TrainLook>();
    look.color = kGemTrain;
    look.length = map_layout::kGemTrainLength;
    look.width = map_layout::kGemTrainWidth;
    w.gemTrainTemplate = &train;
}

}  // namespace

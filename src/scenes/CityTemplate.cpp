/*
 * Builds the template objects that stand for a city from its plain content. BuildSharedTemplates
 * runs first, because BuildCityTemplate passes its pointers on: the golden train to the
 * LevelController, the ticket effect to the spawners and the fare text to the train templates. A
 * city then gets its ground and buildings, a spawner and a train template per line, and last its
 * tap boxes. The LevelController ties these together, since its trainSpawners, TrainTemplates and
 * tapTargets share one track number as index. Gold and ordinary trains get their common children
 * from AddTrainChildren.
 */
#include "scenes/CityTemplate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "economy/GameData.h"
#include "lines/GetTrackID.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "lines/TrainTail.h"
#include "platform/Engine.h"
#include "scenes/CityContent.h"
#include "scenes/Looks.h"

namespace {

using namespace city_layout;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;

const Color kGold{1.0f, 0.80f, 0.12f, 1};
const Color kFareText{1.0f, 0.92f, 0.25f, 1};
const Color kBoostGlow{1.0f, 0.86f, 0.30f, 1};

Color ToColor(ContentColor c) {
    return Color::Rgba8(c.r, c.g, c.b);
}
// The content's second coordinate is z, so it goes into the third component and the height stays
// 0.
Vec3 OnGround(GroundPoint p) {
    return {p.x, 0, p.z};
}

std::vector<Vec3> OnGround(const std::vector<GroundPoint>& points) {
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (GroundPoint p : points) out.push_back(OnGround(p));
    return out;
}

// Water that reaches the edge of a city's ground (its content draws it to 100 units) runs on
// well past it, so that a tall screen, which shows more of the ground, finds it there too.
std::vector<Vec3> PastTheEdges(std::vector<Vec3> area) {
    // The test includes the edge itself: z = 100 becomes 250 and z = -100 becomes -250, while z =
    // 99 stays where it is. Only z is stretched, as the extra ground on a tall screen lies up and
    // down; x is left alone.
    constexpr float kEdge = 100, kFar = 250;
    for (Vec3& p : area) {
        if (p.z <= -kEdge) p.z = -kFar;
        if (p.z >= kEdge) p.z = kFar;
    }
    return area;
}

// Lighter by mixing with white: the carriages read as one train with their locomotive.
Color Lighter(Color c, float share) {
    // Each channel moves the given share of its way to 1, so 0.2 with a share of 0.25 becomes 0.2
    // + 0.8 * 0.25 = 0.4. A channel already at 1 stays there, and alpha is kept.
    return {c.r + (1 - c.r) * share, c.g + (1 - c.g) * share, c.b + (1 - c.b) * share, c.a};
}

// Children 0 to 3 of every train: model, chain start, boost effect, tap target. A train faces
// along its local z axis, the way the path turns it.
void AddTrainChildren(Scene& scene, GameObject& root, Color color, bool gold, int tapLayer) {
    // The root must already carry its TrainController, because the pointer is used unchecked and
    // the children are stored in its fields. The order of creation below fixes the child numbers,
    // so a new child belongs after these four.
    auto& train = *root.GetComponent<TrainController>();
    GameObject& model = scene.CreateTemplateChild(root, "Model");
    auto& look = model.AddComponent<TrainLook>();
    look.color = color;
    look.length = kLocoLength;
    look.width = kLocoWidth;
    look.gold = gold;
    train.model = &model;

    // The first carriage hangs one carriage spacing behind this point: just behind the centre
    // leaves a small gap after the locomotive.
    GameObject& tail = scene.CreateTemplateChild(root, "TailStart");
    // With a spacing of 5 + 0.5 = 5.5 the first carriage is centred at z = -0.5 - 5.5 = -6, so its
    // front is at -3.5. The locomotive ends at -3, which leaves the same 0.5 gap as between two
    // carriages.
    tail.localPosition = {0, 0, -kCarriageGap};
    train.tailStart = &tail;

    GameObject& boost = scene.CreateTemplateChild(root, "BoostEffect");
    auto& effect = boost.AddComponent<engine::ParticleEffect>();
    effect.kind = "boost";
    // A warm glow that reads on every line's colour (in the line's own colour it vanished).
    effect.color = gold ? kGold : kBoostGlow;
    effect.loop = true;
    // The effect loops, so it starts switched off; the controller keeps a pointer to it for
    // turning it on during a boost.
    boost.SetActive(false);
    train.boostParticle = &effect;

    GameObject& tap = scene.CreateTemplateChild(root, "TapTarget");
    tap.layer = tapLayer;
    // No track number is set here, because this function is not told which line the train belongs
    // to; the controller's pointer gives access to the component for that.
    train.tapTarget = &tap.AddComponent<GetTrackID>();
    // The half sizes come to 2, 1.5 and 3.5, so the box reaches half a unit past the 3 by 6 body
    // on each side. The golden train gets no box here because its root carries a larger one.
    if (!gold)
        engine::Collider::Box(tap, {kLocoWidth / 2 + 0.5f, 1.5f, kLocoLength / 2 + 0.5f}).pickOnly =
            true;
}

GameObject& BuildGoldTrain(Scene& scene) {
    GameObject& root = scene.CreateTemplate("GoldTrain");
    // The tap on the golden train removes the object that carries the hit collider: the root.
    // It runs at three times the speed of the others: its target is far larger than its drawing
    // (about 127 x 145 canvas pixels), so that a thumb catches it.
    root.layer = kGoldTapLayer;
    // These are half sizes, so the target measures 14 by 16 units around a body of 3 by 6.
    engine::Collider::Box(root, {kGoldTapHalfWidth, 1.5f, kGoldTapHalfLength}).pickOnly = true;
    // The controller has to be added before AddTrainChildren, which looks it up on the root.
    auto& train = root.AddComponent<TrainController>();
    train.Gold = true;
    train.pathEndRule = engine::EndOfPath::Stop;
    AddTrainChildren(scene, root, kGold, true, kGoldTapLayer);
    // Added after the common children, so it becomes child 4 and leaves the numbers 0 to 3 as they
    // are.
    GameObject& shine = scene.CreateTemplateChild(root, "Shine");
    auto& sparkle = shine.AddComponent<engine::ParticleEffect>();
    sparkle.kind = "shine";
    sparkle.color = kGold;
    sparkle.loop = true;
    return root;
}

GameObject& BuildAddedMoney(Scene& scene) {
    GameObject& root = scene.CreateTemplate("AddedMoney");
    // The text has to be the first child created, since users of this template find the WorldText
    // at child 0.
    GameObject& text = scene.CreateTemplateChild(root, "Text");
    auto& label = text.AddComponent<engine::WorldText>();
    label.color = kFareText;
    label.fontSize = 6;
    return root;
}

GameObject& BuildTicketEffect(Scene& scene) {
    GameObject& root = scene.CreateTemplate("TicketPriceParticle");
    auto& effect = root.AddComponent<engine::ParticleEffect>();
    effect.kind = "ticket";
    effect.color = kFareText;
    // The length comes from the spawner's own constant, so that the effect and the code that
    // spawns it agree on one value.
    effect.duration = TrainSpawner::kTicketEffectSeconds;
    return root;
}

// A carriage has its look on the root itself and no collider, so the locomotive alone stands for
// the train in station zones and taps.
GameObject& BuildCarriage(Scene& scene, const std::string& name, Color color) {
    GameObject& root = scene.CreateTemplate(name);
    auto& look = root.AddComponent<TrainLook>();
    look.color = color;
    look.length = kCarriageLength;
    look.width = kCarriageWidth;
    look.carriage = true;
    return root;
}

void AddBuildings(Scene& scene, GameObject& city, const CityContent& content) {
    GameObject& buildings = scene.CreateTemplateChild(city, "Buildings");
    const CityPalette& palette = content.palette;
    for (size_t i = 0; i < content.buildings.size(); ++i) {
        const BuildingContent& b = content.buildings[i];
        // Children are created in content order, which is the order of appearance as the city
        // grows, so this loop must not sort or skip entries. A nameless building is numbered by
        // its place in the whole list: the third entry becomes "Building2" even if the first two
        // have names.
        GameObject& o = scene.CreateTemplateChild(
            buildings, b.name.empty() ? "Building" + std::to_string(i) : b.name);
        o.localPosition = {b.x, 0, b.z};
        if (b.attraction) o.tag = "Attraction";
        auto& look = o.AddComponent<BuildingLook>();
        look.w = b.width;
        look.d = b.depth;
        look.height = b.height;
        look.wall = ToColor(palette.building);
        look.roof = ToColor(b.attraction ? palette.accent : palette.buildingTop);
        look.kind = b.kind;
    }
}

TrainSpawner& AddLine(Scene& scene, GameObject& city, const LineContent& line, int track,
                      const SharedTemplates& shared) {
    GameObject& root = scene.CreateTemplateChild(city, "Line" + std::to_string(track));
    auto& spawner = root.AddComponent<TrainSpawner>();
    spawner.Reverse = line.reversed;
    spawner.TicketPriceParticle = shared.ticketEffect;

    GameObject& pathObject = scene.CreateTemplateChild(root, "Path");
    spawner.linePath = &pathObject.AddComponent<engine::Path>();
    // The sample count is the shared constant, so that the trains' path follows the same curve as
    // the content's other users of it. The curve passes through the control points, which is why
    // stations placed on those points lie on the track.
    spawner.linePath->SetSmoothPoints(OnGround(line.points), true, kLineSamplesPerSegment);
    auto& road = pathObject.AddComponent<engine::RoadStrip>();
    road.width = kRoadWidth;
    road.color = ToColor(line.color);

    for (size_t i = 0; i < line.stations.size(); ++i) {
        GameObject& station = scene.CreateTemplateChild(root, "Station" + std::to_string(i));
        // Here i counts stations, not control points; StationPoint does the lookup. With stations
        // {0, 3, 7}, i = 1 gives points[3].
        station.localPosition = OnGround(line.StationPoint(static_cast<int>(i)));
        station.tag = "TrackPoint";
        engine::Collider::Sphere(station, kStationRadius, true);
        auto& look = station.AddComponent<StationLook>();
        look.color = ToColor(line.color);
        // The marker differs by track as well as by colour, so lines can be told apart by shape.
        look.markerShape = track;
        // TrackPoints keeps the content's list order, which is the order in which stations come
        // into service.
        spawner.TrackPoints.push_back(&station);
    }
    return spawner;
}

void AddHitColliders(Scene& scene, GameObject& city, const CityContent& content,
                     LevelController& level) {
    GameObject& hit = scene.CreateTemplateChild(city, "HitColliders");
    for (int track = 0; track < GameData::kTracksPerCity; ++track) {
        // The group is made before the check on the content's line count, so tapTargets has an
        // object for each track even where the content has no such line.
        GameObject& group = scene.CreateTemplateChild(hit, "Track" + std::to_string(track));
        level.tapTargets[track] = &group;
        if (track >= static_cast<int>(content.lines.size())) continue;
        const auto& targets = content.lines[track].tapTargets;
        for (size_t i = 0; i < targets.size(); ++i) {
            GameObject& o = scene.CreateTemplateChild(group, "Tap" + std::to_string(i));
            o.localPosition = {targets[i].x, 0, targets[i].z};
            o.layer = kLineTapLayer;
            engine::Collider::Box(o, {targets[i].halfWidth, 1, targets[i].halfDepth}).pickOnly =
                true;
            // A line can have several boxes; they carry the same track number, so a hit on any of
            // them leads to the same line.
            o.AddComponent<GetTrackID>().TrackID = track;
        }
    }
}

void AddGround(GameObject& city, const CityContent& content) {
    auto& ground = city.AddComponent<CityGround>();
    const CityPalette& p = content.palette;
    ground.ground = ToColor(p.ground);
    ground.water = ToColor(p.water);
    ground.park = ToColor(p.park);
    ground.building = ToColor(p.building);
    ground.buildingTop = ToColor(p.buildingTop);
    ground.accent = ToColor(p.accent);
    // Only water is stretched past the edges; parks keep the outline from the content.
    for (const auto& area : content.water)
        ground.waterAreas.push_back(PastTheEdges(OnGround(area)));
    for (const auto& area : content.parks) ground.parkAreas.push_back(OnGround(area));
}

}  // namespace

SharedTemplates BuildSharedTemplates(Scene& scene) {
    SharedTemplates shared;
    shared.goldTrain = &BuildGoldTrain(scene);
    shared.addedMoney = &BuildAddedMoney(scene);
    shared.ticketEffect = &BuildTicketEffect(scene);
    return shared;
}

GameObject& BuildTrainTemplate(Scene& scene, const std::string& name, Color color,
                               const SharedTemplates& shared) {
    // The carriage is a template of its own beside the train, not a child of it, and the TrainTail
    // below refers to it.
    GameObject& carriage = BuildCarriage(scene, name + "Carriage", Lighter(color, 0.25f));
    GameObject& root = scene.CreateTemplate(name);
    // Two bodies, front and back: the train leaves a station zone once both are out.
    const float half = kLocoLength / 4;
    // The radius is 6 / 4 = 1.5 and the centres lie at z = 1.5 and -1.5, so the spheres touch in
    // the middle and together span the locomotive from -3 to 3.
    engine::Collider::Sphere(root, half).center = {0, 0, half};
    engine::Collider::Sphere(root, half).center = {0, 0, -half};
    auto& train = root.AddComponent<TrainController>();
    train.AddedMoney = shared.addedMoney;
    AddTrainChildren(scene, root, color, false, kTrainTapLayer);
    // This must follow AddTrainChildren, which fills train.tailStart; before that call there is no
    // tail start to hand over.
    auto& tail = root.AddComponent<TrainTail>();
    tail.TailStartPos = train.tailStart;
    tail.CarriageTemplate = &carriage;
    // Spacing from centre to centre: one carriage length plus the gap, 5.5 units.
    tail.CharacterDiameter = kCarriageLength + kCarriageGap;
    return root;
}

GameObject& BuildCityTemplate(Scene& scene, const CityContent& content,
                              const SharedTemplates& shared) {
    const std::string name = "City" + std::to_string(content.id);
    GameObject& city = scene.CreateTemplate(name);
    auto& level = city.AddComponent<LevelController>();
    level.CityID = content.id;
    level.GoldTrainTemplate = shared.goldTrain;
    AddGround(city, content);
    AddBuildings(scene, city, content);
    // The level's arrays are indexed by track, so lines beyond kTracksPerCity are left out; with
    // fewer lines the remaining entries are not set here.
    const int lines = std::min(static_cast<int>(content.lines.size()), GameData::kTracksPerCity);
    for (int track = 0; track < lines; ++track) {
        const LineContent& line = content.lines[track];
        level.trainSpawners[track] = &AddLine(scene, city, line, track, shared);
        // The city's name goes into the template's name to keep cities apart: track 1 of city 3
        // gives "City3Train1" and "City3Train1Carriage".
        level.TrainTemplates[track] = &BuildTrainTemplate(
            scene, name + "Train" + std::to_string(track), ToColor(line.color), shared);
    }
    AddHitColliders(scene, city, content, level);
    return city;
}

/*
 * Builds the small worlds the line tests run in and reads the results back. SetUp resets the
 * static game state, then a test lays a loop with AddSquareLine, hands it a train with TrainFor
 * and starts the spawner itself. Cash is read from the world's stored prefs, while trains and
 * named objects are looked up in the live scene.
 */
#include "LineFixture.h"

#include <cmath>

#include "economy/GameData.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "progress/GameProgress.h"
#include "progress/LevelSystem.h"
#include "scenes/GameScenes.h"

namespace lines_test {

void LineWorld::SetUp() {
    // The static game data outlives a single test, so it is cleared before the load. Values a test
    // sets in its own body come after this and stay in force.
    ResetGameWideState();
    GameData::Load(world.prefs(), std::nullopt);
    LevelSystem::Level = 1;
    shared = BuildSharedTemplates(scene());
}

SquareLine LineWorld::AddSquareLine(const std::string& name, float side,
                                    const std::vector<float>& stationsAt, bool reversed,
                                    engine::Vec3 origin) {
    SquareLine line;
    line.root = &scene().Create(name);
    line.root->localPosition = origin;
    line.spawner = &line.root->AddComponent<TrainSpawner>();
    line.spawner->Reverse = reversed;
    line.spawner->TicketPriceParticle = shared.ticketEffect;
    engine::GameObject& pathObject = scene().Create("Path", line.root);
    line.path = &pathObject.AddComponent<engine::Path>();
    line.spawner->linePath = line.path;
    // The closed loop is four sides long: side 40 gives 160 units, and distance 60 lies 20 units
    // along the second side.
    line.path->SetPoints({{0, 0, 0}, {0, 0, side}, {side, 0, side}, {side, 0, 0}}, true);
    for (size_t i = 0; i < stationsAt.size(); ++i) {
        engine::GameObject& station = scene().Create("Station" + std::to_string(i), line.root);
        station.SetPosition(line.path->GetPointAtDistance(stationsAt[i]));
        station.tag = "TrackPoint";
        engine::Collider::Sphere(station, city_layout::kStationRadius, true);
        line.spawner->TrackPoints.push_back(&station);
        // The spawner and the test hold the same objects, so moving a station through
        // line.stations moves it for the spawner too.
        line.stations.push_back(&station);
    }
    return line;
}

engine::GameObject& LineWorld::TrainFor(SquareLine& line, int track, int city) {
    // The counter gives each template of a test its own name: Train0, Train1 and so on.
    engine::GameObject& tmpl = BuildTrainTemplate(scene(), "Train" + std::to_string(templates_++),
                                                  {0.2f, 0.4f, 0.9f, 1}, shared);
    auto* train = tmpl.GetComponent<TrainController>();
    train->TrackID = track;
    train->CityID = city;
    line.spawner->TrainTemplate = &tmpl;
    // Returned so that a test can still alter the template, such as its colliders, before
    // StartSpawn.
    return tmpl;
}

void LineWorld::AddProgress() {
    scene().Create("MoneyManager").AddComponent<MoneyManager>();
    scene().Create("GameProgress").AddComponent<GameProgress>();
    // Their first phase now, as a scene build would run it.
    scene().AwakePending();
}

int LineWorld::CashGroup(int g) {
    return world.prefs().GetInt(PrefKeys::MoneyGroup(g), 0);
}

double LineWorld::Cash() {
    double sum = 0;
    // Group 0 holding 220 and group 1 holding 1 give 1220. Small whole sums are exact in a double,
    // so tests may compare them with EXPECT_EQ.
    for (int g = 0; g < 20; ++g) sum += CashGroup(g) * std::pow(1000.0, g);
    return sum;
}

std::vector<TrainController*> LineWorld::Trains(bool gold) {
    std::vector<TrainController*> out;
    for (TrainController* t : world.scene().FindObjectsOfType<TrainController>())
        if (t->Gold == gold && !t->gameObject().removed()) out.push_back(t);
    return out;
}

std::vector<engine::GameObject*> LineWorld::Named(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : world.scene().objects())
        if (o->name == name && !o->removed()) out.push_back(o);
    return out;
}

CityContent SmallCity(int id) {
    CityContent city;
    city.id = id;
    city.name = "Testville";
    city.palette = {{40, 40, 40}, {30, 60, 120},   {40, 120, 60},
                    {90, 90, 90}, {120, 120, 120}, {200, 60, 60}};
    // Indexed by track below, so it needs an entry for each of kTracksPerCity.
    const ContentColor colours[5] = {
        {230, 60, 60}, {60, 160, 230}, {60, 200, 90}, {240, 180, 40}, {160, 90, 220}};
    for (int k = 0; k < GameData::kTracksPerCity; ++k) {
        LineContent line;
        line.name = "Line " + std::to_string(k);
        line.color = colours[k];
        line.reversed = k % 2 == 1;
        const float h = 20.0f + 8.0f * k;
        line.points = {{-h, -h}, {0, -h}, {h, -h}, {h, 0}, {h, h}, {0, h}, {-h, h}, {-h, 0}};
        // Even points are the corners, odd ones the middles of the sides.
        line.stations = {0, 2, 4, 6};
        for (int s : line.stations)
            line.tapTargets.push_back({line.points[s].x, line.points[s].z, 3, 3});
        city.lines.push_back(line);
    }
    city.buildings = {{70, 70, 6, 6, 10, false, "Block", ""},
                      {-70, 70, 8, 8, 20, true, "Tower", "Old Tower"},
                      {70, -70, 6, 9, 8, false, "Block", ""}};
    city.water = {{{-90, -90}, {-80, -90}, {-80, -80}}};
    return city;
}

}  // namespace lines_test

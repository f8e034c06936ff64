// The city template and its set-up: which lines open, their tap targets, the stations in
// service, and a real city from the content files.
#include <gtest/gtest.h>

#include "LineFixture.h"
#include "economy/GameData.h"
#include "lines/GetTrackID.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "progress/LevelSystem.h"
#include "scenes/Looks.h"

namespace lines_test {
namespace {

// Tests here build a template and examine the copy made from it. Values in GameData that steer the
// set-up have to be written before the copy is made.
class CityTemplateTest : public LineWorld {
  protected:
    // Returns the controller of the copy, not of the template. No frame has run yet, so a test
    // that needs trains or opened lines must advance time itself.
    LevelController& OpenCity(const CityContent& content) {
        tmpl_ = &BuildCityTemplate(scene(), content, shared);
        return *scene().Instantiate(*tmpl_).GetComponent<LevelController>();
    }
    // The pointers are borrowed from the group's children and are good only while the city exists.
    static std::vector<engine::GameObject*> TapTargets(const LevelController& city, int track) {
        std::vector<engine::GameObject*> out;
        for (const auto& t : city.tapTargets[track]->children()) out.push_back(t.get());
        return out;
    }
    engine::GameObject* tmpl_ = nullptr;
};

TEST_F(CityTemplateTest, CopyPointsIntoItselfAndKeepsTheLayout) {
    LevelController& city = OpenCity(SmallCity(4));
    EXPECT_EQ(city.gameObject().name, "City4");
    EXPECT_EQ(city.CityID, 4);
    // Holds before the first frame, so other code can find the city as soon as the copy exists.
    EXPECT_EQ(LevelController::instance, &city);
    ASSERT_EQ(city.Buildings.size(), 3u);
    EXPECT_EQ(city.Buildings[1]->tag, "Attraction");
    EXPECT_FALSE(city.Buildings[1]->isTemplate());
    ASSERT_NE(city.gameObject().GetComponent<CityGround>(), nullptr);

    for (int track = 0; track < 5; ++track) {
        TrainSpawner* spawner = city.trainSpawners[track];
        ASSERT_NE(spawner, nullptr);
        EXPECT_FALSE(spawner->gameObject().isTemplate());
        EXPECT_EQ(spawner->gameObject().parent(), &city.gameObject());
        EXPECT_EQ(spawner->Reverse, track % 2 == 1);
        // An assertion, because the station check below dereferences this path.
        ASSERT_NE(spawner->gameObject().GetChild(0)->GetComponent<engine::Path>(), nullptr);
        EXPECT_NE(spawner->gameObject().GetChild(0)->GetComponent<engine::RoadStrip>(), nullptr);
        ASSERT_EQ(spawner->TrackPoints.size(), 4u);
        for (engine::GameObject* point : spawner->TrackPoints) {
            EXPECT_EQ(point->parent(), &spawner->gameObject());  // the copy's, not the template's
            EXPECT_EQ(point->tag, "TrackPoint");
            ASSERT_NE(point->GetComponent<StationLook>(), nullptr);
            EXPECT_EQ(point->GetComponent<StationLook>()->markerShape, track);
            // A station stands on its line.
            const engine::Path& path =
                *spawner->gameObject().GetChild(0)->GetComponent<engine::Path>();
            // Samples lie a quarter unit apart along the path, so a point exactly on it is at most
            // that far from one. The limit of 0.3 therefore allows for the sampling and little
            // else.
            float nearest = 1e9f;
            for (float d = 0; d < path.length(); d += 0.25f)
                nearest = std::min(
                    nearest, engine::Vec3::Distance(path.GetPointAtDistance(d), point->position()));
            EXPECT_LT(nearest, 0.3f);
        }
        // Unlike the buildings and spawners, the trains the city refers to stay templates. Their
        // parts are found by child index, 0 for the model, 2 for the boost effect and 3 for the
        // tap target, so reordering the children breaks these lookups.
        const engine::GameObject* train = city.TrainTemplates[track];
        ASSERT_NE(train, nullptr);
        EXPECT_TRUE(train->isTemplate());
        EXPECT_EQ(train->GetChild(0)->name, "Model");
        EXPECT_EQ(train->GetChild(2)->GetComponent<engine::ParticleEffect>()->kind, "boost");
        EXPECT_FALSE(train->GetChild(2)->activeSelf());
        EXPECT_EQ(train->GetChild(3)->layer, city_layout::kTrainTapLayer);
        EXPECT_NE(train->GetChild(3)->GetComponent<GetTrackID>(), nullptr);
        for (engine::GameObject* tap : TapTargets(city, track)) {
            // Lines and trains have tap layers of their own, which lets a tap tell one from the
            // other.
            EXPECT_EQ(tap->layer, city_layout::kLineTapLayer);
            EXPECT_NE(tap->GetComponent<engine::Collider>(), nullptr);
        }
    }
    // The golden train is the shared object itself, not a copy per city.
    EXPECT_EQ(city.GoldTrainTemplate, shared.goldTrain);
}

struct OpenCase {
    const char* name;
    int stored;  // "TracksAmountInCity" of the city
    int open;
};

class OpenLinesTest : public CityTemplateTest, public ::testing::WithParamInterface<OpenCase> {};

// The open lines are the first ones, 0 up to open - 1. One second is enough for each of them to
// send out its single train, while a closed line must have neither trains nor a started spawner.
TEST_P(OpenLinesTest, OpensTheBuiltLinesAndHidesTheRest) {
    const OpenCase& c = GetParam();
    GameData::TracksAmountInCity[0] = c.stored;
    LevelController& city = OpenCity(SmallCity(0));
    Seconds(1);
    EXPECT_EQ(city.OpenTracks(), c.open);
    for (int track = 0; track < 5; ++track) {
        const bool open = track < c.open;
        EXPECT_EQ(city.trainSpawners[track]->gameObject().activeSelf(), open) << "line " << track;
        EXPECT_EQ(city.tapTargets[track]->activeSelf(), open) << "tap targets " << track;
        EXPECT_EQ(city.trainSpawners[track]->trains.size(), open ? 1u : 0u) << "line " << track;
        EXPECT_EQ(city.trainSpawners[track]->SpawnStarted, open);
    }
}

// The stored count is held between 1 and the city's five lines: 0 and -3 give 1, and 9 gives 5.
INSTANTIATE_TEST_SUITE_P(
    Counts, OpenLinesTest,
    ::testing::Values(OpenCase{"FirstStart", 1, 1}, OpenCase{"Three", 3, 3}, OpenCase{"All", 5, 5},
                      // Counts the game never writes open what the city has, and never crash.
                      OpenCase{"Zero", 0, 1}, OpenCase{"Negative", -3, 1},
                      OpenCase{"BeyondTheCity", 9, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CityTemplateTest, TracksPurchaseOpensTheNextLineAndKeepsTheOthersRunning) {
    GameData::TrainsAmount[0] = 2;
    LevelController& city = OpenCity(SmallCity(0));
    Seconds(8);
    // Copies the list, so the later comparison shows that the same trains remain in the same order
    // instead of being replaced.
    const std::vector<TrainController*> before = city.trainSpawners[0]->trains;
    ASSERT_EQ(before.size(), 2u);
    const float distance = before[0]->distanceTravelled;

    GameData::TracksAmountInCity[0] = 2;
    city.SetTracks();
    Frames(1);
    EXPECT_TRUE(city.trainSpawners[1]->gameObject().activeSelf());
    EXPECT_TRUE(city.tapTargets[1]->activeSelf());
    ASSERT_EQ(city.trainSpawners[1]->trains.size(), 1u);
    EXPECT_EQ(city.trainSpawners[1]->trains[0]->TrackID, 1);
    EXPECT_EQ(city.trainSpawners[0]->trains, before);
    for (TrainController* t : before) EXPECT_FALSE(t->gameObject().removed());
    EXPECT_GT(before[0]->distanceTravelled, distance);  // running on, not started over
    // Two trains on the first line and one on the second.
    EXPECT_EQ(Trains(false).size(), 3u);
}

TEST_F(CityTemplateTest, TapTargetsCarryTheirTrack) {
    GameData::TracksAmountInCity[0] = 5;
    CityContent content = SmallCity(0);
    // Built by hand instead of through OpenCity, because the markers have to be changed between
    // building the template and copying it.
    tmpl_ = &BuildCityTemplate(scene(), content, shared);
    // Whatever the template says, the set-up labels the targets by the group they sit in.
    std::vector<GetTrackID*> markers;
    tmpl_->Find("HitColliders")->GetComponentsInChildren(markers);
    ASSERT_EQ(markers.size(), 20u);
    for (GetTrackID* m : markers) m->TrackID = 4;
    LevelController& city = *scene().Instantiate(*tmpl_).GetComponent<LevelController>();
    Frames(2);  // the set-up labels in the first frame, the trains in their own first
    for (int track = 0; track < 5; ++track) {
        for (engine::GameObject* tap : TapTargets(city, track))
            EXPECT_EQ(tap->GetComponent<GetTrackID>()->TrackID, track);
        // Each train's own tap target carries its line too.
        for (TrainController* t : city.trainSpawners[track]->trains)
            EXPECT_EQ(t->gameObject().GetChild(3)->GetComponent<GetTrackID>()->TrackID, track);
    }
    // The set-up wrote the city and track into the train templates.
    for (int track = 0; track < 5; ++track) {
        // Trains are copied from these templates, so a train sent out later starts with the right
        // line and city.
        const auto* train = city.TrainTemplates[track]->GetComponent<TrainController>();
        EXPECT_EQ(train->TrackID, track);
        EXPECT_EQ(train->CityID, 0);
    }
}

struct StationsCase {
    const char* name;
    int stored;  // "StationsAmount" of the line
    int shown;   // of its four points
};

class StationsTest : public CityTemplateTest, public ::testing::WithParamInterface<StationsCase> {};

// The stations in service are the first ones of the line. Each gets one ticket effect, listed in
// station order and placed 15 units above it; hidden stations get none.
TEST_P(StationsTest, ShowsTheStationsInServiceAndTheirTicketEffects) {
    const StationsCase& c = GetParam();
    GameData::StationsAmount[0] = c.stored;
    LevelController& city = OpenCity(SmallCity(0));
    Frames(1);
    TrainSpawner& line = *city.trainSpawners[0];
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(line.TrackPoints[i]->activeSelf(), i < c.shown) << "station " << i;

    line.SpawnTicketPriceParticles();
    auto effects = Named("TicketPriceParticle");
    // Must stop the test on a mismatch, since the loop below indexes effects up to the expected
    // count.
    ASSERT_EQ(static_cast<int>(effects.size()), c.shown);
    for (int i = 0; i < c.shown; ++i) {
        const engine::Vec3 above = line.TrackPoints[i]->position() + engine::Vec3{0, 15, 0};
        EXPECT_LT(engine::Vec3::Distance(effects[i]->position(), above), 1e-4f);
    }
    // The effects remove themselves within about a second.
    Seconds(1.05);
    EXPECT_TRUE(Named("TicketPriceParticle").empty());
}

// The stored count is capped at the four points, so 99 shows 4. There is no lower bound of one as
// there is for lines: 0 hides every station and yields no effects.
INSTANTIATE_TEST_SUITE_P(
    Counts, StationsTest,
    ::testing::Values(StationsCase{"One", 1, 1}, StationsCase{"Three", 3, 3},
                      StationsCase{"All", 4, 4},
                      // More than the line has: every point is shown, none read past the list.
                      StationsCase{"MoreThanThePoints", 99, 4}, StationsCase{"None", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lines_test

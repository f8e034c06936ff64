// The per-frame steps of trains and carriages allocate nothing: a city runs them 60 times a
// second for every train.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "LineFixture.h"
#include "economy/GameData.h"
#include "lines/LevelController.h"
#include "lines/TrainController.h"
#include "lines/TrainSpawner.h"
#include "lines/TrainTail.h"

namespace {
bool counting = false;
long allocations = 0;

void* Allocate(std::size_t n) {
    if (counting) ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Counts this binary's allocations while `counting` is set.
void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace lines_test {
namespace {

using AllocationTest = LineWorld;

TEST_F(AllocationTest, TrainAndCarriageStepsAllocateNothing) {
    GameData::TracksAmountInCity[0] = 5;
    for (int track = 0; track < 5; ++track) GameData::TrainsAmount[track] = 5;
    engine::GameObject& tmpl = BuildCityTemplate(scene(), SmallCity(0), shared);
    LevelController& city = *scene().Instantiate(tmpl).GetComponent<LevelController>();
    Seconds(40);  // every train out

    std::vector<TrainController*> trains;
    std::vector<TrainTail*> tails;
    for (TrainSpawner* s : city.trainSpawners)
        for (TrainController* t : s->trains) {
            trains.push_back(t);
            tails.push_back(t->gameObject().GetComponent<TrainTail>());
        }
    ASSERT_EQ(trains.size(), 25u);

    const float before = trains[0]->distanceTravelled;
    allocations = 0;
    counting = true;
    // Twenty seconds of steps: laps, waits and new trail points included.
    for (int frame = 0; frame < 1200; ++frame) {
        for (TrainController* t : trains) {
            t->MoveUpdate(engine::kFixedStep);
            t->Update();
        }
        for (TrainTail* t : tails) t->Update();
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_NE(trains[0]->distanceTravelled, before);
}

}  // namespace
}  // namespace lines_test

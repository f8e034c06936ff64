// A full city played for many hours of game time: the heap must stay flat. Every fare, sound
// and event of such a run is far more than any record kept per event could hold for long.
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "economy/PrefKeys.h"
#include "platform/Audio.h"
#include "support/CityScene.h"

namespace city_test {
namespace {

class LongPlayTest : public CityScene {
  protected:
    // Every line of the first city open with all its trains and stations.
    void FullCity() {
        w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::TracksAmountInCity, 0), 5);
        w.prefs().SetInt(PrefKeys::Level, 60);
        for (int line = 0; line < 5; ++line) {
            w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::TrainsAmount, line), 5);
            w.prefs().SetInt(PrefKeys::Indexed(PrefKeys::StationsAmount, line), 8);
        }
    }
    static std::size_t HeapInUse() { return mallinfo2().uordblks; }
};

TEST_F(LongPlayTest, AFullCityKeepsItsHeapFlatOverHoursOfGameTime) {
    if (HeapInUse() == 0) GTEST_SKIP() << "this allocator (a sanitizer's) keeps no glibc books";
    w.prefs().PaceCommits(1.0 / 60);  // as the headless loop writes
    FullCity();
    Open();
    Seconds(1000);  // everything the city makes once is made by now
    auto& audio = dynamic_cast<engine::SilentAudio&>(w.engine().audio());
    const long soundsBefore = audio.heardCount();
    const std::size_t before = HeapInUse();
    Seconds(10000);
    const std::size_t after = HeapInUse();
    const long sounds = audio.heardCount() - soundsBefore;
    ASSERT_GT(sounds, 10000) << "a full city rings for its fares";
    // A record per sound (a name each) grows by more than a megabyte here.
    EXPECT_LT(after, before + (256u << 10))
        << "heap " << before << " -> " << after << " bytes over " << sounds << " sounds";
}

}  // namespace
}  // namespace city_test

// The sound service: effects heard only while their channel is, volumes kept in range.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

#include "platform/Audio.h"
#include "support/TestWorld.h"

using namespace engine;

// Each test sets up a SilentAudio, makes its calls and reads back what was recorded. A sound that
// passes its channel's gate is listed in played(), and one held back only raises silenced(). The
// last test reaches the same recorder through a TestWorld's engine.
TEST(AudioTest, EffectsAreHeardOnlyWhileTheSoundsChannelIsOnAndAudible) {
    struct Case {
        const char* name;
        bool soundsMuted, musicMuted;
        float soundsVolume;
        bool heard;
    } cases[] = {
        {"both on", false, false, 1, true},         {"music off alone", false, true, 1, true},
        {"sounds off", true, false, 1, false},      {"sounds at zero", false, false, 0, false},
        {"sounds quiet", false, false, 0.2f, true},
    };
    for (const Case& c : cases) {
        SilentAudio audio;
        audio.SetMuted(AudioChannel::Sounds, c.soundsMuted);
        audio.SetMuted(AudioChannel::Music, c.musicMuted);
        audio.SetVolume(AudioChannel::Sounds, c.soundsVolume);
        audio.PlaySound("fare");
        EXPECT_EQ(audio.played().size(), c.heard ? 1u : 0u) << c.name;
        // One call moves exactly one of the two tallies: at volume 0 without a mute, played()
        // stays empty and silenced() is 1.
        EXPECT_EQ(audio.silenced(), c.heard ? 0 : 1) << c.name;
    }
}

TEST(AudioTest, VolumesStayBetweenZeroAndOneAndMuteLeavesThemAsSet) {
    SilentAudio audio;
    const float given[] = {-1, 0.5f, 7, NAN, INFINITY};
    // The infinity goes to 0 like the NaN, though the finite 7 is cut to 1, so a plain clamp would
    // not pass.
    const float kept[] = {0, 0.5f, 1, 0, 0};
    for (size_t i = 0; i < std::size(given); ++i) {
        audio.SetVolume(AudioChannel::Music, given[i]);
        EXPECT_EQ(audio.volume(AudioChannel::Music), kept[i]) << given[i];
    }
    audio.SetVolume(AudioChannel::Music, 0.7f);
    audio.SetMuted(AudioChannel::Music, true);
    // Loudness folds the mute into the volume; the 0.7 must come back below without a second
    // SetVolume.
    EXPECT_EQ(audio.Loudness(AudioChannel::Music), 0);
    audio.SetMuted(AudioChannel::Music, false);
    EXPECT_FLOAT_EQ(audio.Loudness(AudioChannel::Music), 0.7f);
}

TEST(AudioTest, MusicLoopIsReplacedAndStopped) {
    SilentAudio audio;
    audio.PlayMusic("city");
    audio.PlayMusic("map");
    EXPECT_EQ(audio.music(), "map");
    audio.StopMusic();
    EXPECT_EQ(audio.music(), "");
}

TEST(AudioTest, AnEngineWithoutASoundBackendIsSilentButListens) {
    testing_support::TestWorld w;
    w.engine().audio().PlaySound("purchase");
    auto* silent = dynamic_cast<SilentAudio*>(&w.engine().audio());
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->played(), std::deque<std::string>{"purchase"});
}

// A window without a sound device plays on the silent service for as long as the game runs:
// what it keeps must not grow with the sounds asked for.
TEST(AudioTest, TheSilentServiceKeepsOnlyTheLastSoundsAndCountsTheRest) {
    SilentAudio audio;
    const long asked = 10 * static_cast<long>(SilentAudio::kKeptSounds) + 3;
    for (long i = 0; i < asked; ++i) audio.PlaySound("fare" + std::to_string(i));
    EXPECT_EQ(audio.heardCount(), asked);
    ASSERT_EQ(audio.played().size(), SilentAudio::kKeptSounds);
    EXPECT_EQ(audio.played().back(), "fare" + std::to_string(asked - 1));
    EXPECT_EQ(audio.played().front(),
              "fare" + std::to_string(asked - static_cast<long>(SilentAudio::kKeptSounds)));
}

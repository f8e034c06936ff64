// The synthesiser and the game's clips: notes at their pitch, glides that end at theirs, loops
// that wrap; every sound the game names made, within range and the same every time; the fare
// quieter than the rest; and a music loop with no click where it starts over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "sound/SoundBank.h"
#include "sound/SoundNames.h"
#include "sound/Synth.h"

namespace {

using sound::kRate;
using sound::Samples;

float Peak(const Samples& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// Upward zero crossings a second over [from, to): the pitch of a plain tone.
double Pitch(const Samples& s, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    return crossings * static_cast<double>(kRate) / static_cast<double>(to - from);
}

TEST(Synth, ANoteSoundsAtItsPitchForItsLengthAndRelease) {
    for (sound::Wave wave :
         {sound::Wave::Sine, sound::Wave::Triangle, sound::Wave::Square, sound::Wave::Saw}) {
        SCOPED_TRACE(static_cast<int>(wave));
        Samples clip;
        sound::Note n;
        n.start = 0.1;
        n.length = 0.5;
        n.release = 0.1;
        n.freq = 441;
        n.wave = wave;
        sound::AddNote(clip, n);
        EXPECT_EQ(clip.size(), static_cast<size_t>(std::lround(0.7 * kRate)));
        EXPECT_EQ(Peak(clip, 0, kRate / 10), 0) << "silent before its start";
        EXPECT_NEAR(Pitch(clip, kRate / 5, kRate / 2), 441, 5);
        EXPECT_GT(Peak(clip, kRate / 5, kRate / 2), 0.3f);
        EXPECT_LT(Peak(clip, clip.size() - 40, clip.size()), 0.02f) << "released to silence";
    }
}

TEST(Synth, AGlideEndsAtItsPitchAndADecayFades) {
    Samples clip;
    sound::Note n;
    n.length = 1;
    n.freq = 200;
    n.glideTo = 800;
    n.decay = 0.3;
    sound::AddNote(clip, n);
    EXPECT_NEAR(Pitch(clip, 0, kRate / 20), 200, 25);
    EXPECT_NEAR(Pitch(clip, kRate * 19 / 20, kRate), 800, 40);
    // After three decay times the level is about e^-3 of the start.
    EXPECT_LT(Peak(clip, kRate * 9 / 10, kRate), Peak(clip, 0, kRate / 10) * 0.1f);
}

TEST(Synth, AWrappedNoteComesInAgainAtTheStartOfTheLoop) {
    Samples loop(kRate, 0.0f);
    sound::Note n;
    n.start = 0.9;
    n.length = 0.3;
    n.freq = 441;
    sound::AddNote(loop, n, true);
    EXPECT_EQ(loop.size(), static_cast<size_t>(kRate)) << "the loop keeps its length";
    EXPECT_GT(Peak(loop, 0, kRate / 10), 0.3f) << "the tail is at the start";
    EXPECT_EQ(Peak(loop, kRate / 2, kRate * 8 / 10), 0);
}

TEST(SoundBank, EveryNamedSoundIsMadeWithinRangeAndTheSameEveryTime) {
    std::set<std::vector<float>> distinct;
    for (std::string_view name : sound::kEffects) {
        SCOPED_TRACE(std::string(name));
        const Samples clip = sound::MakeClip(name);
        ASSERT_FALSE(clip.empty());
        EXPECT_GE(clip.size(), static_cast<size_t>(kRate / 40));
        EXPECT_LE(clip.size(), static_cast<size_t>(kRate * 3 / 2)) << "an effect is short";
        for (float v : clip) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1);
        EXPECT_EQ(sound::MakeClip(name), clip);
        distinct.insert(clip);
    }
    EXPECT_EQ(distinct.size(), sound::kEffects.size()) << "no two effects alike";
    EXPECT_TRUE(sound::MakeClip("NoSuchSound").empty());
    // The window registers all of them and the music.
    const auto clips = sound::MakeClips();
    ASSERT_EQ(clips.size(), sound::kEffects.size() + 1);
    for (size_t i = 0; i < sound::kEffects.size(); ++i)
        EXPECT_EQ(clips[i].name, sound::kEffects[i]);
    EXPECT_EQ(clips.back().name, sound::kMusic);
}

TEST(SoundBank, TheFareIsHeardButQuieterThanAnyOtherEffect) {
    const float fare = Peak(sound::MakeClip(sound::kFare));
    EXPECT_GT(fare, 0.05f);
    for (std::string_view name : sound::kEffects) {
        if (name == sound::kFare) continue;
        EXPECT_LE(fare, Peak(sound::MakeClip(name)) / 2) << std::string(name);
    }
}

TEST(SoundBank, TheMusicIsAQuietLoopWithNoClickWhereItStartsOver) {
    const Samples music = sound::MakeClip(sound::kMusic);
    EXPECT_EQ(music.size(), static_cast<size_t>(20 * kRate));
    EXPECT_LE(Peak(music), 0.35f) << "under the effects";
    float step = 0;
    for (size_t i = 1; i < music.size(); ++i)
        step = std::max(step, std::fabs(music[i] - music[i - 1]));
    // The jump from the last sample back to the first is no bigger than one within the loop.
    EXPECT_LE(std::fabs(music.front() - music.back()), step);
    // Something plays all through: no bar is silent.
    for (size_t bar = 0; bar < 8; ++bar)
        EXPECT_GT(Peak(music, bar * music.size() / 8, (bar + 1) * music.size() / 8), 0.05f) << bar;
}

}  // namespace

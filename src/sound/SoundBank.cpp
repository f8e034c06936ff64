#include "sound/SoundBank.h"

#include <array>
#include <initializer_list>

#include "sound/SoundNames.h"

namespace sound {

namespace {

Samples Build(std::initializer_list<Note> notes, float peak) {
    Samples clip;
    for (const Note& n : notes) AddNote(clip, n);
    Normalize(clip, peak);
    return clip;
}

Note Pluck(double start, double midi, double length, float gain, Wave wave = Wave::Sine) {
    Note n;
    n.start = start;
    n.freq = Midi(midi);
    n.length = length;
    n.decay = length * 0.6;
    n.gain = gain;
    n.wave = wave;
    return n;
}

Note Glide(double start, double from, double to, double length, Wave wave, float gain) {
    Note n;
    n.start = start;
    n.freq = from;
    n.glideTo = to;
    n.length = length;
    n.wave = wave;
    n.gain = gain;
    return n;
}

// Two bright ticks, like a coin dropped into a box; quiet, since fares come by the dozen.
Samples Fare() {
    return Build({Pluck(0, 95, 0.035, 0.5f), Pluck(0.03, 100, 0.05, 0.4f)}, 0.12f);
}

// A rising fifth with a sparkle on top.
Samples Purchase() {
    return Build({Pluck(0, 72, 0.06, 0.5f, Wave::Triangle),
                  Pluck(0.06, 79, 0.14, 0.5f, Wave::Triangle), Pluck(0.06, 96, 0.1, 0.15f)},
                 0.45f);
}

// Two dull falling buzzes.
Samples Refusal() {
    Note a = Glide(0, 196, 160, 0.1, Wave::Square, 0.4f),
         b = Glide(0.14, 175, 140, 0.14, Wave::Square, 0.4f);
    a.decay = b.decay = 0.2;
    return Build({a, b}, 0.32f);
}

// A major arpeggio up to the octave, the top note held.
Samples LevelUp() {
    return Build(
        {Pluck(0, 72, 0.08, 0.5f, Wave::Triangle), Pluck(0.08, 76, 0.08, 0.5f, Wave::Triangle),
         Pluck(0.16, 79, 0.08, 0.5f, Wave::Triangle), Pluck(0.24, 84, 0.45, 0.55f, Wave::Triangle),
         Pluck(0.24, 96, 0.3, 0.12f)},
        0.5f);
}

// A sweep up into a bright chord of bells.
Samples Prestige() {
    Note sweep = Glide(0, 220, 880, 0.45, Wave::Saw, 0.3f);
    sweep.attack = 0.05;
    return Build({sweep, Pluck(0.45, 84, 0.7, 0.3f), Pluck(0.45, 88, 0.7, 0.25f),
                  Pluck(0.45, 91, 0.7, 0.25f), Pluck(0.45, 96, 0.5, 0.1f)},
                 0.5f);
}

// Two bell strokes: each a tone with the inharmonic partial that makes a bell a bell.
Samples MissionClaim() {
    auto bell = [](double start, double midi) {
        Note partial = Pluck(start, midi, 0.4, 0.25f);
        partial.freq *= 2.76;
        partial.decay = 0.12;
        return std::array<Note, 2>{Pluck(start, midi, 0.6, 0.5f), partial};
    };
    const auto a = bell(0, 84), b = bell(0.12, 88);
    return Build({a[0], a[1], b[0], b[1]}, 0.45f);
}

// A quick glitter of high notes.
Samples Gems() {
    return Build({Pluck(0, 88, 0.08, 0.5f), Pluck(0.05, 92, 0.08, 0.5f), Pluck(0.1, 95, 0.08, 0.5f),
                  Pluck(0.15, 100, 0.2, 0.5f)},
                 0.4f);
}

// A rush of air rising in pitch.
Samples Boost() {
    Note air = Glide(0, 1, 1, 0.3, Wave::Noise, 0.3f),
         rise = Glide(0, 150, 600, 0.35, Wave::Saw, 0.3f);
    air.attack = rise.attack = 0.12;
    air.release = rise.release = 0.12;
    return Build({air, rise}, 0.45f);
}

// A short fanfare: up a major triad to a held fifth over its chord.
Samples GoldenTrain() {
    return Build(
        {Pluck(0, 67, 0.1, 0.5f, Wave::Triangle), Pluck(0.1, 72, 0.1, 0.5f, Wave::Triangle),
         Pluck(0.2, 76, 0.1, 0.5f, Wave::Triangle), Pluck(0.3, 79, 0.5, 0.55f, Wave::Triangle),
         Pluck(0.3, 72, 0.5, 0.25f), Pluck(0.3, 76, 0.5, 0.25f)},
        0.5f);
}

// Coins pouring in: a run of the fare's ticks.
Samples Bonus() {
    Samples clip;
    for (int i = 0; i < 6; ++i) {
        AddNote(clip, Pluck(i * 0.06, 95 + (i % 2) * 2, 0.04, 0.5f));
        AddNote(clip, Pluck(i * 0.06 + 0.03, 100, 0.06, 0.4f));
    }
    Normalize(clip, 0.4f);
    return clip;
}

// The music: eight bars at 96 beats a minute (20 s) of a soft pad, a bass on the first and third
// beats, a plucked arpeggio in eighths and a light off-beat hat. Notes that ring past the end
// come in again at the start, so the loop has no seam.
Samples Music() {
    constexpr double kBeat = 60.0 / 96, kBar = 4 * kBeat;
    constexpr int kBars = 8;
    // C, Am, F, G, C, Am, Dm, G: root, third, fifth.
    constexpr std::array<std::array<int, 3>, kBars> kChords = {{{60, 64, 67},
                                                                {57, 60, 64},
                                                                {53, 57, 60},
                                                                {55, 59, 62},
                                                                {60, 64, 67},
                                                                {57, 60, 64},
                                                                {50, 53, 57},
                                                                {55, 59, 62}}};
    constexpr std::array<int, 8> kArp = {0, 1, 2, 1, 0, 2, 1, 2};
    Samples clip(static_cast<size_t>(kBars * kBar * kRate), 0.0f);
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBar;
        const auto& chord = kChords[bar];
        for (int tone : chord) {
            Note pad = Pluck(at, tone, kBar, 0.05f, Wave::Triangle);
            pad.attack = 0.35;
            pad.decay = 0;
            pad.release = 0.5;
            AddNote(clip, pad, true);
        }
        for (int beat : {0, 2}) {
            Note bass = Pluck(at + beat * kBeat, chord[0] - 12, 0.9 * kBeat, 0.2f);
            bass.decay = 0.5;
            AddNote(clip, bass, true);
        }
        for (int e = 0; e < 8; ++e) {
            const double t = at + e * kBeat / 2;
            AddNote(clip, Pluck(t, chord[kArp[e]] + 12, 0.18, 0.06f), true);
            if (e % 2 == 1) {
                Note hat = Glide(t, 1, 1, 0.015, Wave::Noise, 0.025f);
                hat.attack = 0.001;
                hat.release = 0.03;
                AddNote(clip, hat, true);
            }
        }
    }
    Normalize(clip, 0.3f);
    return clip;
}

struct Recipe {
    std::string_view name;
    Samples (*make)();
};

constexpr std::array<Recipe, kEffects.size() + 1> kRecipes = {{
    {kFare, Fare},
    {kPurchase, Purchase},
    {kRefusal, Refusal},
    {kLevelUp, LevelUp},
    {kPrestige, Prestige},
    {kMissionClaim, MissionClaim},
    {kGems, Gems},
    {kBoost, Boost},
    {kGoldenTrain, GoldenTrain},
    {kBonus, Bonus},
    {kMusic, Music},
}};

}  // namespace

Samples MakeClip(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (r.name == name) return r.make();
    return {};
}

std::vector<Clip> MakeClips() {
    std::vector<Clip> clips;
    for (const Recipe& r : kRecipes) clips.push_back({std::string(r.name), r.make()});
    return clips;
}

}  // namespace sound

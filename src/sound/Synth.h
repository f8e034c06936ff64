#pragma once
// A small synthesiser for the game's sounds: notes of a few plain waveforms with a pitch glide
// and a simple envelope, added into a clip of mono float samples. Deterministic: the same notes
// give the same samples on every machine, so a test can compare what it hears with a clip.
#include <cstdint>
#include <vector>

namespace sound {

inline constexpr int kRate = 44100;  // samples a second
using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Note {
    double start = 0;     // seconds into the clip
    double length = 0.1;  // seconds from the start to the beginning of the release
    double freq = 440;    // Hz at the start
    double glideTo = 0;   // Hz at the end of the length (exponential glide); 0: no glide
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    double attack = 0.004;  // seconds of linear rise
    double decay = 0;       // seconds for the level to fall to 1/e after the attack; 0: held
    double release = 0.03;  // seconds of linear fall after the length
};

// Frequency of a MIDI note number (69 is A4, 440 Hz).
double Midi(double note);

// Adds the note into `clip`, which grows to hold it; with `wrap` the clip keeps its size and
// what runs past its end comes in again at its start (a seamless loop).
void AddNote(Samples& clip, const Note& note, bool wrap = false);

// Scales the clip so that its loudest sample is `peak` (nothing for a silent clip).
void Normalize(Samples& clip, float peak);

}  // namespace sound

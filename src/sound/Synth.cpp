/*
 * Mixes notes into a clip of samples: AddNote steps through a note sample by sample, multiplies a
 * waveform by a gain and an envelope and adds the result to what is there, so overlapping notes
 * sum. Sums may pass 1, so Normalize belongs after the last note.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sound {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The waveform at phase p (cycles, any value); noise draws from `seed`.
float WaveAt(Wave w, double p, uint32_t& seed) {
    const double f = p - std::floor(p);
    switch (w) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * f));
        case Wave::Triangle:
            return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        case Wave::Square:
            return f < 0.5 ? 0.7f : -0.7f;  // a square is loud for its peak: evened out
        case Wave::Saw:
            return static_cast<float>(2 * f - 1) * 0.8f;
        case Wave::Noise:
            // xorshift32: the same noise every time.
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            return static_cast<float>(seed) / 2147483648.0f - 1.0f;
    }
    return 0;
}

double Envelope(const Note& n, double t) {
    if (t < 0) return 0;
    double level = n.attack > 0 && t < n.attack ? t / n.attack : 1;
    // The decay freezes at the note's end, so the release fades linearly from the level reached
    // there.
    if (n.decay > 0 && t > n.attack)
        level *= std::exp(-(std::min(t, n.length) - n.attack) / n.decay);
    if (t > n.length) level *= n.release > 0 ? std::max(0.0, 1 - (t - n.length) / n.release) : 0;
    return level;
}

}  // namespace

double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

void AddNote(Samples& clip, const Note& n, bool wrap) {
    const auto first = static_cast<int64_t>(std::llround(n.start * kRate));
    const auto count = static_cast<int64_t>(std::ceil((n.length + n.release) * kRate));
    if (count <= 0 || first < 0 || (wrap && clip.empty())) return;
    if (!wrap && clip.size() < static_cast<size_t>(first + count))
        clip.resize(static_cast<size_t>(first + count), 0.0f);
    // The glide is exponential, so that it sounds even; its phase is the integral of the pitch.
    const double ratio = n.glideTo > 0 ? n.glideTo / n.freq : 1;
    // For 220 to 880 over 0.45 s the ratio is 4, so halfway, at 0.225 s, the pitch is 440; past
    // the length it holds.
    const double k = std::log(ratio) / std::max(n.length, 1e-9);
    uint32_t seed = 0x9e3779b9u ^ static_cast<uint32_t>(first);
    double phase = 0;
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double freq = n.freq * std::exp(k * std::min(t, n.length));
        phase += freq / kRate;
        const float v = WaveAt(n.wave, phase, seed) * n.gain * static_cast<float>(Envelope(n, t));
        // With wrap the tail folds back to the clip's start: in a clip of 100 samples, index 103
        // becomes 3. Without it the clip was grown beforehand and the index stands.
        const size_t at = static_cast<size_t>(first + i) % (wrap ? clip.size() : SIZE_MAX);
        clip[at] += v;
    }
}

void Normalize(Samples& clip, float peak) {
    float top = 0;
    for (float v : clip) top = std::max(top, std::fabs(v));
    // A silent or empty clip has no peak to scale by and is left as it is.
    if (top <= 0) return;
    const float k = peak / top;
    for (float& v : clip) v *= k;
}

}  // namespace sound

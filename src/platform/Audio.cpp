/*
 * Setters store a channel's volume or mute and then call the ChannelsChanged hook; the silent
 * backend reads the resulting loudness to count an effect as heard or silenced.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Audio::SetVolume(AudioChannel ch, float volume) {
    // Clamping alone would let NaN through; infinity also gives 0, not 1.
    channel(ch).volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ChannelsChanged();
}

void Audio::SetMuted(AudioChannel ch, bool muted) {
    channel(ch).muted = muted;
    ChannelsChanged();
}

float Audio::Loudness(AudioChannel ch) const {
    return channel(ch).muted ? 0.0f : channel(ch).volume;
}

void SilentAudio::PlaySound(const std::string& name) {
    if (Loudness(AudioChannel::Sounds) <= 0) {
        ++silenced_;
        return;
    }
    ++heard_;
    // Dropping the oldest first keeps at most 256 names.
    if (played_.size() == kKeptSounds) played_.pop_front();
    played_.push_back(name);
}

}  // namespace engine

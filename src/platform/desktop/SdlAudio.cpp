/*
 * Mixes named clips into SDL's audio stream. The game thread looks up a clip and, under the device
 * lock, adds a voice or replaces the music; SDL's audio thread then calls Mix, which moves each
 * voice forward and drops the finished ones. SDL holds the same lock around its callback, so Mix
 * takes none itself. Voices share ownership of their samples, so replacing a clip under the same
 * name does not cut off one being played.
 */
#include "platform/desktop/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

void MixCallback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                      bytes / static_cast<int>(sizeof(float)));
}

// Holds SDL's device lock for one change of what the audio thread reads.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(d_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID d_;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // Created before the device opens, because the callback needs the object's address as its
    // userdata.
    std::unique_ptr<SdlAudio> audio(new SdlAudio(0));
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = MixCallback;
    want.userdata = audio.get();
    SDL_AudioSpec got{};
    // The final 0 allows no changes to the format: SDL converts for the hardware if needed, and
    // Mix can count on mono floats at kRate.
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (audio->device_ == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A device opens paused; the callback starts running only from here, with device_ already set.
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    // Closing stops the callback before the voices it reads are destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::AddClip(const std::string& name, std::vector<float> samples) {
    clips_[name] = std::make_shared<const std::vector<float>>(std::move(samples));
}

void SdlAudio::PlaySound(const std::string& name) {
    auto it = clips_.find(name);
    // A sound asked for while the channel is silent is dropped, not kept for when the volume
    // returns.
    if (it == clips_.end() || Loudness(AudioChannel::Sounds) <= 0) return;
    DeviceLock lock(device_);
    // New voices go to the back, so the front one is the oldest.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({it->second, 0});
}

void SdlAudio::PlayMusic(const std::string& name) {
    auto it = clips_.find(name);
    DeviceLock lock(device_);
    // An unknown name silences the music; a known one starts from its first sample, even if it is
    // already playing.
    music_ = it == clips_.end() ? Voice{} : Voice{it->second, 0};
}

void SdlAudio::StopMusic() {
    DeviceLock lock(device_);
    music_ = {};
}

void SdlAudio::ChannelsChanged() {
    DeviceLock lock(device_);
    soundGain_ = Loudness(AudioChannel::Sounds);
    musicGain_ = Loudness(AudioChannel::Music);
}

void SdlAudio::Mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames));
    // The audio thread reads only its own copies of the gains: a switch is heard within a buffer.
    const float sounds = soundGain_, music = musicGain_;
    // The emptiness check also keeps the modulo below from dividing by zero.
    if (music_.clip && !music_.clip->empty()) {
        const std::vector<float>& m = *music_.clip;
        for (int i = 0; i < frames; ++i) {
            out[i] += m[music_.at] * music;
            music_.at = (music_.at + 1) % m.size();
        }
    }
    for (Voice& v : voices_) {
        const std::vector<float>& c = *v.clip;
        for (int i = 0; i < frames && v.at < c.size(); ++i) out[i] += c[v.at++] * sounds;
    }
    // An empty clip goes here too, as 0 >= 0.
    std::erase_if(voices_, [](const Voice& v) { return v.at >= v.clip->size(); });
    // Voices add up past full scale: two samples of 0.8 make 1.6, which is cut to 1.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine

#pragma once
// Sound through SDL's audio device: named clips mixed in SDL's audio callback, one music loop.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace engine {

class SdlAudio : public Audio {
  public:
    static constexpr int kRate = 44100;    // mono float samples a second
    static constexpr int kMaxVoices = 16;  // effects heard at once; the oldest gives way

    // Null (with SDL's reason in `why`) when no audio device opens.
    static std::unique_ptr<SdlAudio> Open(std::string& why);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Makes a clip of mono samples at kRate, -1..1, known by name.
    void AddClip(const std::string& name, std::vector<float> samples);
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }

    void PlaySound(const std::string& name) override;
    void PlayMusic(const std::string& name) override;
    void StopMusic() override;

    // Called by SDL on its audio thread.
    void Mix(float* out, int frames);

  private:
    void ChannelsChanged() override;
    explicit SdlAudio(uint32_t device) : device_(device) {}
    using Clip = std::shared_ptr<const std::vector<float>>;
    struct Voice {
        Clip clip;
        size_t at = 0;
    };

    uint32_t device_;
    std::map<std::string, Clip> clips_;  // game thread only
    // Shared with the audio thread, under SDL's device lock.
    std::vector<Voice> voices_;
    Voice music_;
    float soundGain_ = 1, musicGain_ = 1;
};

}  // namespace engine

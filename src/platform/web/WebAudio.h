#pragma once
// Sound through the browser's WebAudio: the game's clips as audio buffers, a gain for each
// channel. Browsers start sound only after a touch, a click or a key: until then effects are
// dropped and the music waits to start with the context.
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace engine {

class WebAudio : public Audio {
  public:
    static constexpr int kMaxVoices = 16;  // effects heard at once; the oldest gives way

    // Listens for the page's first touch, click or key to start the sound.
    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // A clip of mono samples at `rate`, -1..1, known by name.
    void AddClip(const std::string& name, const std::vector<float>& samples, int rate);

    // Out of sight a page goes quiet, as an app does in the background; the music goes on
    // where it was when the page is back.
    void SetPaused(bool paused);

    void PlaySound(const std::string& name) override;
    void PlayMusic(const std::string& name) override;
    void StopMusic() override;

  private:
    void ChannelsChanged() override;
};

}  // namespace engine
